// SPDX-License-Identifier: MIT
#include "tapplication.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStyle>
#include <QTest>

#include <iterator>

// The programs take no arguments, so the toolkit's own options on their command line change
// nothing: this test's application object is given a command line full of them.
class tst_Arguments : public QObject {
    Q_OBJECT

private slots:
    void toolkitOptionsAreIgnored();
};

void tst_Arguments::toolkitOptionsAreIgnored()
{
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    QVERIFY2(QApplication::style()->name().compare("windows", Qt::CaseInsensitive) != 0,
             qPrintable(QApplication::style()->name()));
    QCOMPARE(QGuiApplication::platformName(), qEnvironmentVariable("QT_QPA_PLATFORM"));
    QVERIFY(QGuiApplication::applicationDisplayName() != QStringLiteral("Titulek"));
}

int main(int argc, char *argv[])
{
    char reverse[] = "-reverse", style[] = "-style", windows[] = "windows",
         platform[] = "-platform", minimal[] = "minimal", title[] = "-qwindowtitle",
         caption[] = "Titulek";
    char *line[] = { argv[0], reverse, style, windows, platform, minimal, title, caption, nullptr };
    int count = int(std::size(line)) - 1;
    TApplication application(count, line);
    application.Initialize();
    tst_Arguments test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_arguments.moc"
