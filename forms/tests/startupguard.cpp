// SPDX-License-Identifier: MIT
// The start-up guard as the user sees it: a thread the toolkit cannot start while the loop takes
// its first turn (the main window's showing) ends the program there, with status 1 and the reason
// on standard error. Qt Test takes the messages to a handler of its own, past the application's,
// so this is a plain program, and a shell around it reports how it ended.
#include "tapplication.h"
#include "tform.h"

#include <QMetaObject>

#include <cstdio>

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    application.Initialize();
    TForm *form = nullptr;
    application.CreateForm(form);
    // Posted before the loop runs, both are handled in its first turn.
    QMetaObject::invokeMethod(
        &application,
        [] { qWarning("QThread::start: Thread creation error: Resource temporarily unavailable"); },
        Qt::QueuedConnection);
    QMetaObject::invokeMethod(&application, [&application] { application.Terminate(); },
                              Qt::QueuedConnection);
    const int status = application.Run();
    std::fprintf(stderr, "startupguard: the program went on after its first turn\n");
    return status;
}
