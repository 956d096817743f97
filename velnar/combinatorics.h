// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

// The combinatorial numbers of n items taken k at a time, n and k each in 0..10, as decimal text.
// Outside 0..10 each function throws std::out_of_range.
namespace velnar {

// n!
std::string permutations(int n);
// n!/(n-k)!, or n! when k > n
std::string variations(int n, int k);
// n!/(k!(n-k)!), or the truncation of n!/k! when k > n
std::string combinations(int n, int k);

enum class Kind { Permutation, Variation, Combination };

struct Results {
    std::string permutations;
    std::string variations;
    std::string combinations;
};

// The text that goes to the result field for the chosen kind; none when no kind is chosen.
std::optional<std::string> selectResult(const Results &results, std::optional<Kind> chosen);

} // namespace velnar
