// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

class QEvent;
class QWidget;

// The fonts of the forms, decided here alone. A form's text is in the form's FontHeight, and a
// control's in its own FontHeight where it stores one. While the application builds a form, the
// form is in its buildFontHeight (its controls' own height) where it states one, and that font is
// the application's as well: the toolkit measures each control as it is constructed, before uic
// gives it its own height, and so measures and draws with one face in one size, not two. The
// form takes its own height when it is polished, after its controls have theirs, and the
// desktop's font is the application's again once a form has been painted for the first time.
class FormFonts {
public:
    // A form is being built for as long as this lives.
    class Building {
    public:
        Building();
        ~Building();
        Building(const Building &) = delete;
        Building &operator=(const Building &) = delete;

    private:
        bool m_outer;
    };

    // Gives the form the font of its stored heights now, and says in ownHeightDue whether the form
    // has its own height still to take when it is polished; with no height stored, neither changes.
    static void chooseFormFont(QWidget &form, int fontHeight, int buildFontHeight,
                               bool &ownHeightDue);
    // The form is polished: its controls take their own heights, then the form its own if due.
    static void polished(QWidget &form, int fontHeight, bool ownHeightDue);
    // Every event the application delivers: the first paint of a form gives back the desktop's font.
    static void eventSeen(const QEvent &event);
};
