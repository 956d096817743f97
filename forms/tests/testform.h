// SPDX-License-Identifier: MIT
#pragma once

#include "tform.h"

#include "ui_badform.h"
#include "ui_testform.h"

// A form whose handlers only count their calls, to see which events reach them.
class TestForm : public TForm, public Ui::TestForm {
    Q_OBJECT

public:
    explicit TestForm(QWidget *parent = nullptr);

    int clicks = 0;
    int changes = 0;
    int activations = 0;

public slots:
    void Klik();
    void Zmena();
    void Aktivace();
};

// A form whose description binds a click to a handler it does not have.
class BadForm : public TForm, public Ui::BadForm {
    Q_OBJECT

public:
    explicit BadForm(QWidget *parent = nullptr);

public slots:
    void Klik();
};
