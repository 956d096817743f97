// SPDX-License-Identifier: MIT
#include "platformwindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QWidget>

void PlatformWindow::showMain(QWidget *form)
{
    form->show();
    // A program's new main window is its active one, even where no window manager says so.
    form->activateWindow();
}

void PlatformWindow::showing(QWidget *)
{
    // A desktop shows a window as it is asked to.
}

int PlatformWindow::exec() noexcept
{
    return QApplication::exec();
}

void PlatformWindow::quit()
{
    QCoreApplication::exit(0);
}

void PlatformWindow::showModal(std::unique_ptr<QDialog> box)
{
    box->exec();
}
