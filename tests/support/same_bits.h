#pragma once
// Bit-for-bit comparison of result arrays: a fast path must give the very same bits as the plain form,
// signed zeros included. A NaN matches any NaN: which operand's NaN (sign and payload) an operation
// passes on is open in IEEE 754, and a compiler may swap the operands of + and x, so not even the plain
// form fixes them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <span>
#include <sstream>

namespace deriza {

template <typename T>
::testing::AssertionResult SameBits(std::span<const T> fast, std::span<const T> plain) {
  if (fast.size() != plain.size()) return ::testing::AssertionFailure() << "sizes differ";
  for (size_t i = 0; i < fast.size(); ++i) {
    if (std::memcmp(&fast[i], &plain[i], sizeof(T)) != 0 && !(std::isnan(fast[i]) && std::isnan(plain[i]))) {
      std::ostringstream text;
      text.precision(17);
      text << "cell " << i << ": " << fast[i] << " against " << plain[i];
      return ::testing::AssertionFailure() << text.str();
    }
  }
  return ::testing::AssertionSuccess();
}

template <typename A>
::testing::AssertionResult SameBits(const A& fast, const A& plain) {
  return SameBits(std::span<const typename A::value_type>(fast),
                  std::span<const typename A::value_type>(plain));
}

}  // namespace deriza
