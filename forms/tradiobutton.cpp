// SPDX-License-Identifier: MIT
#include "tradiobutton.h"

TRadioButton::TRadioButton(QWidget *parent)
    : QRadioButton(parent)
{
}

bool TRadioButton::hitButton(const QPoint &position) const
{
    // Both are in the button's own coordinates, so no mapping is needed.
    return rect().contains(position);
}
