// SPDX-License-Identifier: MIT
#include "platformwindow.h"

#include "tform.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QIcon>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <string>

// On a page the screen is the page's canvas. The toolkit would show a main window full screen
// there, dropping its stored size and its caption; the form is shown at its stored size instead,
// centred on the canvas, with the toolkit's own title bar, and the page takes its caption too.
// A program that ends leaves its page: the page hears of it and offers to start it again,
// since there is no process to end and a blank canvas would look like a fault. A modal box
// cannot run a loop of its own on a page (the browser's loop would have to wait inside the
// handler), so it is shown modal and the handler goes on.

namespace {

void tellPage(const char *event, const QString &text)
{
    const emscripten::val page = emscripten::val::global("kalkulackyPage");
    if (page.typeOf().as<std::string>() == "function")
        page(std::string(event), text.toStdString());
}

// The rectangle moved to the centre of the window's screen. A screen smaller than the window
// shows its caption and left edge.
QRect centred(const QWidget *window, QRect rectangle)
{
    if (const QScreen *screen = window->screen()) {
        const QRect available = screen->availableGeometry();
        rectangle.moveCenter(available.center());
        rectangle.moveTo(std::max(rectangle.left(), available.left()),
                         std::max(rectangle.top(), available.top()));
    }
    return rectangle;
}

// The form whose outer geometry is stored, or nullptr.
TForm *storedForm(QWidget *window)
{
    auto *form = qobject_cast<TForm *>(window);
    return form && form->outerGeometry().isValid() ? form : nullptr;
}

// A form's outer geometry becomes its stored size, centred: the form keeps that rectangle
// whenever it learns its frame, which a page may measure only once the window is on it.
// Another window is centred by the frame it has once shown.
void centre(QWidget *window)
{
    if (TForm *form = storedForm(window))
        form->setOuterGeometry(centred(window, form->outerGeometry()));
    else
        window->move(centred(window, window->frameGeometry()).topLeft());
}

// The focused object, where it takes text from an input method; nullptr elsewhere.
QObject *textFocus()
{
    QObject *focus = QGuiApplication::focusObject();
    if (!focus)
        return nullptr;
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(focus, &query);
    return query.value(Qt::ImEnabled).toBool() ? focus : nullptr;
}

// The kind of on-screen keyboard the focused field asks for, as a page names it. The toolkit
// types a phone's keyboard into a hidden input element of its own, and neither of its versions
// tells that element the field's hints, so a phone would show its letters for a number. Where
// no field takes text (a button, a read-only field has the focus), none: Qt 6.8 keeps its
// element focused whatever has the focus, and would keep a keyboard up for a button.
std::string inputMode()
{
    QObject *focus = textFocus();
    if (!focus)
        return "none";
    QInputMethodQueryEvent query(Qt::ImHints);
    QCoreApplication::sendEvent(focus, &query);
    const auto hints = Qt::InputMethodHints(query.value(Qt::ImHints).toInt());
    if (hints.testFlag(Qt::ImhDigitsOnly))
        return "numeric";
    if (hints.testFlag(Qt::ImhFormattedNumbersOnly))
        return "decimal";
    return "text";
}

// The hidden element that takes the on-screen keyboard. Qt 6.4's canvas is editable for the
// clipboard's sake, so that a touch screen would bring up its keyboard wherever it is tapped,
// with nothing to type into; the toolkit means to ask for none, but sets a property no browser
// knows: it asks for none.
void setInputMode(emscripten::val element)
{
    if (element.isNull() || element.isUndefined())
        return;
    const auto tag = element["tagName"].as<std::string>();
    if (tag == "INPUT")
        element.set("inputMode", inputMode());
    else if (tag == "CANVAS" && element["isContentEditable"].as<bool>())
        element.set("inputMode", std::string("none"));
}

// The toolkit focuses its element when a field takes the focus (Qt 6.8) or is tapped (6.4),
// and keeps it focused from one field to the next.
void followInputMode()
{
    QObject::connect(qApp, &QGuiApplication::focusObjectChanged, qApp, [] {
        setInputMode(emscripten::val::global("document")["activeElement"]);
    });
    EM_ASM({
        document.addEventListener('focusin', function(event) {
            _kalkulackyFollowFocus();
        }, true);
    });
}

#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
// Qt 6.4's web platform takes a touch screen's keyboard on Android only, in a hidden element of
// its own that it focuses when a field is tapped; elsewhere its element is not on the page, or
// sits inside the canvas, where a browser has no text to type into, and the keyboard's text
// reaches no field. There the page has an element of its own, which a tapped field focuses: what
// the keyboard types into it goes to the field as an input method's commit, under the field's
// own filter, and its keys go on to the canvas, where the toolkit takes them as from a desktop's
// keyboard. Later versions take a touch screen's keyboard everywhere.
void insertText(const std::string &text)
{
    if (QObject *focus = textFocus()) {
        QInputMethodEvent event;
        event.setCommitString(QString::fromStdString(text));
        QCoreApplication::sendEvent(focus, &event);
    }
}

// An on-screen keyboard's Backspace, which comes as an input event with no key.
void deleteBackward()
{
    if (QObject *focus = textFocus()) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QCoreApplication::sendEvent(focus, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier);
        QCoreApplication::sendEvent(focus, &release);
    }
}

