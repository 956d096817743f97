// SPDX-License-Identifier: MIT
#include "formfonts.h"

#include <QApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

#include <cstdlib>
#include <optional>
#include <utility>

namespace {

// One application per process, so one state of its fonts.
bool building = false;
std::optional<QFont> desktopFont;
bool restoreQueued = false;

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

void restoreDesktopFont()
{
    restoreQueued = false;
    if (desktopFont)
        QApplication::setFont(*std::exchange(desktopFont, std::nullopt));
}

} // namespace

FormFonts::Building::Building()
    : m_outer(std::exchange(building, true))
{
}

FormFonts::Building::~Building()
{
    building = m_outer;
}

void FormFonts::chooseFormFont(QWidget &form, int fontHeight, int buildFontHeight,
                               bool &ownHeightDue)
{
    if (fontHeight == 0)
        return;
    const int height = building && buildFontHeight != 0 ? buildFontHeight : fontHeight;
    ownHeightDue = height != fontHeight;
    form.setFont(withPixelHeight(form.font(), height));
    if (building) {
        if (!desktopFont)
            desktopFont = QApplication::font();
        QApplication::setFont(form.font());
    }
}

void FormFonts::polished(QWidget &form, int fontHeight, bool ownHeightDue)
{
    const auto controls = form.findChildren<QWidget *>();
    for (QWidget *control : controls) {
        const QVariant height = control->property("FontHeight");
        if (height.isValid())
            control->setFont(withPixelHeight(control->font(), height.toInt()));
    }
    if (ownHeightDue)
        form.setFont(withPixelHeight(form.font(), fontHeight));
}

void FormFonts::eventSeen(const QEvent &event)
{
    if (desktopFont && event.type() == QEvent::Paint && !restoreQueued) {
        restoreQueued = true;
        QMetaObject::invokeMethod(QCoreApplication::instance(), &restoreDesktopFont,
                                  Qt::QueuedConnection);
    }
}
