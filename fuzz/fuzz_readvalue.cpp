// SPDX-License-Identifier: MIT
// The spin edit's text reader against a reference reader written another way: the digits are
// counted after the leading zeros, and only a short enough run is converted, through long long,
// with the 32-bit range checked explicitly.
#include "decimaltext.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

std::optional<int> referenceRead(const QString &text)
{
    qsizetype start = 0;
    if (text.startsWith(u'+') || text.startsWith(u'-'))
        start = 1;
    if (start == text.size())
        return std::nullopt;
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
    }
    qsizetype first = start;
    while (first < text.size() - 1 && text[first] == u'0')
        ++first;
    if (text.size() - first > 10)
        return std::nullopt;
    long long value = std::stoll(text.mid(first).toStdString());
    if (text.startsWith(u'-'))
        value = -value;
    if (value < -2147483648LL || value > 2147483647LL)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (parseDecimal(text) != referenceRead(text))
        std::abort();
    return 0;
}
