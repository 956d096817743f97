// SPDX-License-Identifier: MIT
#pragma once

#include <QRadioButton>

// A radio button that takes a click anywhere in its rectangle, not only on its circle and caption.
class TRadioButton : public QRadioButton {
    Q_OBJECT

public:
    explicit TRadioButton(QWidget *parent = nullptr);

protected:
    bool hitButton(const QPoint &position) const override;
};
