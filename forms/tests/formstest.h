// SPDX-License-Identifier: MIT
#pragma once

#include "tapplication.h"
#include "tform.h"

#include <QAbstractButton>
#include <QAccessible>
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
        QCOMPARE(QFontInfo(control->font()).family(), QString("Liberation Sans"));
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

// The scale the test runs at, as the environment asks for it.
inline qreal requestedScale()
{
    bool ok = false;
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? scale : 1.0;
}

inline QString accessibleName(QWidget *control)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(control);
    return interface ? interface->text(QAccessible::Name) : QString();
}

} // namespace FormsTest
