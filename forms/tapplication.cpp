// SPDX-License-Identifier: MIT
#include "tapplication.h"

#include "platformwindow.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QWidget>

#include <utility>


namespace {

// The command line the toolkit is given: the program's name and nothing else. The toolkit keeps
// referring to it, and there is one application object in a process, so it is static.
char fallbackName[] = "kalkulacky";
int nameOnlyCount = 1;
char *nameOnly[] = { fallbackName, nullptr };

int &programNameOnly(int argc, char **argv)
{
    if (argc > 0 && argv[0])
        nameOnly[0] = argv[0];
    return nameOnlyCount;
}

} // namespace

TApplication::TApplication(int &argc, char **argv)
    : QApplication(programNameOnly(argc, argv), nameOnly)
{
}

TApplication::~TApplication()
{
    // The forms go before the QApplication they live in.
    m_forms.clear();
}

TApplication *TApplication::instance()
{
    return qobject_cast<TApplication *>(QCoreApplication::instance());
}

void TApplication::Initialize()
{
    // The forms ask for "MS Sans Serif", which Linux does not have and Windows 10 and 11 have only
    // as a bitmap face of fixed sizes; fontconfig would fall back to a face about a tenth wider,
    // so captions sized for the original would be clipped. Liberation Sans keeps the designed
    // widths within a few per cent. Where the system lacks it (Windows), the program carries it.
    const QDir embedded(QStringLiteral(":/kalkulacky/fonts"));
    for (const QString &file : embedded.entryList(QDir::Files))
        QFontDatabase::addApplicationFont(embedded.filePath(file));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    setQuitOnLastWindowClosed(true);
    // The windows speak Czech whatever the system's language is, and so do the toolkit's own
    // texts: the edit menus and the buttons of the message box.
    if (m_toolkitTexts.load(QLocale(QLocale::Czech), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_toolkitTexts);
}

void TApplication::adoptForm(std::unique_ptr<QWidget> form)
{
    m_forms.push_back(std::move(form));
}

void TApplication::formFontChosen(const QFont &font)
{
    if (!m_buildingForm)
        return;
    if (!m_desktopFont)
        m_desktopFont = QApplication::font();
    QApplication::setFont(font);
}

bool TApplication::isBuildingForm() const
{
    return m_buildingForm;
}

void TApplication::restoreDesktopFont()
{
    m_restoreQueued = false;
    if (m_desktopFont)
        QApplication::setFont(*std::exchange(m_desktopFont, std::nullopt));
}

QWidget *TApplication::mainForm() const
{
    return m_forms.empty() ? nullptr : m_forms.front().get();
}

int TApplication::Run()
{
    if (m_terminated)
        return 0;
    if (QWidget *form = mainForm())
        PlatformWindow::showMain(form);
    return exec();
}

void TApplication::Terminate()
{
    m_terminated = true;
    PlatformWindow::quit();
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    // Once a form is on the screen, the desktop's font is given back, after that first frame.
    if (m_desktopFont && event->type() == QEvent::Paint && !m_restoreQueued) {
        m_restoreQueued = true;
        QMetaObject::invokeMethod(this, &TApplication::restoreDesktopFont, Qt::QueuedConnection);
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleException(std::current_exception());
    }
    return false;
}

void TApplication::handleException(const std::exception_ptr &exception)
{
    QString message = tr("Neznámá chyba.");
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception &error) {
        message = QString::fromUtf8(error.what());
    } catch (...) {
    }
    QWidget *parent = activeWindow() ? activeWindow() : mainForm();
    QMessageBox box(QMessageBox::Critical, parent ? parent->windowTitle() : applicationName(),
                    message, QMessageBox::Ok, parent);
    box.exec();
}
