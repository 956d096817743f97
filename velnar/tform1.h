// SPDX-License-Identifier: MIT
#pragma once

#include "tform.h"

#include "ui_tform1.h"

#include <optional>

namespace velnar {
enum class Kind;
}

// The calculator window: n and k in, the permutation, variation and combination counts out, and
// the chosen one copied to "Výsledek". Nothing is computed until "Výpočet" is pressed.
class TForm1 : public TForm, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

public slots:
    void KombinacniCisla();
    void Konec();

private:
    std::optional<velnar::Kind> chosenKind() const;
};

extern TForm1 *Form1;
