// SPDX-License-Identifier: MIT
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QTest>

#include <windows.h>

#include <algorithm>
#include <memory>

// What Windows reads from a program's resources, read the way Windows reads it: the version
// resource's texts (the file's details, the task manager's description), the manifest and the
// icon at each of its sizes (Explorer's views, the title bar, the task bar).
class tst_Resources : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs each slot with the one of the same name ending in _data: that one runs first
    // and fills a table, and the test then runs once for each row of it.
    void versionText_data();
    void versionText();
    void versionLanguage_data();
    void versionLanguage();
    void manifest_data();
    void manifest();
    void icon_data();
    void icon();
};

namespace {

// Every program of the build: its file as Windows names it, its name, its window's caption and
// the folder of the images (icon-SIZE.png) its icon was made from.
struct Program {
    // UTF-16, so that QString::fromUtf16 takes it as it stands; the test rows hand it on to the
    // Windows calls.
    const char16_t *file;
    // Labels the test rows and, with ".exe" appended, is the OriginalFilename expected in the
    // version resource.
    const char *name;
    const char8_t *caption;
    const char16_t *icons;
};
// Each _data slot loops over this table, so a program added to it gets the text, language,
// manifest and icon tests with no further change.
constexpr Program programs[] = {
#include "programs.inc"
};

// The result is a temporary: a pointer from its c_str() lasts until the end of the full
// expression, so callers convert inside the call that uses it.
std::wstring wide(const QString &text)
{
    return text.toStdWString();
}

// The version resource's text under the language and code page that the resource itself names
// as its translation, as Explorer looks it up.
QString readVersionText(const QString &file, const QString &key)
{
    DWORD handle = 0;
    // A size of 0 means failure. Here and below a failure returns a text in angle brackets, which
    // the caller's QCOMPARE then shows as the actual value beside the expected one.
    const DWORD size = GetFileVersionInfoSizeW(wide(file).c_str(), &handle);
    if (size == 0)
        return QStringLiteral("<no version resource>");
    // VerQueryValueW hands out pointers into this buffer, not copies, so it has to live until the
    // text has been turned into a QString.
    QByteArray data(int(size), '\0');
    if (!GetFileVersionInfoW(wide(file).c_str(), 0, size, data.data()))
        return QStringLiteral("<unreadable version resource>");
    struct Translation {
        WORD language;
        WORD codePage;
    } *translation = nullptr;
    UINT length = 0;
    // For this query the length is in bytes. The value may list several language and code page
    // pairs; the first is used, and the size check makes sure that it is there in full.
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
    // For a text the length is in characters and counts the closing null, which is dropped here: a
    // length of 11 gives a text of 10. The check for 0 above keeps this from becoming -1.
    return QString::fromWCharArray(value, int(length) - 1);
}

struct ModuleFree {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using Module = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleFree>;

// Null when the file cannot be loaded, so callers check the result before using it. The handle has
// to stay alive while resources are looked up and read through it.
Module resources(const QString &file)
{
    // Mapped as data, the program is not run and its imports are not resolved; the handle serves
    // for reading resources, not for finding functions.
    return Module(LoadLibraryExW(wide(file).c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
}

// A resource that was not found passes through as null and comes out as an empty array, so callers
// need one check. The bytes are copied and stay valid after the module is freed.
QByteArray resourceData(HMODULE module, HRSRC found)
{
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void *data = loaded ? LockResource(loaded) : nullptr;
    return data ? QByteArray(static_cast<const char *>(data), int(SizeofResource(module, found)))
                : QByteArray();
}

// Asks for the resource in one given language. FindResourceExW takes the type before the name,
// FindResourceW below the name before the type; both overloads hide this behind the same order.
QByteArray resource(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language)
{
    return resourceData(module, FindResourceExW(module, type, name, language));
}

// Leaves the choice of language to Windows.
QByteArray resource(HMODULE module, LPCWSTR type, LPCWSTR name)
{
    return resourceData(module, FindResourceW(module, name, type));
}

// An icon group's directory, as stored in a program (an .ico's, with resource ids for offsets).
#pragma pack(push, 2)
struct IconDirectoryEntry {
    // One byte cannot hold 256, so an image of that size is stored with 0 here and in the height.
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitsPerPixel;
    DWORD bytes;
    // The number of the RT_ICON resource that holds the image. It ends the entry at 14 bytes;
    // without the packing the compiler would pad it to 16, and every entry after the first would
    // be read from the wrong place.
    WORD id;
};
#pragma pack(pop)
// Three words come before the entries, 6 bytes in all; the third is the number of entries.
constexpr int iconDirectoryHeader = 3 * sizeof(WORD);

struct IconFree {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using Icon = std::unique_ptr<std::remove_pointer_t<HICON>, IconFree>;

// The icon as Windows draws it at its own size onto a background.
QImage drawn(HICON icon, int size, QRgb background)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size;
    // A negative height puts the top row first in memory, as QImage expects; a positive one would
    // give the picture upside down.
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        return {};
    // At 32 bits a pixel the rows have no padding, so the whole bitmap is one run of size * size
    // values. The background must be there before the icon is blended onto it.
    std::fill_n(static_cast<QRgb *>(bits), size * size, background);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    // GDI may hold drawing calls back in a batch; they have to be carried out before the bitmap's
    // memory is read directly.
    GdiFlush();
    QImage image(static_cast<const uchar *>(bits), size, size, QImage::Format_RGB32);
    // The image above merely wraps the bitmap's memory, which DeleteObject frees, so it needs a
    // deep copy first.
    image = image.copy();
    // A bitmap cannot be deleted while it is selected into a device context, hence the order of
    // these three calls.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return image;
}

// The image the icon was made from, laid over the same background.
QImage composed(const QImage &source, QRgb background)
{
    // In this format the colours are not premultiplied by alpha, which the formula below relies
    // on.
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            const auto over = [alpha](int top, int bottom) {
                // Adding 127 rounds to the nearest value instead of down: 255 over 120 at alpha 64
                // gives 39240, and (39240 + 127) / 255 is 154, where plain division would give
                // 153.
                return (top * alpha + bottom * (255 - alpha) + 127) / 255;
            };
            line[x] = qRgb(over(qRed(line[x]), qRed(background)),
                           over(qGreen(line[x]), qGreen(background)),
                           over(qBlue(line[x]), qBlue(background)));
        }
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

// Where two images of one size differ by more than rounding in a channel, or an empty text.
QString difference(const QImage &shown, const QImage &expected)
{
    // Windows and composed() may round the blending differently, so each channel may be off by up
    // to 3: 100 against 103 passes, 100 against 104 counts as a difference.
    constexpr int rounding = 3;
    int differing = 0;
    QString first;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            if (qAbs(qRed(a) - qRed(b)) > rounding || qAbs(qGreen(a) - qGreen(b)) > rounding
                || qAbs(qBlue(a) - qBlue(b)) > rounding) {
                // Every differing pixel is counted, but the first in reading order is the one
                // described, which keeps the message short.
                if (differing++ == 0)
                    first = QStringLiteral("(%1, %2) is %3, not %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(QColor(a).name(), QColor(b).name());
            }
        }
    }
    return differing ? QStringLiteral("%1 pixels differ, first %2").arg(differing).arg(first)
                     : QString();
}

} // namespace

void tst_Resources::versionText_data()
{
    // The columns have to be declared before any row is added, and each row gives its values in
    // this order and with these types.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QString copyright = QStringLiteral("Copyright © 2026 The Kalkulačky developers");
    for (const Program &entry : programs) {
        const QString file = QString::fromUtf16(entry.file);
        const char *name = entry.name;
        const QString program = QString::fromUtf8(name);
        // QString::fromUtf8 is given plain char here; the cast changes the type and leaves the
        // UTF-8 bytes as they are.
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
    // The sublanguage goes in the bits from the tenth up: (1 << 10) | 5 is 0x0405.
    const WORD czech = MAKELANGID(LANG_CZECH, SUBLANG_DEFAULT);
    const QByteArray version = resource(module.get(), MAKEINTRESOURCEW(16), MAKEINTRESOURCEW(1), czech);
    QVERIFY2(!version.isEmpty(), "no version resource stored in Czech (0x0405)");
    const QString block = QStringLiteral("040504B0");
    // The resource keeps its block names in UTF-16, so the raw bytes are searched for the 8
    // characters as 16 bytes. The match is exact, capital B included.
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
    // On failure the message is the whole manifest, to be compared with the text that was sought.
    QVERIFY2(manifest.contains(text.toUtf8()), manifest.constData());
}

void tst_Resources::icon_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("image");
    QTest::addColumn<int>("size");
    for (const Program &entry : programs) {
        for (const int size : { KALKULACKY_ICON_SIZES }) {
            QTest::addRow("%s %dx%d", entry.name, size, size)
                    << QString::fromUtf16(entry.file)
                    << QStringLiteral("%1/icon-%2.png").arg(QString::fromUtf16(entry.icons)).arg(size)
                    << size;
        }
    }
}

void tst_Resources::icon()
{
    // Windows chooses the stored image for a size from the icon's directory, reads it and draws
    // it: it is the image drawn from the SVG at that size, pixel for pixel, transparency included.
    QFETCH(QString, file);
    QFETCH(QString, image);
    QFETCH(int, size);
    const Module module = resources(file);
    QVERIFY2(module, qPrintable(file));
    const QByteArray group = resource(module.get(), RT_GROUP_ICON, L"IDI_ICON1");
    // The header must be complete before its third word is read as the count below.
    QVERIFY2(group.size() >= iconDirectoryHeader, "no icon IDI_ICON1");
    const int count = reinterpret_cast<const WORD *>(group.constData())[2];
    // The size has to match the count exactly, which also keeps the search below within the data:
    // three entries make 6 + 3 * 14 = 48 bytes.
    QCOMPARE(group.size(), qsizetype(iconDirectoryHeader + count * sizeof(IconDirectoryEntry)));
    const auto *entries =
            reinterpret_cast<const IconDirectoryEntry *>(group.constData() + iconDirectoryHeader);
    const IconDirectoryEntry *stored = std::find_if(entries, entries + count, [size](auto entry) {
        // The cast turns 256 into 0, which is how the directory stores that size; other sizes up
        // to 255 stay as they are.
        return entry.width == BYTE(size) && entry.height == BYTE(size);
    });
    QVERIFY2(stored != entries + count, "no image of this size stored");
    // Windows makes its own choice from the same directory. Its id must be that of the entry with
    // the exact size, otherwise another image would be scaled to fit.
    const int chosen = LookupIconIdFromDirectoryEx(
            reinterpret_cast<PBYTE>(const_cast<char *>(group.constData())), TRUE, size, size,
            LR_DEFAULTCOLOR);
    QCOMPARE(chosen, int(stored->id));

    const QByteArray data = resource(module.get(), RT_ICON, MAKEINTRESOURCEW(chosen));
    QVERIFY2(!data.isEmpty(), "the image the directory names is not stored");
    // Stored as PNG: a bitmap of each size would take thirty times the room.
    QVERIFY2(data.startsWith("\x89PNG\r\n\x1a\n"), "stored as a bitmap, not as PNG");
    const Icon icon(CreateIconFromResourceEx(
            reinterpret_cast<PBYTE>(const_cast<char *>(data.constData())), DWORD(data.size()), TRUE,
            0x00030000, size, size, LR_DEFAULTCOLOR));
    QVERIFY2(icon, "Windows cannot read the stored image");
    // A file that cannot be read gives a null image of width 0, so the size check below also
    // catches a missing image and names its path. Equal sizes are what difference() relies on.
    const QImage source(image);
    QVERIFY2(source.width() == size && source.height() == size, qPrintable(image));
    // One background could hide a wrong transparency: an opaque black pixel looks like a
    // transparent one on black, but not on white or blue.
    for (const QRgb background : { qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0, 120, 215) }) {
        const QImage shown = drawn(icon.get(), size, background);
        QVERIFY(!shown.isNull());
        const QString differs = difference(shown, composed(source, background));
        QVERIFY2(differs.isEmpty(),
                 qPrintable(QStringLiteral("on %1: %2").arg(QColor(background).name(), differs)));
    }
}

// Runs the tests without creating an application object, which QImage and QColor do not need.
QTEST_APPLESS_MAIN(tst_Resources)
#include "tst_resources.moc"
