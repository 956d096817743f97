// SPDX-License-Identifier: MIT
#include "tform.h"

#include "beep.h"
#include "formfonts.h"
#include "platformwindow.h"
#include "tapplication.h"
#include "tedit.h"
#include "windowframe.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <utility>

namespace {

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
    // move() places the frame's corner; resize() sizes the client inside a standard frame until
    // the real one is known. A shown window may hear of the move before resize() (a page's
    // does, at once), so the frame is fitted after both.
    m_frameFitted = true;
    move(outer.topLeft());
    resize(outer.size().shrunkBy(standardFrame));
    m_frameFitted = false;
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

int TForm::buildFontHeight() const
{
    return m_buildFontHeight;
}

void TForm::setBuildFontHeight(int height)
{
    m_buildFontHeight = height;
    chooseFont();
}

void TForm::chooseFont()
{
    FormFonts::chooseFormFont(*this, m_fontHeight, m_buildFontHeight, m_ownFontPending);
}

void TForm::fitOuterGeometry()
{
    // The window manager draws the frame only once the window is mapped, so the client is sized
    // for a standard frame first and refitted to the real one as soon as it is known.
    if (m_frameFitted || !m_outer.isValid() || !isWindow() || !isVisible())
        return;
    const QMargins frame = WindowFrame::margins(this);
    if (frame.isNull())
        return;
    m_frameFitted = true;
    resize(m_outer.size().shrunkBy(frame));
    // move() places the corner of the frame Qt knows, which may lie inside the window system's.
    const QPoint qtFrame = geometry().topLeft() - frameGeometry().topLeft();
    move(m_outer.topLeft() + QPoint(frame.left(), frame.top()) - qtFrame);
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

void TForm::setVisible(bool visible)
{
    if (visible && isWindow() && !isVisible())
        PlatformWindow::showing(this);
    QWidget::setVisible(visible);
    // A window system may tell the frame only once the window is on the screen, after the
    // show event and with no event to follow.
    if (visible)
        fitOuterGeometry();
}

bool TForm::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
        FormFonts::polished(*this, m_fontHeight, std::exchange(m_ownFontPending, false));
        bindRadioGroups();
        break;
    case QEvent::Show:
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
        if (!m_everActivated)
            selectFirstFocus();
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

// The toolkit gives the focus control of a window being activated the focus right after the
// activation event, for a reason (the window's activation) on which an edit keeps its caret.
// Only that focus is watched: the watch ends once the activation has been handled.
void TForm::selectFirstFocus()
{
    const QMetaObject::Connection watch = connect(
        qApp, &QApplication::focusChanged, this,
        [this](QWidget *, QWidget *now) {
            if (auto *edit = qobject_cast<QLineEdit *>(now); edit && edit->window() == this)
                edit->selectAll();
        },
        Qt::SingleShotConnection);
    QMetaObject::invokeMethod(this, [watch] { disconnect(watch); }, Qt::QueuedConnection);
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    if (TEdit::isAccelerator(*event)) {
        beep();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
