// SPDX-License-Identifier: MIT
#pragma once

#include <QStringView>

#include <optional>

// The value of a decimal integer written as an optional sign and ASCII digits, when it fits in
// 32 bits; nothing for any other text (empty, a lone sign, blanks, a separator, too large).
std::optional<int> parseDecimal(QStringView text);
