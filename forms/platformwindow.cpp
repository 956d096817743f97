// SPDX-License-Identifier: MIT
#include "platformwindow.h"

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

void PlatformWindow::quit()
{
    QCoreApplication::exit(0);
}

void PlatformWindow::showModal(std::unique_ptr<QDialog> box)
{
    box->exec();
}
