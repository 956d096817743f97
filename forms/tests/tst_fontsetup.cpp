// SPDX-License-Identifier: MIT
#include "fontconfigrules.h"
#include "fontsetup.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <fontconfig/fontconfig.h>

#include <cstdlib>

// The configuration the forms load before the toolkit starts, against the one fontconfig's own
// start (FcInit) loads: the same files, the same faces, and the same answer to every query, the
// system's rules and a user's (an alias and a rendering choice, in a home folder of the test's
// own) alike; only the templates' descriptions, which no query reads, are left out.
class tst_FontSetup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sameFiles();
    void sameAnswers_data();
    void sameAnswers();

private:
    QTemporaryDir m_home;
    FcConfig *m_forms = nullptr;
    FcConfig *m_toolkit = nullptr;
};

namespace {

// Everything fontconfig says of a pattern: its best face with the rendering options the rules
// give it, and the order of the fall-back faces.
QStringList answers(FcConfig *config, const QByteArray &query)
{
    QStringList said;
    FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>(query.constData()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern *match = FcFontMatch(config, pattern, &result)) {
        FcChar8 *name = FcNameUnparse(match);
        said.append(QString::fromUtf8(reinterpret_cast<const char *>(name)));
        std::free(name);
        FcPatternDestroy(match);
    }
    if (FcFontSet *sorted = FcFontSort(config, pattern, FcTrue, nullptr, &result)) {
        for (int i = 0; i < sorted->nfont; ++i) {
            FcChar8 *file = nullptr;
            FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file);
            said.append(QString::fromUtf8(reinterpret_cast<const char *>(file)));
        }
        FcFontSetDestroy(sorted);
    }
    FcPatternDestroy(pattern);
    return said;
}

QStringList strings(FcStrList *list)
{
    QStringList all;
    while (FcChar8 *string = FcStrListNext(list))
        all.append(QString::fromUtf8(reinterpret_cast<const char *>(string)));
    FcStrListDone(list);
    return all;
}

int describedFiles(FcConfig *config)
{
    FcConfigFileInfoIter iter;
    FcConfigFileInfoIterInit(config, &iter);
    int count = 0;
    do {
        FcChar8 *name = nullptr;
        if (FcConfigFileInfoIterGet(config, &iter, &name, nullptr, nullptr)) {
            ++count;
            FcStrFree(name);
        }
    } while (FcConfigFileInfoIterNext(config, &iter));
    return count;
}

} // namespace

void tst_FontSetup::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral(".config/fontconfig"))));
    QFile conf(m_home.filePath(QStringLiteral(".config/fontconfig/fonts.conf")));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write(FontconfigRules::file("<alias><family>sans-serif</family><prefer><family>"
                                     "Liberation Serif</family></prefer></alias>"
                                     + FontconfigRules::antialiasOff));
    conf.close();
    for (const char *variable : { "FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT",
                                  "FC_DEBUG" })
        qunsetenv(variable);
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".cache"))));

    FontSetup::loadConfiguration();
    m_forms = FcConfigReference(nullptr);
    m_toolkit = FcInitLoadConfigAndFonts();
    QVERIFY(m_forms && m_toolkit && m_forms != m_toolkit);
    // The user's alias and rendering choice are in force.
    const QString sans = answers(m_forms, "sans-serif").value(0);
    QVERIFY2(sans.startsWith(QLatin1String("Liberation Serif"))
                 && sans.contains(QLatin1String(":antialias=False:")),
             qPrintable(sans));
}

void tst_FontSetup::cleanupTestCase()
{
    FcConfigDestroy(m_forms);
    FcConfigDestroy(m_toolkit);
    // The current configuration too, which only FcFini() frees: the leak checker counts a block
    // of a configuration still current at exit as lost.
    FcFini();
}

void tst_FontSetup::sameFiles()
{
    QCOMPARE(strings(FcConfigGetConfigFiles(m_forms)), strings(FcConfigGetConfigFiles(m_toolkit)));
    QCOMPARE(strings(FcConfigGetFontDirs(m_forms)), strings(FcConfigGetFontDirs(m_toolkit)));
    QCOMPARE(strings(FcConfigGetCacheDirs(m_forms)), strings(FcConfigGetCacheDirs(m_toolkit)));
    QCOMPARE(FcConfigGetFonts(m_forms, FcSetSystem)->nfont,
             FcConfigGetFonts(m_toolkit, FcSetSystem)->nfont);
    QCOMPARE(FcConfigGetRescanInterval(m_forms), FcConfigGetRescanInterval(m_toolkit));
    // The files loaded are described, the templates are not.
    QVERIFY2(describedFiles(m_forms) < describedFiles(m_toolkit),
             qPrintable(QStringLiteral("%1 files described, fontconfig's own start %2")
                            .arg(describedFiles(m_forms))
                            .arg(describedFiles(m_toolkit))));
}

void tst_FontSetup::sameAnswers_data()
{
    QTest::addColumn<QByteArray>("query");
    for (const char *query :
         { "sans-serif", "serif", "monospace", "MS Sans Serif:pixelsize=11", "Liberation Sans:bold",
           "Arial", "Helvetica:italic", "Times New Roman", "Courier New", "mono", "system-ui",
           "emoji", "cursive", "Nimbus Sans:weight=200", "DejaVu Sans:pixelsize=9",
           "sans-serif:lang=cs", "sans-serif:lang=fa", "sans-serif:lang=ja", "serif:lang=ar",
           ":lang=he", ":charset=20ac", "Unknown Face:spacing=mono" })
        QTest::newRow(query) << QByteArray(query);
}

void tst_FontSetup::sameAnswers()
{
    QFETCH(QByteArray, query);
    const QStringList forms = answers(m_forms, query);
    QVERIFY(!forms.isEmpty());
    QCOMPARE(forms, answers(m_toolkit, query));
}

QTEST_APPLESS_MAIN(tst_FontSetup)
#include "tst_fontsetup.moc"
