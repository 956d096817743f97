// SPDX-License-Identifier: MIT
#include "platformwindow.h"

#include <QApplication>

// The toolkit starts the browser's loop by throwing from deep inside exec(), and keeps the
// address of exec()'s own loop object, on the stack, as the running loop: exit() writes through
// it. Every call on the way that C++ exceptions can leave goes through a catching wrapper, which
// resets the stack to where that call began, and later events would then overwrite the loop.
// So no such call may lie on the way: this file is built without exceptions, and every caller
// up to main() calls noexcept functions only.
int PlatformWindow::exec() noexcept
{
    return QApplication::exec();
}
