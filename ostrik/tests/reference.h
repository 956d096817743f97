// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace Reference {

// n! reduced modulo 2^32 in 64-bit arithmetic, read as a signed 32-bit number. Past the point
// where Legendre's formula counts 32 factors of two in n!, the residue is 0 without multiplying.
inline std::int32_t factorial(std::int64_t n)
{
    std::int64_t twos = 0;
    for (std::int64_t power = 2; power <= n; power *= 2)
        twos += n / power;
    if (twos >= 32)
        return 0;
    std::uint64_t residue = 1;
    for (std::int64_t i = 2; i <= n; ++i)
        residue = (residue * std::uint64_t(i)) % (std::uint64_t(1) << 32);
    return std::int32_t(std::uint32_t(residue));
}

inline std::string factorialText(std::int64_t n)
{
    return std::to_string(factorial(n));
}

} // namespace Reference
