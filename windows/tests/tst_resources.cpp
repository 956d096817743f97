// SPDX-License-Identifier: MIT
#include <QByteArray>
#include <QString>
#include <QTest>

#include <windows.h>

#include <memory>

// What Windows reads from a program's resources, read the way Windows reads it: the version
// resource's texts (the file's details, the task manager's description) and the manifest.
class tst_Resources : public QObject
{
    Q_OBJECT

private slots:
    void versionText_data();
    void versionText();
    void versionLanguage_data();
    void versionLanguage();
    void manifest_data();
    void manifest();
};

namespace {

// Every program of the build: its file as Windows names it, its name and its window's caption.
struct Program {
    const char16_t *file;
    const char *name;
    const char8_t *caption;
};
constexpr Program programs[] = {
#include "programs.inc"
};

std::wstring wide(const QString &text)
{
    return text.toStdWString();
}

// The version resource's text under the language and code page that the resource itself names
// as its translation, as Explorer looks it up.
QString readVersionText(const QString &file, const QString &key)
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(wide(file).c_str(), &handle);
    if (size == 0)
        return QStringLiteral("<no version resource>");
    QByteArray data(int(size), '\0');
    if (!GetFileVersionInfoW(wide(file).c_str(), 0, size, data.data()))
        return QStringLiteral("<unreadable version resource>");
    struct Translation {
        WORD language;
        WORD codePage;
    } *translation = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void **>(&translation), &length)
        || length < sizeof(Translation))
        return QStringLiteral("<no translation>");
    const QString path = QStringLiteral("\\StringFileInfo\\%1%2\\%3")
                                 .arg(translation->language, 4, 16, QLatin1Char('0'))
                                 .arg(translation->codePage, 4, 16, QLatin1Char('0'))
                                 .arg(key);
    wchar_t *value = nullptr;
    if (!VerQueryValueW(data.data(), wide(path).c_str(), reinterpret_cast<void **>(&value), &length)
        || length == 0)
        return QStringLiteral("<no %1>").arg(path);
    return QString::fromWCharArray(value, int(length) - 1);
}

struct ModuleFree {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using Module = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleFree>;

Module resources(const QString &file)
{
    return Module(LoadLibraryExW(wide(file).c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
}

QByteArray resource(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language)
{
    HRSRC found = FindResourceExW(module, type, name, language);
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(module, found);
    const void *data = loaded ? LockResource(loaded) : nullptr;
    return data ? QByteArray(static_cast<const char *>(data), int(SizeofResource(module, found)))
                : QByteArray();
}

} // namespace

void tst_Resources::versionText_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QString copyright = QStringLiteral("Copyright © 2026 The Kalkulačky developers");
    for (const Program &entry : programs) {
        const QString file = QString::fromUtf16(entry.file);
        const char *name = entry.name;
        const QString program = QString::fromUtf8(name);
        const QString caption = QString::fromUtf8(reinterpret_cast<const char *>(entry.caption));
        // The description is what the task manager and the file's details show: the caption.
        QTest::addRow("%s FileDescription", name)
                << file << QStringLiteral("FileDescription") << caption;
        QTest::addRow("%s LegalCopyright", name)
                << file << QStringLiteral("LegalCopyright") << copyright;
        QTest::addRow("%s OriginalFilename", name)
                << file << QStringLiteral("OriginalFilename") << program + QStringLiteral(".exe");
        QTest::addRow("%s ProductName", name)
                << file << QStringLiteral("ProductName") << QStringLiteral("Kalkulačky");
    }
}

void tst_Resources::versionText()
{
    QFETCH(QString, file);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(readVersionText(file, key), expected);
}

void tst_Resources::versionLanguage_data()
{
    QTest::addColumn<QString>("file");
    for (const Program &entry : programs)
        QTest::newRow(entry.name) << QString::fromUtf16(entry.file);
}

void tst_Resources::versionLanguage()
{
    // Stored in Czech, and naming Czech in Unicode as its texts' translation.
    QFETCH(QString, file);
    const Module module = resources(file);
    QVERIFY2(module, qPrintable(file));
    const WORD czech = MAKELANGID(LANG_CZECH, SUBLANG_DEFAULT);
    const QByteArray version = resource(module.get(), MAKEINTRESOURCEW(16), MAKEINTRESOURCEW(1), czech);
    QVERIFY2(!version.isEmpty(), "no version resource stored in Czech (0x0405)");
    const QString block = QStringLiteral("040504B0");
    QVERIFY2(version.contains(QByteArray(reinterpret_cast<const char *>(block.utf16()),
                                         block.size() * 2)),
             "the texts are not in the Czech Unicode block 040504B0");
}

void tst_Resources::manifest_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    for (const Program &entry : programs) {
        const QString file = QString::fromUtf16(entry.file);
        const char *name = entry.name;
        // Without DPI awareness Windows scales the windows as bitmaps, blurred.
        QTest::addRow("%s per-monitor DPI awareness", name)
                << file
                << QStringLiteral("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                                  "WindowsSettings\">PerMonitorV2</dpiAwareness>");
        QTest::addRow("%s DPI awareness before Windows 10 1607", name)
                << file
                << QStringLiteral("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/"
                                  "WindowsSettings\">true/pm</dpiAware>");
        QTest::addRow("%s runs as the user", name)
                << file
                << QStringLiteral("<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>");
    }
}

void tst_Resources::manifest()
{
    QFETCH(QString, file);
    QFETCH(QString, text);
    const Module module = resources(file);
    QVERIFY2(module, qPrintable(file));
    HRSRC found = FindResourceW(module.get(), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    QVERIFY2(found, "no manifest");
    HGLOBAL loaded = LoadResource(module.get(), found);
    const QByteArray manifest(static_cast<const char *>(LockResource(loaded)),
                              int(SizeofResource(module.get(), found)));
    QVERIFY2(manifest.contains(text.toUtf8()), manifest.constData());
}

QTEST_APPLESS_MAIN(tst_Resources)
#include "tst_resources.moc"
