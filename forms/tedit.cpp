// SPDX-License-Identifier: MIT
#include "tedit.h"

#include "beep.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QStyleHints>
#include <QValidator>

#include <algorithm>
#include <utility>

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

} // namespace

// Every change of the field's text passes through its validator: typed, committed by an input
// method, pasted from either clipboard, dropped, undone, written by an assistive technology or
// by the program. The part that was inserted is what differs from the text the field showed
// before, whatever the path; it keeps one line, and the characters the field refuses are taken
// out of it, with the beep. A change that inserts nothing the field takes is refused whole, so
// that the field keeps its text, selection and undo history as for a refused key.
class TEdit::InsertionValidator : public QValidator {
public:
    explicit InsertionValidator(TEdit *edit)
        : QValidator(edit)
        , m_edit(edit)
    {
    }

    // The text the field shows, against which the next change is measured.
    QString shown;

    State validate(QString &input, int &position) const override
    {
        keepOneLine(input, position);
        const qsizetype common = std::min(input.size(), shown.size());
        qsizetype prefix = 0;
        while (prefix < common && input[prefix] == shown[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < common - prefix
               && input[input.size() - 1 - suffix] == shown[shown.size() - 1 - suffix])
            ++suffix;
        const qsizetype end = input.size() - suffix;
        const QString inserted = input.mid(prefix, end - prefix);
        const QString accepted = m_edit->acceptedText(inserted);
        if (accepted.size() != inserted.size()) {
            beep();
            if (accepted.isEmpty())
                return Invalid;
            input.replace(prefix, end - prefix, accepted);
            if (position >= end)
                position -= int(inserted.size() - accepted.size());
            else if (position > prefix)
                position = int(prefix + accepted.size());
        }
        return Acceptable;
    }

private:
    TEdit *m_edit;
};

TEdit::TEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_validator(new InsertionValidator(this))
{
    setValidator(m_validator);
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_validator->shown = text; });
}

void TEdit::setText(const QString &text)
{
    writeText(text);
    setCursorPosition(0);
}

void TEdit::writeText(const QString &text)
{
    // What the program writes is not an insertion: nothing of it is refused.
    m_validator->shown = text;
    QLineEdit::setText(text);
}

QString TEdit::acceptedText(QStringView text) const
{
    return text.toString();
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

void TEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // The commit passes the validator as any insertion does. A preedit is shown in the field
    // only while the field would take it, so that a refused composition leaves nothing behind.
    const QString preedit = event->preeditString();
    if (acceptedText(preedit) == preedit) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QList<QInputMethodEvent::Attribute> attributes;
    for (const QInputMethodEvent::Attribute &attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Selection)
            attributes << attribute;
    }
    QInputMethodEvent hidden(QString(), attributes);
    hidden.setCommitString(event->commitString(), event->replacementStart(),
                           event->replacementLength());
    QLineEdit::inputMethodEvent(&hidden);
    event->setAccepted(hidden.isAccepted());
}

void TEdit::mousePressEvent(QMouseEvent *event)
{
    m_pressBefore = std::exchange(m_lastPress, event->position());
    QLineEdit::mousePressEvent(event);
}

void TEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The toolkit takes a quick second press for a double click wherever it is, unless a move
    // came between the two that went far enough, and on a page Qt 6.8 sends no move between
    // two taps of a finger: a tap on a button and a quick one into the field would select the
    // field's word, and the next key would replace it. A double click here is two presses in
    // this field, near each other; any other second press only places the caret, as it has.
    const QStyleHints *hints = QGuiApplication::styleHints();
    const int distance = event->pointingDevice()
            && event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen
        ? hints->touchDoubleTapDistance()
        : hints->mouseDoubleClickDistance();
    const QPointF offset = m_pressBefore ? event->position() - *m_pressBefore : QPointF();
    if (!m_pressBefore || qAbs(offset.x()) > distance || qAbs(offset.y()) > distance) {
        event->accept();
        return;
    }
    QLineEdit::mouseDoubleClickEvent(event);
}
