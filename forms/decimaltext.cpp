// SPDX-License-Identifier: MIT
#include "decimaltext.h"

#include <QtGlobal>

#include <limits>

// Reads the sign, gathers the digits into a 64-bit magnitude, then applies the sign and checks the
// range, so no step can overflow; leading zeros are accepted.
std::optional<int> parseDecimal(QStringView text)
{
    qsizetype position = 0;
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        position = 1;
    }
    if (position == text.size())
        return std::nullopt;
    // The magnitude is gathered in 64 bits and given up as soon as it passes 2^31.
    constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    qint64 magnitude = 0;
    for (; position < text.size(); ++position) {
        const char16_t c = text[position].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - u'0');
        if (magnitude > limit)
            return std::nullopt;
    }
    const qint64 value = negative ? -magnitude : magnitude;
    // The loop lets 2147483648 through because its negative fits in an int; without a minus it is
    // refused here.
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}
