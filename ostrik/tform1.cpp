// SPDX-License-Identifier: MIT
#include "tform1.h"

#include "factorials.h"

// Null until CreateForm is called with it.
TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent)
    : TForm(parent)
{
    // This builds the controls that the handler uses; the result fields stay empty until the first
    // activation.
    setupUi(this);
}

void TForm1::VypocetFaktorialu()
{
    handle([this] {
        // Read once, so the five fields always show results for the same n.
        const int n = SpinEdit1->value();
        Edit_For_To_Do->setText(QString::fromStdString(ostrik::factorialCountingUp(n)));
        Edit_For_Downto_do->setText(QString::fromStdString(ostrik::factorialCountingDown(n)));
        Edit_While_Do->setText(QString::fromStdString(ostrik::factorialPreTested(n)));
        Edit_Repeat_Until->setText(QString::fromStdString(ostrik::factorialPostTested(n)));
        Edit_Rekurze->setText(QString::fromStdString(ostrik::factorialRecursive(n)));
    });
}
