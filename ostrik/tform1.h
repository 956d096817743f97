// SPDX-License-Identifier: MIT
#pragma once

#include "tform.h"

#include "ui_tform1.h"

// The factorial window: n! by five loop forms side by side, recomputed whenever the text of n
// changes and whenever the window becomes active. n is read as typed, not clamped.
class TForm1 : public TForm, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

public slots:
    void VypocetFaktorialu();
};

extern TForm1 *Form1;
