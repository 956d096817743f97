// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QRect>

#include <optional>

class QWidget;

// What the window system reports itself of a window's frame, where the build has a way to ask it
// (one source file per platform); nothing where Qt's own frame geometry is the window system's.
namespace WindowFrame {

std::optional<QMargins> nativeMargins(const QWidget *window);
std::optional<QRect> nativeOuterGeometry(const QWidget *window);

} // namespace WindowFrame
