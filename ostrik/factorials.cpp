// SPDX-License-Identifier: MIT
#include "factorials.h"

#include <cstdint>

// Every product wraps in 32 bits: it is formed unsigned, where wrapping is defined, and read back
// as signed. Once an accumulator is 0 it stays 0, so each loop stops there: from 34 factors on
// the product holds at least 32 factors of two, which bounds every loop to 34 passes whatever n
// is, INT_MAX included, where the counters of the pre- and post-tested loops could never pass n.
namespace ostrik {
namespace {

    std::int32_t times(std::int32_t a, std::int32_t b)
    {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a)
                                          * static_cast<std::uint32_t>(b));
    }

    // 1 for m < 1, and m! wrapped to 32 bits otherwise. From m = 34 on, m! has at least 32 factors
    // of two, so its 32-bit value is 0: answering that at once keeps the depth at 34 or less.
    std::int32_t RekurzivniFaktorial(std::int32_t m)
    {
        constexpr std::int32_t firstZero = 34;
        if (m < 1)
            return 1;
        if (m >= firstZero)
            return 0;
        return times(m, RekurzivniFaktorial(m - 1));
    }

} // namespace

std::string factorialCountingUp(int n)
{
    std::int32_t f = 1;
    for (std::int32_t i = 1; i <= n; ++i) {
        f = times(f, i);
        if (f == 0)
            break;
    }
    return std::to_string(f);
}

std::string factorialCountingDown(int n)
{
    std::int32_t f = 1;
    for (std::int32_t i = n; i >= 1; --i) {
        f = times(f, i);
        if (f == 0)
            break;
    }
    return std::to_string(f);
}

std::string factorialPreTested(int n)
{
    std::int32_t f = 1;
    std::int32_t i = 1;
    while (i <= n) {
        f = times(f, i);
        if (f == 0)
            break;
        i = i + 1;
    }
    return std::to_string(f);
}

std::string factorialPostTested(int n)
{
    std::int32_t f = 1;
    std::int32_t i = 1;
    do {
        f = times(f, i);
        if (f == 0)
            break;
        i = i + 1;
    } while (!(i > n));
    return std::to_string(f);
}

std::string factorialRecursive(int n)
{
    return std::to_string(RekurzivniFaktorial(n));
}

} // namespace ostrik
