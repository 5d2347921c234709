#pragma once

#include <cstdint>

namespace vornel {

// An exact 64-bit rational nom/den, used for angles (radians) and buff timers (seconds).
// A default-constructed factor is 0/0: "no value given"; it compares equal to zero.
struct VFactor {
  int64_t nom = 0;
  int64_t den = 0;

  static const VFactor zero;
  static const VFactor one;
  static const VFactor pi;
  static const VFactor twoPi;
  static const VFactor MaxValue;

  constexpr VFactor() = default;
  constexpr VFactor(int64_t n, int64_t d) : nom(n), den(d) {}

  // Halves nom and den while both are even (only when nom != 0), then divides both by 10
  // (truncating) while both exceed 10000 in magnitude. Keeps products small at some precision.
  void strip();
  VFactor stripped() const {
    VFactor f = *this;
    f.strip();
    return f;
  }

  // nom / den truncated toward zero; den == 0 throws std::domain_error.
  int64_t integer() const;
  // nom / den rounded to nearest, ties away from zero; den == 0 throws std::domain_error.
  int64_t roundInt() const;
  // nom / den in double precision, then narrowed to float.
  float single() const;

  bool IsZero() const { return nom == 0; }
  bool IsPositive() const { return nom != 0 && ((nom > 0) == (den > 0)); }
  bool IsNegative() const { return nom != 0 && ((nom > 0) != (den > 0)); }

  // Compare stripped copies by cross products (exact, no overflow).
  friend bool operator<(const VFactor& a, const VFactor& b);
  friend bool operator>(const VFactor& a, const VFactor& b) { return b < a; }
  friend bool operator<=(const VFactor& a, const VFactor& b) { return !(b < a); }
  friend bool operator>=(const VFactor& a, const VFactor& b) { return !(a < b); }
  friend bool operator==(const VFactor& a, const VFactor& b);
  friend bool operator!=(const VFactor& a, const VFactor& b) { return !(a == b); }

  // Sums over the common denominator, stripped. 64-bit products wrap if they overflow.
  friend VFactor operator+(const VFactor& a, const VFactor& b);
  friend VFactor operator-(const VFactor& a, const VFactor& b);
  VFactor& operator+=(const VFactor& o) { return *this = *this + o; }
  VFactor& operator-=(const VFactor& o) { return *this = *this - o; }

 private:
  static constexpr int64_t mask_ = INT64_MAX;
  static constexpr int64_t upper_ = 16777215;
};

inline constexpr VFactor VFactor::zero{0, 1};
inline constexpr VFactor VFactor::one{1, 1};
inline constexpr VFactor VFactor::pi{31416, 10000};
inline constexpr VFactor VFactor::twoPi{62832, 10000};
inline constexpr VFactor VFactor::MaxValue{16777215, 1};

}  // namespace vornel
