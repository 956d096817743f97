// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Where the platforms differ for a program's main window: how it is put on the screen and how
// the program ends. A desktop shows the window where its form says and ends the process; a web
// page has neither a desktop around the window nor a process to end. Each platform has its own
// implementation file, chosen by the build.
class PlatformWindow {
public:
    static void showMain(QWidget *form);
    // Ends the program's message loop with status 0.
    static void quit();
};
