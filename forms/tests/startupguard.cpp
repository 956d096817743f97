// SPDX-License-Identifier: MIT
// The start-up guard as the user sees it: what goes wrong while the main window is first shown
// and the loop takes its first turn ends the program there, with status 1 and the reason on
// standard error. Qt Test takes the messages to a handler of its own, past the application's,
// so this is a plain program, and a shell around it reports how it ended.
//   startupguard thread      the toolkit reports a thread it could not start
//   startupguard handler     a handler in the first turn runs out of memory
//   startupguard uncaught    showing the main window runs out of memory, outside any handler
#include "tapplication.h"
#include "tform.h"

#include <QMetaObject>

#include <cstdio>
#include <cstring>
#include <new>

namespace {

// A main window that cannot be had: showing it throws where no event handler is around.
class UnshowableForm : public TForm {
public:
    void setVisible(bool visible) override
    {
        if (visible)
            throw std::bad_alloc();
        TForm::setVisible(visible);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    const char *mode = argc > 1 ? argv[1] : "";
    TApplication application(argc, argv);
    application.Initialize();
    if (std::strcmp(mode, "uncaught") == 0) {
        UnshowableForm *form = nullptr;
        application.CreateForm(form);
    } else {
        TForm *form = nullptr;
        application.CreateForm(form);
    }
    // Posted before the loop runs, these are handled in its first turn.
    if (std::strcmp(mode, "thread") == 0) {
        QMetaObject::invokeMethod(
            &application,
            [] { qWarning("QThread::start: Thread creation error: Resource temporarily unavailable"); },
            Qt::QueuedConnection);
    } else if (std::strcmp(mode, "handler") == 0) {
        QMetaObject::invokeMethod(
            &application,
            [] {
                if (auto *form = qobject_cast<TForm *>(TApplication::instance()->mainForm()))
                    form->handle([] { throw std::bad_alloc(); });
            },
            Qt::QueuedConnection);
    }
    QMetaObject::invokeMethod(&application, [&application] { application.Terminate(); },
                              Qt::QueuedConnection);
    const int status = application.Run();
    std::fprintf(stderr, "startupguard: the program went on after its first turn\n");
    return status;
}
