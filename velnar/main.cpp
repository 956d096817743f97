// SPDX-License-Identifier: MIT
#include "tapplication.h"
#include "tform1.h"

int main(int argc, char *argv[])
{
    TApplication Application(argc, argv);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("velnar"));
    Application.Initialize();
    Application.CreateForm(Form1);
    return Application.Run();
}
