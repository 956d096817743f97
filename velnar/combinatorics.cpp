// SPDX-License-Identifier: MIT
#include "combinatorics.h"

#include <cstdint>
#include <stdexcept>

namespace velnar {
namespace {

    // m! for m >= 2, and 1 for every m below 2, negative ones included. The product wraps in 32
    // bits: it is formed unsigned, where wrapping is defined, and read back as signed.
    std::int32_t Faktorial(std::int32_t m)
    {
        if (m < 2)
            return 1;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(m)
                                          * static_cast<std::uint32_t>(Faktorial(m - 1)));
    }

    void checkRange(int n, int k)
    {
        constexpr int largest = 10;
        if (n < 0 || n > largest || k < 0 || k > largest)
            throw std::out_of_range("n and k must lie in 0..10, got n = " + std::to_string(n)
                                    + ", k = " + std::to_string(k));
    }

    // A quotient truncated toward zero, which is what converting it to an integer does.
    std::string truncatedText(long double quotient)
    {
        return std::to_string(static_cast<std::int32_t>(quotient));
    }

} // namespace

std::string permutations(int n)
{
    checkRange(n, 0);
    return std::to_string(Faktorial(n));
}

std::string variations(int n, int k)
{
    checkRange(n, k);
    return truncatedText(static_cast<long double>(Faktorial(n)) / Faktorial(n - k));
}

std::string combinations(int n, int k)
{
    checkRange(n, k);
    const long double byK = static_cast<long double>(Faktorial(n)) / Faktorial(k);
    return truncatedText(byK / Faktorial(n - k));
}

std::optional<std::string> selectResult(const Results &results, std::optional<Kind> chosen)
{
    if (!chosen)
        return std::nullopt;
    switch (*chosen) {
    case Kind::Permutation:
        return results.permutations;
    case Kind::Variation:
        return results.variations;
    case Kind::Combination:
        return results.combinations;
    }
    return std::nullopt;
}

} // namespace velnar
