// SPDX-License-Identifier: MIT
#include "windowframe_native.h"

namespace WindowFrame {

// An empty optional, unlike null margins, makes margins() work the frame out from Qt's geometry.
std::optional<QMargins> nativeMargins(const QWidget *)
{
    return std::nullopt;
}

std::optional<QRect> nativeOuterGeometry(const QWidget *)
{
    return std::nullopt;
}

} // namespace WindowFrame
