#pragma once

#include "tapplication.h"

#include <QApplication>
#include <QFontInfo>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <QWidget>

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

} // namespace FormsTest
