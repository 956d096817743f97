// SPDX-License-Identifier: MIT
#include "platformwindow.h"

#include "tform.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QIcon>
#include <QInputMethodQueryEvent>
#include <QScreen>
#include <QWidget>

#include <emscripten.h>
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

// The kind of on-screen keyboard the focused field asks for, as a page names it. The toolkit
// types a phone's keyboard into a hidden input element of its own, and neither of its versions
// tells that element the field's hints, so a phone would show its letters for a number.
const char *inputMode()
{
    QObject *focus = QGuiApplication::focusObject();
    if (!focus)
        return "text";
    QInputMethodQueryEvent query(Qt::ImHints);
    QCoreApplication::sendEvent(focus, &query);
    const auto hints = Qt::InputMethodHints(query.value(Qt::ImHints).toInt());
    if (hints.testFlag(Qt::ImhDigitsOnly))
        return "numeric";
    if (hints.testFlag(Qt::ImhFormattedNumbersOnly))
        return "decimal";
    return "text";
}

void setInputMode(emscripten::val element)
{
    if (element.isNull() || element.isUndefined()
        || element["tagName"].as<std::string>() != "INPUT")
        return;
    element.set("inputMode", std::string(inputMode()));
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

} // namespace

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
