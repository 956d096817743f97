// SPDX-License-Identifier: MIT
#include "tform1.h"

#include "combinatorics.h"
#include "tapplication.h"

// Connects the window's controls to the combinatorial functions: a press reads both spin edits,
// computes all three numbers and writes them as text, and the other handler ends the application.
TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent)
    : TForm(parent)
{
    setupUi(this);
}

std::optional<velnar::Kind> TForm1::chosenKind() const
{
    if (RadioPerm->isChecked())
        return velnar::Kind::Permutation;
    if (RadioVar->isChecked())
        return velnar::Kind::Variation;
    if (RadioKomb->isChecked())
        return velnar::Kind::Combination;
    return std::nullopt;
}

void TForm1::KombinacniCisla()
{
    handle([this] {
        const int n = SpinEditN->value();
        const int k = SpinEditK->value();
        // All three results exist before any field is written, so an exception leaves the old
        // texts together.
        const velnar::Results shown { velnar::permutations(n), velnar::variations(n, k),
                                      velnar::combinations(n, k) };
        EditPerm->setText(QString::fromStdString(shown.permutations));
        EditVar->setText(QString::fromStdString(shown.variations));
        EditKomb->setText(QString::fromStdString(shown.combinations));

        // With no radio button checked the result field keeps its text.
        if (const auto result = velnar::selectResult(shown, chosenKind()))
            EditVysl->setText(QString::fromStdString(*result));
    });
}

void TForm1::Konec()
{
    TApplication::instance()->Terminate();
}
