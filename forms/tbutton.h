// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>

// A push button as the desktop's own: only the left mouse button presses it or gives it the
// focus, and Enter presses it while it has the focus, as Space does.
class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
