// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>
#include <QPointF>

#include <optional>

// A one-line edit field as the desktop's own: an Alt combination is an accelerator key, never
// text, so it inserts nothing and goes on to the window, which refuses it with the beep; the text
// stays on one line, whatever is pasted or dropped into it: a pasted text is kept up to its first
// line break, and a tab in it becomes a blank; and a text the program writes shows from its first
// character, caret at the start and nothing selected. What a kind of field takes (acceptedText)
// holds for every path text enters by: keys, input methods, paste, drop, undo, assistive
// technology; the refused characters are left out, with the beep.
class TEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TEdit(QWidget *parent = nullptr);

    // Hides QLineEdit::setText, which leaves the caret at the end and so, in a narrow field,
    // scrolls a long text to its tail.
    void setText(const QString &text);

    // Whether the key would insert its text into a line edit: the same test QLineEdit applies, so
    // that shortcuts (Ctrl+V, Ctrl+A) and control characters (Backspace, Escape) go through.
    static bool insertsText(const QKeyEvent &event);

    // An Alt combination that would type a character: an accelerator, not text. AltGr arrives
    // as Ctrl+Alt on Windows and types its character.
    static bool isAccelerator(const QKeyEvent &event);

protected:
    // The characters of an inserted text that the field takes, in order; all of them here.
    virtual QString acceptedText(QStringView text) const;
    // Writes the text as the program's, which is not filtered; the caret goes to its end.
    void writeText(const QString &text);

    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    class InsertionValidator;
    InsertionValidator *m_validator;
    // Where the field's last two presses were: a double click is the second of two near each
    // other in the field.
    std::optional<QPointF> m_lastPress;
    std::optional<QPointF> m_pressBefore;
};
