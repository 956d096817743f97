// SPDX-License-Identifier: MIT
#include "tedit.h"

#include "beep.h"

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

// Every insertion into the field (typed, pasted from either clipboard, dropped) passes through
// its validator with the cursor behind the inserted text, which is where the cut can be made.
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override
    {
        TEdit::keepOneLine(input, position);
        return Acceptable;
    }
};

} // namespace

TEdit::TEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setValidator(new OneLineValidator(this));
}

void TEdit::keepOneLine(QString &text, int &cursor)
{
    const auto lineBreak = std::find_if(text.cbegin(), text.cbegin() + cursor, isLineBreak);
    if (lineBreak != text.cbegin() + cursor) {
        const int cut = int(lineBreak - text.cbegin());
        text.remove(cut, cursor - cut);
        cursor = cut;
    }
    text.replace(u'\t', u' ');
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    // AltGr arrives as Ctrl+Alt on Windows and types its character; Alt alone is an accelerator.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier)
        && !event->text().isEmpty() && event->text().front().isPrint()) {
        beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
