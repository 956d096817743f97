// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

// Exact integer references for the combinatorial numbers, computed independently of the
// program's floating-point quotients. For k > n, (n-k)! counts as 1: V is n!, C is n!/k! rounded
// down.
namespace Reference {

inline std::int64_t factorial(int m)
{
    std::int64_t product = 1;
    for (int i = 2; i <= m; ++i)
        product *= i;
    return product;
}

inline std::int64_t fallingFactorial(int n, int k)
{
    std::int64_t product = 1;
    for (int i = 0; i < k; ++i)
        product *= n - i;
    return product;
}

inline std::int64_t binomial(int n, int k)
{
    std::int64_t row[11] = { 1 };
    for (int m = 1; m <= n; ++m)
        for (int j = m; j > 0; --j)
            row[j] += row[j - 1];
    return row[k];
}

inline std::string permutations(int n)
{
    return std::to_string(factorial(n));
}

inline std::string variations(int n, int k)
{
    return std::to_string(k <= n ? fallingFactorial(n, k) : factorial(n));
}

inline std::string combinations(int n, int k)
{
    return std::to_string(k <= n ? binomial(n, k) : factorial(n) / factorial(k));
}

} // namespace Reference
