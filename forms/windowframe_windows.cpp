// SPDX-License-Identifier: MIT
#include "windowframe_native.h"

#include <QGuiApplication>
#include <QWidget>

#include <windows.h>

namespace WindowFrame {

namespace {

// The window's own handle on the windows platform; none on another (offscreen, say), whose
// window ids are not Windows' windows.
HWND handle(const QWidget *window)
{
    if (QGuiApplication::platformName() != QLatin1String("windows")
        || !window->testAttribute(Qt::WA_WState_Created))
        return nullptr;
    return reinterpret_cast<HWND>(window->winId());
}

// Windows counts in physical pixels, the toolkit in device-independent ones.
int logical(const QWidget *window, int pixels)
{
    return qRound(pixels / window->devicePixelRatioF());
}

} // namespace

std::optional<QMargins> nativeMargins(const QWidget *window)
{
    const HWND hwnd = handle(window);
    if (!hwnd)
        return std::nullopt;
    // The frame Windows gives a client rectangle of this style at this window's resolution.
    RECT frame { 0, 0, 0, 0 };
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    if (!AdjustWindowRectExForDpi(&frame, style, GetMenu(hwnd) != nullptr, exStyle,
                                  GetDpiForWindow(hwnd)))
        return std::nullopt;
    return QMargins(logical(window, -frame.left), logical(window, -frame.top),
                    logical(window, frame.right), logical(window, frame.bottom));
}

std::optional<QRect> nativeOuterGeometry(const QWidget *window)
{
    const HWND hwnd = handle(window);
    RECT outer;
    if (!hwnd || !GetWindowRect(hwnd, &outer))
        return std::nullopt;
    return QRect(QPoint(logical(window, outer.left), logical(window, outer.top)),
                 QPoint(logical(window, outer.right) - 1, logical(window, outer.bottom) - 1));
}

} // namespace WindowFrame
