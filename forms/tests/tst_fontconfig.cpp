// SPDX-License-Identifier: MIT
// The user's fontconfig rules reach the windows: each case starts this program again with a home
// folder of its own, holding the case's rules, and reads how the window's text came out.
#include "fontconfigrules.h"
#include "tapplication.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

namespace {

constexpr char drawOption[] = "--draw";
constexpr int drawTimeoutMs = 60000;

// The three ways fontconfig can have the text drawn.
enum class Rendering { Greyscale, Monochrome, Subpixel };

// How text in black on white came out: colour where a channel differs from another, two colours
// where there is no smoothing at all, and shades of grey otherwise.
Rendering renderingOf(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel))
                return Rendering::Subpixel;
            colours.insert(pixel);
        }
    }
    return colours.size() <= 2 ? Rendering::Monochrome : Rendering::Greyscale;
}

const char *nameOf(Rendering rendering)
{
    switch (rendering) {
    case Rendering::Greyscale:
        return "greyscale";
    case Rendering::Monochrome:
        return "monochrome";
    case Rendering::Subpixel:
        return "sub-pixel";
    }
    return "?";
}

// The child: a program's start-up on the application object, a window with the forms' font, and
// what the window system shows of it, written to a file.
int draw(int argc, char *argv[])
{
    const QString file = QString::fromLocal8Bit(argv[2]);
    TApplication application(argc, argv);
    application.Initialize();
    QLabel label(QStringLiteral("Kombinační čísla 0123456789"));
    label.setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
    label.setAutoFillBackground(true);
    label.setMargin(4);
    label.show();
    if (!QTest::qWaitForWindowExposed(&label))
        return 1;
    label.repaint();
    const QImage shown = label.screen()->grabWindow(label.winId()).toImage();
    return !shown.isNull() && shown.save(file, "PNG") ? 0 : 1;
}

} // namespace

class tst_FontConfig : public QObject {
    Q_OBJECT

private slots:
    void userRules_data();
    void userRules();
};

void tst_FontConfig::userRules_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("rules");
    QTest::addColumn<Rendering>("expected");

    using namespace FontconfigRules;
    // The system's rules alone smooth the text in grey, as Debian's defaults do.
    QTest::newRow("no user rules") << QString() << QByteArray() << Rendering::Greyscale;
    QTest::newRow("fonts.conf without rules")
        << QStringLiteral("fontconfig/fonts.conf") << QByteArray() << Rendering::Greyscale;
    QTest::newRow("fonts.conf: antialias off")
        << QStringLiteral("fontconfig/fonts.conf") << antialiasOff << Rendering::Monochrome;
    QTest::newRow("fonts.conf: sub-pixel rgb")
        << QStringLiteral("fontconfig/fonts.conf") << subpixelRgb << Rendering::Subpixel;
    QTest::newRow("conf.d: antialias off")
        << QStringLiteral("fontconfig/conf.d/50-smooth.conf") << antialiasOff
        << Rendering::Monochrome;
}

void tst_FontConfig::userRules()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, rules);
    QFETCH(Rendering, expected);

    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString config = home.filePath(QStringLiteral(".config"));
    if (!file.isEmpty()) {
        const QString path = QDir(config).filePath(file);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile conf(path);
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(FontconfigRules::file(rules));
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
    // Only the system's and the home folder's rules; a desktop's own settings would come first.
    for (const char *variable : { "FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT",
                                  "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "QT_QPA_PLATFORMTHEME" })
        environment.remove(QString::fromLatin1(variable));

    const QString shot = home.filePath(QStringLiteral("shot.png"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), { QString::fromLatin1(drawOption), shot });
    QVERIFY2(child.waitForFinished(drawTimeoutMs), "the window was not drawn in time");
    QCOMPARE(child.exitCode(), 0);
    const QImage image(shot);
    QVERIFY(!image.isNull());
    const Rendering rendering = renderingOf(image);
    QVERIFY2(rendering == expected,
             qPrintable(QStringLiteral("the text came out %1, not %2")
                            .arg(QLatin1String(nameOf(rendering)),
                                 QLatin1String(nameOf(expected)))));
}

int main(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], drawOption) == 0)
        return draw(argc, argv);
    QCoreApplication application(argc, argv);
    tst_FontConfig test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fontconfig.moc"
