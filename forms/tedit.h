// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

// A one-line edit field as the desktop's own: an Alt combination is an accelerator key, never
// text, so it inserts nothing and is refused with the beep; and the text stays on one line,
// whatever is pasted or dropped into it: a pasted text is kept up to its first line break, and a
// tab in it becomes a blank.
class TEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TEdit(QWidget *parent = nullptr);

    // The text with the part inserted before cursor cut at its first line break and its tabs
    // made blanks; cursor follows the cut. The text before the insertion holds no line break.
    static void keepOneLine(QString &text, int &cursor);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
