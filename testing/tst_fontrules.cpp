// SPDX-License-Identifier: MIT
#include "fontconfigrules.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// The program itself, started on this X server with font rules of a user's or an administrator's,
// against the same program started with none: a rule that changes how text is drawn must change
// its form's static text, and a configuration that changes nothing must leave it as it was, as
// must fontconfig started by the toolkit instead of the program. The form's labels are compared,
// not the whole client: an edit's caret blinks.
class tst_FontRules : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void rules_data();
    void rules();

private:
    void drawLabels(const QString &file, const QByteArray &rules, const QStringList &variables,
                    QList<QImage> *shown);

    QString m_caption;
    QList<QRect> m_labels;
    QList<QImage> m_default;
};

namespace {

constexpr int windowTimeoutMs = 30000;

// Each of an image's pixels alike: nothing drawn there yet.
bool uniform(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != image.pixel(0, 0))
                return false;
        }
    }
    return true;
}

// The program's top-level window, by its process and caption; empty while it is not shown.
QString windowOf(qint64 pid, const QString &caption)
{
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 { QStringLiteral("search"), QStringLiteral("--pid"), QString::number(pid),
                   QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                   QLatin1Char('^') + QRegularExpression::escape(caption) + QLatin1Char('$') });
    search.waitForFinished();
    return QString::fromLatin1(search.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
}

} // namespace

void tst_FontRules::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QFile description(QStringLiteral(KALKULACKY_FORM_DESCRIPTION));
    QVERIFY2(description.open(QIODevice::ReadOnly), qPrintable(description.fileName()));
    QHash<QString, QRect> controls;
    for (const QByteArray &line : description.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (text.startsWith(QLatin1String("caption=")))
            m_caption = text.section(QLatin1Char('='), 1);
        if (!text.startsWith(QLatin1String("control.")))
            continue;
        const QStringList rect = text.section(QLatin1Char('='), 1).split(QLatin1Char(' '));
        if (rect.size() == 4)
            controls.insert(text.section(QLatin1Char('='), 0, 0).mid(8),
                            QRect(rect[0].toInt(), rect[1].toInt(), rect[2].toInt(),
                                  rect[3].toInt()));
    }
    QFile form(QStringLiteral(KALKULACKY_FORM_UI));
    QVERIFY2(form.open(QIODevice::ReadOnly), qPrintable(form.fileName()));
    const QRegularExpression label(QStringLiteral("<widget class=\"QLabel\" name=\"([^\"]+)\""));
    for (const QRegularExpressionMatch &match : label.globalMatch(QString::fromUtf8(form.readAll())))
        m_labels.append(controls.value(match.captured(1)));
    QVERIFY2(!m_caption.isEmpty() && !m_labels.isEmpty() && !m_labels.contains(QRect()),
             "the form's description names no caption or not every label");
    drawLabels(QString(), QByteArray(), {}, &m_default);
}

void tst_FontRules::rules_data()
{
    // A file under the home folder, its rules, and variables (%1 the file's path).
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("rules");
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<bool>("changes");

    using namespace FontconfigRules;
    // The system's own configuration, named by the administrator's variable.
    const QByteArray system = "<include>/etc/fonts/fonts.conf</include>";

    const QString user = QStringLiteral(".config/fontconfig/fonts.conf");
    const QString userConfD = QStringLiteral(".config/fontconfig/conf.d/50-rgb.conf");
    // An administrator's configuration in place of the system's.
    const QString administrator = QStringLiteral("admin/fonts.conf");
    const QStringList named = { QStringLiteral("FONTCONFIG_FILE=%1") };
    // (Any FC_DEBUG leaves fontconfig's start to the toolkit; 0 traces nothing.)
    const QStringList byToolkit = { QStringLiteral("FC_DEBUG=0") };

    QTest::newRow("no rules again") << QString() << QByteArray() << QStringList() << false;
    QTest::newRow("fontconfig started by the toolkit")
        << QString() << QByteArray() << byToolkit << false;
    QTest::newRow("user's fonts.conf, empty") << user << QByteArray() << QStringList() << false;
    QTest::newRow("user's fonts.conf: antialias off")
        << user << antialiasOff << QStringList() << true;
    QTest::newRow("user's fonts.conf: hintstyle full") << user << hintFull << QStringList() << true;
    QTest::newRow("user's conf.d: rgba rgb") << userConfD << subpixelRgb << QStringList() << true;
    QTest::newRow("FONTCONFIG_FILE: the system's") << administrator << system << named << false;
    QTest::newRow("FONTCONFIG_FILE: the system's, antialias off")
        << administrator << system + antialiasOff << named << true;
}

void tst_FontRules::rules()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, rules);
    QFETCH(QStringList, variables);
    QFETCH(bool, changes);

    QList<QImage> labels;
    drawLabels(file, rules, variables, &labels);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2((labels != m_default) == changes,
             changes ? "the labels came out as without the rules"
                     : "the labels came out otherwise than without the rules");
}

// The form's labels as the program draws them with the given configuration file and variables,
// each once the window shows them whole.
void tst_FontRules::drawLabels(const QString &file, const QByteArray &rules,
                               const QStringList &variables, QList<QImage> *shown)
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only the system's rules and the case's; a desktop's own settings would come first.
    for (const char *variable : { "FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT",
                                  "FC_DEBUG", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                                  "QT_QPA_PLATFORMTHEME" })
        environment.remove(QString::fromLatin1(variable));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
    const QString path = file.isEmpty() ? QString() : home.filePath(file);
    if (!file.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile conf(path);
        QVERIFY(conf.open(QIODevice::WriteOnly));
        QVERIFY(conf.write(FontconfigRules::file(rules)) >= 0);
        conf.close();
    }
    for (const QString &variable : variables)
        environment.insert(variable.section(QLatin1Char('='), 0, 0),
                           variable.section(QLatin1Char('='), 1).arg(path));

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(KALKULACKY_PROGRAM), {});
    QVERIFY2(program.waitForStarted(), KALKULACKY_PROGRAM);
    QString window;
    QList<QImage> before;
    QScreen *screen = QGuiApplication::primaryScreen();
    const auto grab = [&]() {
        before = *shown;
        shown->clear();
        for (const QRect &label : m_labels)
            shown->append(screen
                             ->grabWindow(window.toULongLong(), label.x(), label.y(),
                                          label.width(), label.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32));
        // Whole when every label has its text, and the same a second time.
        return std::none_of(shown->cbegin(), shown->cend(), uniform) && *shown == before;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!(window = windowOf(program.processId(), m_caption)).isEmpty(),
                             windowTimeoutMs);
    // (A failure returns here too: the process object ends the program as it goes.)
    QTRY_VERIFY_WITH_TIMEOUT(grab(), windowTimeoutMs);
    program.kill();
    program.waitForFinished();
}

QTEST_MAIN(tst_FontRules)
#include "tst_fontrules.moc"
