// SPDX-License-Identifier: MIT
#include "tbutton.h"

#include <QKeyEvent>
#include <QMouseEvent>

TButton::TButton(QWidget *parent)
    : QPushButton(parent)
{
    // The toolkit gives a click focus on a press of any mouse button, before the button sees the
    // press; without click focus, the left press takes the focus itself below.
    setFocusPolicy(Qt::TabFocus);
}

void TButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !hasFocus())
        setFocus(Qt::MouseFocusReason);
    QPushButton::mousePressEvent(event);
}

void TButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}