// The widget a finger was last lifted from.
QPointer<QWidget> &lifted()
{
    static QPointer<QWidget> widget;
    return widget;
}

// Notes the widget each tap ends on: a tap into a field's text asks for the keyboard, as the
// toolkit's own element is asked for on Android, and a tap on a spin edit's buttons does not.
class TapWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType()
            && static_cast<QMouseEvent *>(event)->source() == Qt::MouseEventSynthesizedByQt)
            lifted() = static_cast<QWidget *>(watched);
        return false;
    }
};

// The keyboard a tap into the focused field asks for; none where no field has the focus, and
// nothing where the tap was elsewhere.
std::string tappedKeyboard()
{
    QObject *focus = textFocus();
    if (!focus)
        return "none";
    return focus == lifted() ? inputMode() : std::string();
}

void followTextInput()
{
    qApp->installEventFilter(new TapWatcher(qApp));
    EM_ASM({
        const keyboard = document.createElement('input');
        keyboard.id = 'kalkulacky-keyboard';
        keyboard.type = 'text';
        keyboard.tabIndex = -1;
        keyboard.autocomplete = 'off';
        keyboard.spellcheck = false;
        keyboard.setAttribute('autocapitalize', 'off');
        keyboard.setAttribute('aria-hidden', 'true');
        keyboard.style.cssText = 'position: absolute; left: -1000px; top: -1000px';
        document.body.appendChild(keyboard);
        let canvas = null;
        // After the toolkit's own handler, which has moved the focus into the tapped field.
        document.addEventListener('touchend', function(event) {
            const target = event.target.closest ? event.target.closest('canvas') : null;
            if (!target)
                return;
            const active = document.activeElement;
            if (active !== keyboard && active.tagName === 'INPUT' && !active.closest('canvas'))
                return;  // the toolkit's own, on Android
            canvas = target;
            const mode = Module.kalkulackyTappedKeyboard();
            if (mode === 'none') {
                if (active === keyboard)
                    canvas.focus();
            } else if (mode) {
                keyboard.inputMode = mode;
                keyboard.focus();
            }
        });
        // A key that the toolkit did not take (an Alt combination, say) types nothing into the
        // field on this path either. An on-screen keyboard's own keys have no identity.
        let keyDown = false;
        for (const type of ['keydown', 'keyup']) {
            keyboard.addEventListener(type, function(event) {
                keyDown = type === 'keydown' && event.key !== 'Unidentified'
                    && event.key !== 'Process' && event.keyCode !== 229;
                if (canvas && !canvas.dispatchEvent(new KeyboardEvent(type, event)))
                    event.preventDefault();
            });
        }
        keyboard.addEventListener('beforeinput', function(event) {
            if (event.inputType === 'deleteContentBackward') {
                event.preventDefault();
                Module.kalkulackyDeleteBackward();
            }
        });
        keyboard.addEventListener('input', function(event) {
            if (event.isComposing)
                return;
            const text = keyboard.value;
            keyboard.value = "";
            if (text && !keyDown)
                Module.kalkulackyInsertText(text);
        });
        keyboard.kalkulackyLeave = function() {
            if (document.activeElement === keyboard && canvas)
                canvas.focus();
        };
    });
    // The focus leaves the fields for a button (by Tab, say): the keyboard goes.
    QObject::connect(qApp, &QGuiApplication::focusObjectChanged, qApp, [] {
        if (!textFocus()) {
            EM_ASM({
                const keyboard = document.getElementById('kalkulacky-keyboard');
                if (keyboard)
                    keyboard.kalkulackyLeave();
            });
        }
    });
}
#else
void followTextInput() { }
#endif

