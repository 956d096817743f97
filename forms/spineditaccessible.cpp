// SPDX-License-Identifier: MIT
#include "spineditaccessible.h"

#include "tspinedit.h"

#include <QAccessibleWidget>
#include <QFontMetrics>

namespace {

// The spin edit as assistive technology sees it: a spin button whose value is the read value,
// with the range and the step, and whose text is the field's, to read and edit as a line edit's.
class SpinEditAccessible : public QAccessibleWidget,
                           public QAccessibleValueInterface,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit SpinEditAccessible(TSpinEdit *spin)
        : QAccessibleWidget(spin, QAccessible::SpinBox)
    {
    }

    // The cast is unchecked: the constructor takes nothing but a TSpinEdit, so the widget held by
    // the base class is one.
    TSpinEdit *spin() const { return static_cast<TSpinEdit *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The result is a void pointer, so each case first casts to the base that is asked for.
        // Every base lies at its own address within the object, and a plain this would be read as
        // the wrong one.
        switch (type) {
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface *>(this);
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface *>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface *>(this);
        default:
            return QAccessibleWidget::interface_cast(type);
        }
    }

    QString text(QAccessible::Text kind) const override
    {
        // The value as text is what the field shows at the moment, while currentValue() gives the
        // number that value() reads.
        if (kind == QAccessible::Value)
            return spin()->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = spin()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    QVariant currentValue() const override { return spin()->value(); }
    // A variant that does not convert to an integer arrives as 0.
    void setCurrentValue(const QVariant &value) override { spin()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return spin()->maxValue(); }
    QVariant minimumValue() const override { return spin()->minValue(); }
    QVariant minimumStepSize() const override { return spin()->increment(); }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // Both offsets are already 0 here, so an unknown index or a field without a selection
        // reports an empty range.
        if (selectionIndex != 0 || !spin()->hasSelectedText())
            return;
        *startOffset = spin()->selectionStart();
        *endOffset = *startOffset + spin()->selectionLength();
    }
    int selectionCount() const override { return spin()->hasSelectedText() ? 1 : 0; }
    // A line edit holds one selection at most, so an added one replaces the one before it.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            spin()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // The field takes a start and a length, not an end: offsets 2 and 5 select 3 characters
        // from 2.
        if (selectionIndex == 0)
            spin()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return spin()->cursorPosition(); }
    void setCursorPosition(int position) override { spin()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        // The end offset is exclusive: 1 and 3 of "1234" give "23".
        return spin()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(spin()->text().size()); }

    // Measured from the caret, the one position whose place the field reports.
    QRect characterRect(int offset) const override
    {
        const QString text = spin()->text();
        if (offset < 0 || offset >= text.size())
            return {};
        const QFontMetrics metrics(spin()->font());
        const QRect caret = spin()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int cursor = spin()->cursorPosition();
        // The difference of the two text widths is the way from the caret to the character, so a
        // scrolled field needs no correction. With the caret at x 40 after three digits 7 pixels
        // wide, the character at offset 1 starts at 40 + 7 - 21 = 26.
        const int x = caret.center().x() + metrics.horizontalAdvance(text.left(offset))
            - metrics.horizontalAdvance(text.left(cursor));
        const QRect character(x, caret.top(), metrics.horizontalAdvance(text.at(offset)),
                              caret.height());
        return character.translated(spin()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return spin()->cursorPositionAt(spin()->mapFromGlobal(point));
    }
    // Moving the caret makes the field scroll to it; this also drops the selection.
    void scrollToSubstring(int, int endIndex) override { spin()->setCursorPosition(endIndex); }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        // An insertion as the user's own, through the field's filter.
        spin()->setSelection(startOffset, endOffset - startOffset);
        // insert() deletes the selected text first: "120" with 1 to 2 replaced by "5" becomes
        // "150". Equal offsets select nothing and only place the caret, which is how insertText()
        // works; deleteText() passes an empty text.
        spin()->insert(text);
    }
};

} // namespace

QAccessibleInterface *spinEditAccessible(const QString &className, QObject *object)
{
    // The toolkit asks with the name of the object's class and then of its base classes, so the
    // name is what makes the cast valid, for derived classes too.
    if (className == QLatin1String("TSpinEdit") && object && object->isWidgetType())
        return new SpinEditAccessible(static_cast<TSpinEdit *>(object));
    // A null result lets the toolkit go on to its other factories.
    return nullptr;
}
