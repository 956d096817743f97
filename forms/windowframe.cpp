// SPDX-License-Identifier: MIT
#include "windowframe.h"

#include "windowframe_native.h"

#include <QWidget>

namespace WindowFrame {

QMargins margins(const QWidget *window)
{
    // Native margins win even when all are zero; only an absent value falls through to Qt's
    // geometry.
    if (const std::optional<QMargins> native = nativeMargins(window))
        return *native;
    const QRect outer = window->frameGeometry();
    const QRect client = window->geometry();
    // QRect's inclusive edges cancel out: outer right 107 and client right 103 give 4.
    return { client.left() - outer.left(), client.top() - outer.top(),
             outer.right() - client.right(), outer.bottom() - client.bottom() };
}

QRect outerGeometry(const QWidget *window)
{
    return nativeOuterGeometry(window).value_or(window->frameGeometry());
}

} // namespace WindowFrame
