// SPDX-License-Identifier: MIT
#include "windowframe_native.h"

#include <QWidget>
#include <QWindow>

// The page draws a window's frame itself, and it says at once what that frame is; Qt's frame
// geometry keeps the frame it measured first, even after the window has lost it.
namespace WindowFrame {

std::optional<QMargins> nativeMargins(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    if (!handle || !handle->handle())
        return std::nullopt;
    return handle->frameMargins();
}

std::optional<QRect> nativeOuterGeometry(const QWidget *window)
{
    const std::optional<QMargins> margins = nativeMargins(window);
    if (!margins)
        return std::nullopt;
    return window->geometry().marginsAdded(*margins);
}

} // namespace WindowFrame
