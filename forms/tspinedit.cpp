// SPDX-License-Identifier: MIT
#include "tspinedit.h"

#include "beep.h"
#include "decimaltext.h"
#include "spineditaccessible.h"

#include <QAccessible>
#include <QAccessibleValueChangeEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

TSpinEdit::TSpinEdit(QWidget *parent)
    : TEdit(parent)
{
    m_up = makeButton(Qt::UpArrow, +1);
    m_up->setAccessibleName(tr("Zvýšit"));
    m_down = makeButton(Qt::DownArrow, -1);
    m_down->setAccessibleName(tr("Snížit"));
    m_repeat = new QTimer(this);
    m_repeat->setTimerType(Qt::PreciseTimer);
    connect(m_repeat, &QTimer::timeout, this, &TSpinEdit::repeatStep);
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(spinEditAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    updateInputMethodHints();
    writeText(QStringLiteral("0"));
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (QAccessible::isActive()) {
            QAccessibleValueChangeEvent event(this, value());
            QAccessible::updateAccessibility(&event);
        }
        emit changed();
    });
    placeButtons();
}

QToolButton *TSpinEdit::makeButton(Qt::ArrowType arrow, int direction)
{
    auto *button = new QToolButton(this);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    // The toolkit's own repeat runs on a coarse timer, whose first repeat may come a few per cent
    // early or late; the spin edit repeats on a precise one. pressed() comes on the press and
    // again when the held mouse comes back onto the button, released() when it leaves it or is
    // let go: each press is a step, and the repeat runs while the button is down.
    connect(button, &QAbstractButton::pressed, this, [this, button, direction] {
        if (!hasFocus())
            setFocus(Qt::MouseFocusReason);
        m_held = button;
        m_heldDirection = direction;
        m_repeat->start(repeatDelayMs);
        step(direction);
    });
    connect(button, &QAbstractButton::released, this, [this] {
        m_repeat->stop();
        m_held = nullptr;
    });
    return button;
}

void TSpinEdit::repeatStep()
{
    if (!m_held || !m_held->isDown()) {
        m_repeat->stop();
        return;
    }
    // After the first repeat the timer goes on at the interval, each time from when it was due.
    if (m_repeat->interval() != repeatIntervalMs)
        m_repeat->setInterval(repeatIntervalMs);
    step(m_heldDirection);
}

int TSpinEdit::minValue() const
{
    return m_minValue;
}

void TSpinEdit::setMinValue(int minValue)
{
    m_minValue = minValue;
    updateInputMethodHints();
}

void TSpinEdit::updateInputMethodHints()
{
    // A phone shows its digit pad for a field that cannot go below 0; a minus, which the digit
    // pad of some phones lacks, leaves the full keyboard on its numbers.
    const Qt::InputMethodHints hints = Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase
        | (m_minValue >= 0 ? Qt::ImhDigitsOnly : Qt::ImhPreferNumbers);
    setInputMethodHints(hints);
}

int TSpinEdit::maxValue() const
{
    return m_maxValue;
}

void TSpinEdit::setMaxValue(int maxValue)
{
    m_maxValue = maxValue;
}

int TSpinEdit::increment() const
{
    return m_increment;
}

void TSpinEdit::setIncrement(int increment)
{
    m_increment = increment;
}

int TSpinEdit::readValue(QStringView text, int fallback)
{
    return parseDecimal(text).value_or(fallback);
}

int TSpinEdit::value() const
{
    return readValue(text(), m_minValue);
}

void TSpinEdit::setValue(int value)
{
    writeValue(value);
}

void TSpinEdit::writeValue(qint64 value)
{
    const qint64 clamped = std::max<qint64>(m_minValue, std::min<qint64>(value, m_maxValue));
    const QString text = QString::number(clamped);
    // A stepped or clamped value keeps the line edit's caret, at its end.
    if (text != this->text())
        writeText(text);
}

void TSpinEdit::step(int direction)
{
    if (isReadOnly()) {
        beep();
        return;
    }
    writeValue(qint64(value()) + qint64(direction) * m_increment);
}

QAbstractButton *TSpinEdit::upButton() const
{
    return m_up;
}

QAbstractButton *TSpinEdit::downButton() const
{
    return m_down;
}

QString TSpinEdit::acceptedText(QStringView text) const
{
    const QString decimalPoint = locale().decimalPoint();
    QString accepted;
    for (qsizetype i = 0; i < text.size();) {
        if (!decimalPoint.isEmpty() && text.mid(i).startsWith(decimalPoint)) {
            accepted += decimalPoint;
            i += decimalPoint.size();
            continue;
        }
        const QChar c = text[i++];
        if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-')
            accepted += c;
    }
    return accepted;
}

void TSpinEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        step(+1);
        event->accept();
        return;
    case Qt::Key_Down:
        step(-1);
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        beep();
        event->accept();
        return;
    default:
        break;
    }
    // A read-only field inserts nothing, so its validator sees nothing; it refuses the same keys.
    if (isReadOnly() && insertsText(*event) && acceptedText(event->text()) != event->text()) {
        beep();
        event->accept();
        return;
    }
    TEdit::keyPressEvent(event);
}

void TSpinEdit::focusOutEvent(QFocusEvent *event)
{
    TEdit::focusOutEvent(event);
    // Leaving the window (for another program, a menu or a message box) is not leaving the field.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    const int current = value();
    if (current < m_minValue || current > m_maxValue)
        writeValue(current);
}

QSize TSpinEdit::sizeHint() const
{
    QSize hint = TEdit::sizeHint();
    hint.rwidth() += m_up->width();
    return hint;
}

void TSpinEdit::resizeEvent(QResizeEvent *event)
{
    TEdit::resizeEvent(event);
    placeButtons();
}

void TSpinEdit::changeEvent(QEvent *event)
{
    TEdit::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        placeButtons();
}

void TSpinEdit::placeButtons()
{
    // The two buttons stack inside the field's right edge, within its frame.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    const int inner = std::max(0, height() - 2 * frame);
    const int buttonWidth = std::clamp(inner * 3 / 4, 11, 17);
    const int left = width() - frame - buttonWidth;
    const int upHeight = inner / 2;
    m_up->setGeometry(left, frame, buttonWidth, upHeight);
    m_down->setGeometry(left, frame + upHeight, buttonWidth, inner - upHeight);
    setTextMargins(0, 0, buttonWidth, 0);
}