// A screen reader gets nothing of a form from the toolkit's web platform in 6.4 but an unnamed
// canvas; 6.8's, once asked to, makes an input per line edit with neither the edit's accessible
// name nor its text. The page lists the form's named fields, each with that name and its text.
void listFields(QWidget *form)
{
    for (QLineEdit *edit : form->findChildren<QLineEdit *>()) {
        if (edit->accessibleName().isEmpty())
            continue;
        const auto tell = [edit] {
            tellPage("field", edit->accessibleName() + QLatin1Char('\n') + edit->text());
        };
        QObject::connect(edit, &QLineEdit::textChanged, edit, tell);
        tell();
    }
}

} // namespace

#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
EMSCRIPTEN_BINDINGS(kalkulacky_text_input)
{
    emscripten::function("kalkulackyInsertText", &insertText);
    emscripten::function("kalkulackyDeleteBackward", &deleteBackward);
    emscripten::function("kalkulackyTappedKeyboard", &tappedKeyboard);
}
#endif

extern "C" EMSCRIPTEN_KEEPALIVE void kalkulackyFollowFocus()
{
    setInputMode(emscripten::val::global("document")["activeElement"]);
}

void PlatformWindow::showMain(QWidget *form)
{
    // The title bars show the program's icon, which the build gives it, not the toolkit's.
    const QString icon = QStringLiteral(":/kalkulacky/icon/window.png");
    if (QFile::exists(icon))
        QApplication::setWindowIcon(QIcon(icon));
    followInputMode();
    followTextInput();
    const bool stored = storedForm(form) != nullptr;
    if (stored)
        centre(form);
    form->showNormal();
    if (!stored)
        centre(form);
    // The page is the window's desktop: when the browser's window changes size, or a phone
    // turns, the window stays in the middle of it.
    if (QScreen *screen = form->screen()) {
        QObject::connect(screen, &QScreen::availableGeometryChanged, form,
                         [form] { centre(form); });
    }
    form->activateWindow();
    tellPage("caption", form->windowTitle());
    listFields(form);
    QObject::connect(qApp, &QApplication::lastWindowClosed, qApp,
                     [] { tellPage("ended", QString()); });
}

void PlatformWindow::showing(QWidget *window)
{
    // Every new window comes full screen; a form is a window of its stored size.
    if (window->windowState().testFlag(Qt::WindowFullScreen))
        window->setWindowState(window->windowState() & ~Qt::WindowFullScreen);
    // The platform draws a title bar and border on every window that has the title hint, even
    // one that is to have no frame; without the hint it draws none.
    // Newer versions of the platform also cast a shadow around a framed window, which no
    // desktop frame of a form has.
    if (!window->windowFlags().testFlag(Qt::NoDropShadowWindowHint))
        window->setWindowFlag(Qt::NoDropShadowWindowHint);
    const Qt::WindowFlags flags = window->windowFlags();
    if (flags.testFlag(Qt::FramelessWindowHint) && flags.testFlag(Qt::WindowTitleHint)) {
        window->setWindowFlags(flags & ~Qt::WindowTitleHint);
        // The toolkit would still put the window inside the frame it measured before; with
        // none, the corner the window was moved to is its client's.
        window->setGeometry(window->geometry());
    }
}

void PlatformWindow::quit()
{
    QCoreApplication::exit(0);
    // The toolkit's loop on a page never returns from exec(): the windows go, as the process's
    // would, and the page takes over.
    QApplication::closeAllWindows();
}

void PlatformWindow::showModal(std::unique_ptr<QDialog> box)
{
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box.release()->show();
}
