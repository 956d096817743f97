// SPDX-License-Identifier: MIT
#include "beep.h"

#include <QApplication>

namespace {
// Sounds each beep through the toolkit and keeps their running count.
int beeps = 0;
}

void beep()
{
    ++beeps;
    QApplication::beep();
}

int beepCount()
{
    return beeps;
}
