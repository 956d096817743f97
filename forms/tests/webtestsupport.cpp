// SPDX-License-Identifier: MIT
// Linked into every test program built for a web page. A test runs from main() to its end
// without returning to the browser, but a page's timers (a held button's repeat, a queued
// single shot) fire only from the browser's own loop. Each time a test lets the toolkit process
// events, the browser gets its turn first: the test sleeps for no time, which Asyncify turns
// into a return to the browser and back.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <emscripten.h>

namespace {

bool yielding = false;

void yieldToBrowser()
{
    if (yielding)
        return;
    yielding = true;
    emscripten_sleep(0);
    yielding = false;
}

void connectDispatcher()
{
    QObject::connect(QCoreApplication::eventDispatcher(), &QAbstractEventDispatcher::awake,
                     QCoreApplication::instance(), &yieldToBrowser);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(connectDispatcher)
