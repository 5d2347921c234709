#pragma once

#include <concepts>
#include <type_traits>

namespace vornel {

// Two's-complement wrapping arithmetic on int32_t / int64_t. The fixed-point types must give
// the same bits on every machine even when a value overflows, and signed overflow is undefined
// in C++.
template <std::signed_integral T>
constexpr T WrapAdd(T a, T b) {
  using U = std::make_unsigned_t<T>;
  return static_cast<T>(static_cast<U>(a) + static_cast<U>(b));
}
template <std::signed_integral T>
constexpr T WrapSub(T a, T b) {
  using U = std::make_unsigned_t<T>;
  return static_cast<T>(static_cast<U>(a) - static_cast<U>(b));
}
template <std::signed_integral T>
constexpr T WrapMul(T a, T b) {
  using U = std::make_unsigned_t<T>;
  return static_cast<T>(static_cast<U>(a) * static_cast<U>(b));
}

}  // namespace vornel
