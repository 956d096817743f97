// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QRect>
#include <QWidget>

#include <exception>

// The base form: a top-level window laid out with absolute geometry from its stored description.
// The stored size is the outer size, frame included, and font heights are character heights in
// pixels; a child control may carry its own height in the dynamic property "FontHeight".
// Where the controls carry their own height, buildFontHeight is the height the form builds them
// in: the toolkit measures a line edit while it is constructed, before its own height is known,
// and a form that builds its controls in the height they will have spares it a second size.
// As on the desktop, an Alt combination that no control takes is refused with the beep, wherever
// the focus is, and the edit that has the focus when the form is first activated has its whole
// text selected, as after Tab.
class TForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QRect outerGeometry READ outerGeometry WRITE setOuterGeometry)
    Q_PROPERTY(int FontHeight READ fontHeight WRITE setFontHeight)
    Q_PROPERTY(int buildFontHeight READ buildFontHeight WRITE setBuildFontHeight)

public:
    // The frame assumed where the window system reports none: 4-pixel borders, a 19-pixel caption.
    static constexpr QMargins standardFrame { 4, 23, 4, 4 };

    explicit TForm(QWidget *parent = nullptr);

    QRect outerGeometry() const;
    void setOuterGeometry(const QRect &outer);

    int fontHeight() const;
    void setFontHeight(int height);

    int buildFontHeight() const;
    void setBuildFontHeight(int height);

    // Before a window is first shown, the platform may set it back to what the form says.
    void setVisible(bool visible) override;

    // Runs a handler's body. An exception it throws goes to the application object's handler
    // here, so that none unwinds through the toolkit.
    template <class Body>
    void handle(Body &&body) noexcept
    {
        try {
            body();
        } catch (...) {
            reportException(std::current_exception());
        }
    }

signals:
    // The form became the program's active window: first shown, or back from another of the
    // program's windows. Coming back from another program is not an activation of the form.
    void activated();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    static void reportException(const std::exception_ptr &exception) noexcept;
    void fitOuterGeometry();
    void chooseFont();
    void bindRadioGroups();
    void selectFirstFocus();

    QRect m_outer;
    int m_fontHeight = 0;
    int m_buildFontHeight = 0;
    bool m_ownFontPending = false;
    bool m_frameFitted = false;
    bool m_everActivated = false;
    bool m_leftForOwnWindow = false;
};
