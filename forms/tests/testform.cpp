// SPDX-License-Identifier: MIT
#include "testform.h"

TestForm::TestForm(QWidget *parent)
    : TForm(parent)
{
    // The counters are already zero here, so a handler called during setup counts too.
    setupUi(this);
}

void TestForm::Klik()
{
    ++clicks;
}

void TestForm::Zmena()
{
    ++changes;
}

void TestForm::Aktivace()
{
    ++activations;
}

BadForm::BadForm(QWidget *parent)
    : TForm(parent)
{
    setupUi(this);
}

// Keeps no count, unlike TestForm's handler.
void BadForm::Klik()
{
}
