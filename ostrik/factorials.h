// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// n! as decimal text, computed five ways that each stand on their own. Every way gives 1 for
// n <= 0 and otherwise n! wrapped to 32 bits, which can be negative, for every 32-bit n.
namespace ostrik {

// Counting up: f = f * i for i = 1, 2, ..., n.
std::string factorialCountingUp(int n);
// Counting down: f = f * i for i = n, n - 1, ..., 1.
std::string factorialCountingDown(int n);
// A pre-tested loop: while i <= n.
std::string factorialPreTested(int n);
// A post-tested loop: repeat until i > n; its body runs at least once.
std::string factorialPostTested(int n);
// Recursion: n! = n * (n - 1)!.
std::string factorialRecursive(int n);

} // namespace ostrik
