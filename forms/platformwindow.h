// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

class QDialog;
class QWidget;

// Where the platforms differ for a program's windows: how the main one is put on the screen,
// how the program ends and how a modal box waits. A desktop shows the window where its form
// says and ends the process; a web page has neither a desktop around the window nor a process
// to end, nor a loop that could wait inside a handler. Each platform has its own
// implementation file, chosen by the build (a page's loop has one of its own besides).
class PlatformWindow {
public:
    static void showMain(QWidget *form);
    // A form's window about to be shown, before the window system has it: where the platform
    // would show it otherwise than the form says, it is set back to what the form says.
    static void showing(QWidget *window);
    // Runs the program's message loop: returns its status once it ends on a desktop; on a page
    // the browser's loop takes over and the call never returns.
    static int exec() noexcept;
    // Ends the program's message loop with status 0.
    static void quit();
    // Shows a box modal to all the program's windows. A desktop waits in the box's own loop
    // until it is closed, and the box goes then. A page cannot wait inside a handler: there the
    // call returns at once, and the box stays open, still modal, until it is closed.
    static void showModal(std::unique_ptr<QDialog> box);
};
