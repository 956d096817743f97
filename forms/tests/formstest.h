// SPDX-License-Identifier: MIT
#pragma once

#include "tapplication.h"
#include "tbutton.h"
#include "tedit.h"
#include "tform.h"
#include "tradiobutton.h"
#include "windowframe.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QWindow>

// The toolkit's loop on a web page never returns from exec(): a test that needs it to end is
// skipped there, where the page's black-box check (web/blackbox.py) sees the program end.
#define FORMS_SKIP_WHERE_THE_LOOP_NEVER_ENDS()                                                     \
    if (QGuiApplication::platformName() == QLatin1String("wasm"))                                  \
        QSKIP("the toolkit's loop on a web page never returns from exec()")

// Like QTEST_MAIN, but on the program's own application object, initialized as a program is.
#define FORMS_TEST_MAIN(TestObject)                                                                \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        TApplication application(argc, argv);                                                      \
        application.Initialize();                                                                  \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

namespace FormsTest {

// The face the forms' font must resolve to on this platform (set by the build): the system's
// Liberation Sans on Linux, the face the programs carry elsewhere.
inline QString formsFace()
{
    return QStringLiteral(KALKULACKY_FORMS_FACE);
}

// Another program's window, as far as the program can tell: a window with no widget, which the
// application does not count as one of its own. Activated, it takes the activation from the
// program's windows as a switch to another program does, and the program has no active window.
class OtherProgram {
public:
    OtherProgram()
    {
        m_window.setGeometry(400, 300, 60, 40);
        m_window.show();
        m_window.requestActivate();
    }

    bool active() { return QTest::qWaitForWindowActive(&m_window) && !QApplication::activeWindow(); }

private:
    QWindow m_window;
};

// The names of a form's controls in the order the form declares them.
inline QStringList controlNames(const QWidget &form)
{
    QStringList names;
    for (const QObject *child : form.children()) {
        if (child->isWidgetType())
            names << child->objectName();
    }
    return names;
}

// Presses Tab the given number of times and lists where the focus went each time.
inline QList<QWidget *> tabWalk(int presses)
{
    QList<QWidget *> reached;
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget();
    }
    return reached;
}

// The form's controls of a stock kind where the layer has a control of its own for that kind, each
// as its name and class: a form built from a stock line edit, push button or radio button would
// lose the layer's keyboard, mouse and paste rules.
inline QStringList stockControls(const QWidget &form)
{
    const QList<std::pair<const QMetaObject *, const QMetaObject *>> layerKinds {
        { &QLineEdit::staticMetaObject, &TEdit::staticMetaObject },
        { &QPushButton::staticMetaObject, &TButton::staticMetaObject },
        { &QRadioButton::staticMetaObject, &TRadioButton::staticMetaObject },
    };
    QStringList stock;
    for (const QWidget *control : form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QMetaObject *kind = control->metaObject();
        for (const auto &[stockKind, layerKind] : layerKinds) {
            if (kind->inherits(stockKind) && !kind->inherits(layerKind))
                stock << QString("%1 (%2)").arg(control->objectName(), kind->className());
        }
    }
    return stock;
}

// A table of a form's controls: name, kind, geometry and caption or text.
inline void addControlColumns()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
}

inline void addControl(const char *name, const char *kind, int x, int y, int width, int height,
                       const QString &text)
{
    QTest::newRow(name) << QString(name) << QString(kind) << QRect(x, y, width, height) << text;
}

// Checks the current row of that table against the form; returns the control when it exists.
inline QWidget *verifyControl(const QWidget &form, int pixelSize)
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);

    auto *control = form.findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
    [&] {
        QVERIFY2(control, qPrintable(name));
        QVERIFY2(control->inherits(kind.toLatin1()), control->metaObject()->className());
        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(control->property("text").toString(), text);
        QCOMPARE(control->font().pixelSize(), pixelSize);
        QCOMPARE(QFontInfo(control->font()).family(), formsFace());
    }();
    return QTest::currentTestFailed() ? nullptr : control;
}

// The captions of the form's labels, radio buttons and push buttons that do not fit their control
// at the current scale, each with its width and the room it has.
inline QStringList clippedCaptions(const QWidget &form)
{
    QStringList clipped;
    for (const QWidget *control : form.findChildren<QWidget *>()) {
        const QStyle *style = control->style();
        int room = 0;
        QString caption;
        if (const auto *label = qobject_cast<const QLabel *>(control)) {
            caption = label->text();
            room = label->contentsRect().width();
        } else if (const auto *radio = qobject_cast<const QRadioButton *>(control)) {
            caption = radio->text();
            room = radio->width() - style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, radio)
                - style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, radio);
        } else if (const auto *button = qobject_cast<const QPushButton *>(control)) {
            caption = button->text();
            room = button->width() - 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        } else {
            continue;
        }
        const int width = control->fontMetrics().horizontalAdvance(caption);
        if (width > room)
            clipped << QString("%1 \"%2\": %3 > %4").arg(control->objectName(), caption).arg(width).arg(room);
    }
    return clipped;
}

// The outer rectangle a form with that stored one shows. Where the window system draws a frame it
// is the stored one; where none is drawn (an X server with no window manager), the window is its
// client, which was sized for the standard frame.
inline QRect shownOuterGeometry(const QWidget &form, const QRect &stored)
{
    if (form.frameGeometry() != form.geometry())
        return stored;
    return { stored.topLeft(), stored.size().shrunkBy(TForm::standardFrame) };
}

// The scale the test is registered to run at, which the toolkit is asked for separately.
inline qreal requestedScale()
{
    bool ok = false;
    const qreal scale = qEnvironmentVariable("KALKULACKY_TEST_SCALE").toDouble(&ok);
    return ok ? scale : 1.0;
}

// What keeps a field from showing its text from the first character, caret at the start and
// nothing selected, as after the program wrote it; nothing when it shows it so.
inline QString notShownFromStart(QLineEdit *field)
{
    // The field scrolls its text to the caret as it paints.
    field->repaint();
    const int caret = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    if (field->cursorPosition() == 0 && !field->hasSelectedText() && caret >= 0
        && caret < field->width() / 4)
        return {};
    return QString("%1 \"%2\": caret at %3, %4 pixels from the left, \"%5\" selected")
        .arg(field->objectName(), field->text())
        .arg(field->cursorPosition())
        .arg(caret)
        .arg(field->selectedText());
}

// A spin button as a screen reader is told of it: its value, minimum and maximum; nothing for a
// control that is no spin button.
inline QList<int> spinButtonValues(QWidget *control)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(control);
    if (!interface || interface->role() != QAccessible::SpinBox || !interface->valueInterface())
        return {};
    const QAccessibleValueInterface *value = interface->valueInterface();
    return { value->currentValue().toInt(), value->minimumValue().toInt(),
             value->maximumValue().toInt() };
}

inline QString accessibleName(QWidget *control)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(control);
    return interface ? interface->text(QAccessible::Name) : QString();
}

} // namespace FormsTest
