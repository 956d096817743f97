// SPDX-License-Identifier: MIT
#include "tapplication.h"

#include "fontsetup.h"
#include "platformwindow.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QWidget>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>


namespace {

// The command line the toolkit is given: the program's name and nothing else. The toolkit keeps
// referring to it, and there is one application object in a process, so it is static.
char fallbackName[] = "kalkulacky";
int nameOnlyCount = 1;
char *nameOnly[] = { fallbackName, nullptr };

// While the program starts, up to its first turn of the message loop, what the toolkit cannot set
// up ends the program there, with the reason on standard error and status 1: a fatal message,
// after which the toolkit would abort, a thread it could not start (under a memory limit), after
// which it would wait for that thread for ever or crash, and an exception no handler caught,
// such as memory that could not be had, which would otherwise end the program without a word.
// Other messages pass: the toolkit reports some critical ones that it goes on from, such as a
// window system call Wine lacks. The toolkit's threads report too, so the flags are read from
// any thread. While Run() shows the main window and the loop takes its first turn, an exception
// a handler caught ends the program the same way: there is no window yet to show it in.
std::atomic<bool> programStarting = false;
std::atomic<bool> mainWindowShowing = false;
QtMessageHandler laterHandler = nullptr;
std::terminate_handler laterTerminate = nullptr;

// Written where memory may have run out: nothing on the way allocates, so the program's name
// and the texts an uncaught exception may need are made when the program starts.
QByteArray programName;
QByteArray outOfMemoryText;
QByteArray unknownErrorText;

[[noreturn]] void cannotStart(const char *reason)
{
    std::fputs(programName.constData(), stderr);
    std::fputs(": program nelze spustit: ", stderr);
    std::fputs(reason, stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

// What the user is told of an exception.
QString describe(const std::exception_ptr &exception)
{
    try {
        std::rethrow_exception(exception);
    } catch (const std::bad_alloc &) {
        return TApplication::tr("Nedostatek paměti.");
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
    }
    return TApplication::tr("Neznámá chyba.");
}

// An exception no handler caught: while the program starts, it cannot start; later, the
// toolkit's and the runtime's own report and abort.
[[noreturn]] void uncaughtException()
{
    if (programStarting) {
        if (const std::exception_ptr exception = std::current_exception()) {
            try {
                std::rethrow_exception(exception);
            } catch (const std::bad_alloc &) {
                cannotStart(outOfMemoryText.constData());
            } catch (const std::exception &error) {
                cannotStart(error.what());
            } catch (...) {
                cannotStart(unknownErrorText.constData());
            }
        }
    }
    if (laterTerminate)
        laterTerminate();
    std::abort();
}

bool cannotGoOn(QtMsgType type, const QString &message)
{
    // The toolkit reports a thread it could not start as a critical message up to 6.4 and as a
    // warning from 6.8 on.
    return type == QtFatalMsg
        || ((type == QtCriticalMsg || type == QtWarningMsg)
            && message.startsWith(QLatin1String("QThread::start:")));
}

void startUpMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (programStarting && cannotGoOn(type, message))
        cannotStart(message.toLocal8Bit().constData());
    if (laterHandler)
        laterHandler(type, context, message);
}

int &startUp(int argc, char **argv)
{
    if (argc > 0 && argv[0])
        nameOnly[0] = argv[0];
    programName = QFileInfo(QString::fromLocal8Bit(nameOnly[0])).fileName().toLocal8Bit();
    outOfMemoryText = TApplication::tr("Nedostatek paměti.").toLocal8Bit();
    unknownErrorText = TApplication::tr("Neznámá chyba.").toLocal8Bit();
    programStarting = true;
    laterTerminate = std::set_terminate(uncaughtException);
    FontSetup::loadConfiguration();
    laterHandler = qInstallMessageHandler(startUpMessage);
    return nameOnlyCount;
}

} // namespace

TApplication::TApplication(int &argc, char **argv)
    : QApplication(startUp(argc, argv), nameOnly)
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
    // widths within a few per cent. Where the system lacks it (Windows, the web), the program
    // carries it, cut down and so under a name of its own (the build's KALKULACKY_FORMS_FACE).
    const QDir embedded(QStringLiteral(":/kalkulacky/fonts"));
    for (const QString &file : embedded.entryList(QDir::Files))
        QFontDatabase::addApplicationFont(embedded.filePath(file));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                              QStringLiteral(KALKULACKY_FORMS_FACE));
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

QWidget *TApplication::mainForm() const
{
    return m_forms.empty() ? nullptr : m_forms.front().get();
}

int TApplication::Run() noexcept
{
    if (m_terminated)
        return 0;
    mainWindowShowing = true;
    if (QWidget *form = mainForm())
        PlatformWindow::showMain(form);
    QMetaObject::invokeMethod(
        this,
        [] {
            mainWindowShowing = false;
            programStarting = false;
        },
        Qt::QueuedConnection);
    return PlatformWindow::exec();
}

void TApplication::Terminate()
{
    m_terminated = true;
    PlatformWindow::quit();
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    FormFonts::eventSeen(*event);
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleException(std::current_exception());
    }
    return false;
}

void TApplication::handleException(const std::exception_ptr &exception)
{
    const QString message = describe(exception);
    if (mainWindowShowing)
        cannotStart(message.toLocal8Bit().constData());
    QWidget *parent = activeWindow() ? activeWindow() : mainForm();
    PlatformWindow::showModal(std::make_unique<QMessageBox>(
        QMessageBox::Critical, parent ? parent->windowTitle() : applicationName(), message,
        QMessageBox::Ok, parent));
}
