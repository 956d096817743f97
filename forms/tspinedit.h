// SPDX-License-Identifier: MIT
#pragma once

#include "tedit.h"

#include <QtGlobal>

class QAbstractButton;
class QTimer;
class QToolButton;

// An integer edit with up and down buttons. Its text is whatever the user typed: reading Value
// parses it (anything that is not a 32-bit decimal integer reads as MinValue) and never clamps;
// writing Value clamps. The range is enforced only when a value is written or the field is left.
class TSpinEdit : public TEdit {
    Q_OBJECT
    Q_PROPERTY(int MinValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int MaxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int Increment READ increment WRITE setIncrement)
    Q_PROPERTY(int Value READ value WRITE setValue NOTIFY changed USER true)

public:
    static constexpr int repeatDelayMs = 400;
    static constexpr int repeatIntervalMs = 100;

    explicit TSpinEdit(QWidget *parent = nullptr);

    int minValue() const;
    void setMinValue(int minValue);
    int maxValue() const;
    void setMaxValue(int maxValue);
    int increment() const;
    void setIncrement(int increment);

    int value() const;
    void setValue(int value);

    QAbstractButton *upButton() const;
    QAbstractButton *downButton() const;

    // The read rule on its own: an optional sign and decimal digits that fit in 32 bits give
    // their value; any other text gives fallback.
    static int readValue(QStringView text, int fallback);

    QSize sizeHint() const override;

signals:
    // The text changed: typed, stepped, or clamped on leaving the field.
    void changed();

protected:
    QString acceptedText(QStringView text) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QToolButton *makeButton(Qt::ArrowType arrow, int direction);
    void repeatStep();
    void step(int direction);
    void writeValue(qint64 value);
    void updateInputMethodHints();
    void placeButtons();

    int m_minValue = 0;
    int m_maxValue = 99;
    int m_increment = 1;
    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
    QTimer *m_repeat = nullptr;
    QToolButton *m_held = nullptr;
    int m_heldDirection = 0;
};
