// SPDX-License-Identifier: MIT
#include "tform.h"

#include "tapplication.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QRadioButton>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// The font of a stored height, in the face that will be drawn: asking for a substitute directly
// spares the font database a fallback search for the family it does not have.
QFont withPixelHeight(QFont font, int height)
{
    font.setPixelSize(std::abs(height));
    const QStringList substitutes = QFont::substitutes(font.family());
    if (!substitutes.isEmpty())
        font.setFamilies(substitutes);
    return font;
}

// Only the checked button of an exclusive group is reached with Tab; the arrow keys move within.
void updateTabStops(const QList<QRadioButton *> &group)
{
    const bool anyChecked = std::any_of(group.begin(), group.end(),
                                        [](const QRadioButton *button) { return button->isChecked(); });
    for (QRadioButton *button : group) {
        const bool tabStop = !anyChecked || button->isChecked();
        button->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

} // namespace

TForm::TForm(QWidget *parent)
    : QWidget(parent)
{
}

void TForm::reportException(const std::exception_ptr &exception) noexcept
{
    if (TApplication *application = TApplication::instance())
        application->handleException(exception);
    else
        qCritical("TForm: an exception left a handler outside a TApplication");
}

QRect TForm::outerGeometry() const
{
    return m_outer;
}

void TForm::setOuterGeometry(const QRect &outer)
{
    m_outer = outer;
    m_frameFitted = false;
    // move() places the frame's corner; resize() sizes the client inside the frame.
    move(outer.topLeft());
    resize(outer.size().shrunkBy(standardFrame));
    fitOuterGeometry();
}

int TForm::fontHeight() const
{
    return m_fontHeight;
}

void TForm::setFontHeight(int height)
{
    m_fontHeight = height;
    chooseFont();
}

int TForm::controlFontHeight() const
{
    return m_controlFontHeight;
}

void TForm::setControlFontHeight(int height)
{
    m_controlFontHeight = height;
    chooseFont();
}

// While the application builds the form, the form's font is its controls' height where they
// have one: uic constructs each control in its parent's font before it sets the control's own.
// The form's own height follows when it is polished, after its controls have theirs.
void TForm::chooseFont()
{
    if (m_fontHeight == 0)
        return;
    TApplication *application = TApplication::instance();
    const bool building = application && application->isBuildingForm();
    const int height = building && m_controlFontHeight != 0 ? m_controlFontHeight : m_fontHeight;
    m_ownFontPending = height != m_fontHeight;
    setFont(withPixelHeight(font(), height));
    if (application)
        application->formFontChosen(QWidget::font());
}

QMargins TForm::windowFrame() const
{
    const QRect outer = frameGeometry();
    const QRect client = geometry();
    return { client.left() - outer.left(), client.top() - outer.top(),
             outer.right() - client.right(), outer.bottom() - client.bottom() };
}

void TForm::fitOuterGeometry()
{
    // The window manager draws the frame only once the window is mapped, so the client is sized
    // for a standard frame first and refitted to the real one as soon as it is known.
    if (m_frameFitted || !m_outer.isValid() || !isWindow() || !isVisible())
        return;
    const QMargins frame = windowFrame();
    if (frame.isNull())
        return;
    m_frameFitted = true;
    resize(m_outer.size().shrunkBy(frame));
    move(m_outer.topLeft());
}

void TForm::applyControlFonts()
{
    const auto controls = findChildren<QWidget *>();
    for (QWidget *control : controls) {
        const QVariant height = control->property("FontHeight");
        if (height.isValid())
            control->setFont(withPixelHeight(control->font(), height.toInt()));
    }
}

void TForm::bindRadioGroups()
{
    const auto parents = findChildren<QWidget *>() << this;
    for (QWidget *parent : parents) {
        QList<QRadioButton *> group;
        for (QRadioButton *button : parent->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly)) {
            if (button->autoExclusive())
                group << button;
        }
        if (group.isEmpty())
            continue;
        for (QRadioButton *button : group)
            connect(button, &QRadioButton::toggled, this, [group] { updateTabStops(group); });
        updateTabStops(group);
    }
}

bool TForm::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
        applyControlFonts();
        if (std::exchange(m_ownFontPending, false))
            setFont(withPixelHeight(font(), m_fontHeight));
        bindRadioGroups();
        break;
    case QEvent::Show:
        // A form is a window of its stored size. A platform that shows every new window full
        // screen (a web page's) gets it back to that size.
        if (isWindow() && windowState().testFlag(Qt::WindowFullScreen))
            setWindowState(windowState() & ~Qt::WindowFullScreen);
        fitOuterGeometry();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        fitOuterGeometry();
        break;
    case QEvent::WindowDeactivate:
        m_leftForOwnWindow = QApplication::activeWindow() != nullptr;
        break;
    case QEvent::WindowActivate:
        if (!m_everActivated || m_leftForOwnWindow) {
            m_everActivated = true;
            m_leftForOwnWindow = false;
            const bool handled = QWidget::event(event);
            emit activated();
            return handled;
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}
