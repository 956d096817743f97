// SPDX-License-Identifier: MIT
#include "tedit.h"

#include <QKeyEvent>
#include <QValidator>

#include <algorithm>

namespace {

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

// The text with the part inserted before cursor cut at its first line break and its tabs made
// blanks; cursor follows the cut. The text before the insertion holds no line break.
void keepOneLine(QString &text, int &cursor)
{
    const auto lineBreak = std::find_if(text.cbegin(), text.cbegin() + cursor, isLineBreak);
    if (lineBreak != text.cbegin() + cursor) {
        const int cut = int(lineBreak - text.cbegin());
        text.remove(cut, cursor - cut);
        cursor = cut;
    }
    text.replace(u'\t', u' ');
}

// Every insertion into the field (typed, pasted from either clipboard, dropped) passes through
// its validator with the cursor behind the inserted text, which is where the cut can be made.
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override
    {
        keepOneLine(input, position);
        return Acceptable;
    }
};

} // namespace

TEdit::TEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setValidator(new OneLineValidator(this));
}

void TEdit::setText(const QString &text)
{
    QLineEdit::setText(text);
    setCursorPosition(0);
}

bool TEdit::insertsText(const QKeyEvent &event)
{
    const QString text = event.text();
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return first.isPrint() || first.category() == QChar::Other_PrivateUse || first.isSurrogate();
}

bool TEdit::isAccelerator(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) && insertsText(event);
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    if (isAccelerator(*event)) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
