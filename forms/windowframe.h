// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// A top-level window's frame and outer rectangle as the window system itself counts them. On
// Windows that is the frame of the window's style, its resize borders included: Qt's
// frameGeometry() leaves those borders out there, as Windows 10 draws them invisible, while a
// window's stored size, like the size Windows reports for it, holds them. Elsewhere it is the
// window manager's frame as Qt knows it.
namespace WindowFrame {

// The frame around the client area; null while the window system has told nothing of it.
QMargins margins(const QWidget *window);

// The outer rectangle, frame included.
QRect outerGeometry(const QWidget *window);

} // namespace WindowFrame
