// The dynamically typed number that every playback variable of the window holds.
#pragma once

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace player {

// A value of exactly one of four kinds; the kind travels with the value through
// assignment and copy. Empty acts as the 16-bit integer 0 in all arithmetic and
// comparison, but a copy of an empty value stays empty.
class Variant {
 public:
  enum class Kind : std::uint8_t { Empty, Integer, Long, Single };  // Integer 16-bit, Long 32-bit

  constexpr Variant() = default;
  static constexpr Variant Integer(std::int16_t v) { return Variant(Kind::Integer, v); }
  static constexpr Variant Long(std::int32_t v) { return Variant(Kind::Long, v); }
  static constexpr Variant Single(float v) {
    Variant r;
    r.kind_ = Kind::Single;
    r.single_ = v;
    return r;
  }

  constexpr Kind kind() const { return kind_; }
  constexpr bool IsEmpty() const { return kind_ == Kind::Empty; }

  // The numeric value; exact for every kind, since doubles hold all of them.
  constexpr double Value() const { return kind_ == Kind::Single ? double{single_} : double(whole_); }

  // Conversion to a 32-bit integer, for indexing. Whole values keep their value;
  // the window only ever converts 16-bit results in 0 … 53.
  std::int32_t ToLong() const { return kind_ == Kind::Single ? RoundedWhole(single_) : whole_; }

  friend constexpr Variant operator+(const Variant& a, const Variant& b) { return Arith(a, b, '+'); }
  friend constexpr Variant operator-(const Variant& a, const Variant& b) { return Arith(a, b, '-'); }
  friend constexpr Variant operator*(const Variant& a, const Variant& b) { return Arith(a, b, '*'); }
  friend constexpr Variant operator-(const Variant& a) { return Arith(Integer(0), a, '-'); }

  // Remainder a − b × q, q the whole part of a ÷ b, so it takes the dividend's sign.
  // Operands are whole numbers first (a float rounds half to even); the result is
  // a 16-bit integer when both are, a 32-bit one otherwise.
  friend Variant Mod(const Variant& a, const Variant& b) {
    const std::int64_t dividend = a.WholeForMod();
    const std::int64_t divisor = b.WholeForMod();
    if (divisor == 0) throw std::domain_error("division by zero");
    const std::int64_t r = dividend % divisor;
    const bool narrow = a.Rank() <= 1 && b.Rank() <= 1;
    return narrow ? Integer(static_cast<std::int16_t>(r)) : Long(static_cast<std::int32_t>(r));
  }

  // Comparisons are by value, whatever the kinds on either side.
  friend constexpr bool operator==(const Variant& a, const Variant& b) { return a.Value() == b.Value(); }
  friend constexpr bool operator!=(const Variant& a, const Variant& b) { return !(a == b); }
  friend constexpr bool operator<(const Variant& a, const Variant& b) { return a.Value() < b.Value(); }
  friend constexpr bool operator>(const Variant& a, const Variant& b) { return a.Value() > b.Value(); }
  friend constexpr bool operator<=(const Variant& a, const Variant& b) { return a.Value() <= b.Value(); }
  friend constexpr bool operator>=(const Variant& a, const Variant& b) { return a.Value() >= b.Value(); }

  // Same kind and same value: what an assignment or a copy must preserve.
  constexpr bool Identical(const Variant& o) const { return kind_ == o.kind_ && Value() == o.Value(); }

 private:
  constexpr Variant(Kind kind, std::int32_t whole) : kind_(kind), whole_(whole) {}

  // Empty ranks with the 16-bit integer it stands for.
  constexpr int Rank() const {
    switch (kind_) {
      case Kind::Empty:
      case Kind::Integer: return 1;
      case Kind::Long: return 2;
      case Kind::Single: return 3;
    }
    return 1;
  }

  std::int64_t WholeForMod() const { return kind_ == Kind::Single ? RoundedWhole(single_) : whole_; }

  // A float becomes whole by rounding half to even, the current rounding mode's default.
  static std::int32_t RoundedWhole(float v) {
    const double rounded = std::nearbyint(double{v});
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) throw std::overflow_error("value out of 32-bit range");
    return static_cast<std::int32_t>(rounded);
  }

  // Whole kinds stay whole and widen only when the result needs it: a 16-bit
  // result that leaves its range becomes 32-bit (the delay counter relies on
  // this), and one that leaves 32 bits becomes a float. Any float operand makes
  // the result a float.
  static constexpr Variant Arith(const Variant& a, const Variant& b, char op) {
    const int rank = a.Rank() > b.Rank() ? a.Rank() : b.Rank();
    if (rank == 3) {
      const double x = a.Value(), y = b.Value();
      const double r = op == '+' ? x + y : op == '-' ? x - y : x * y;
      return Single(static_cast<float>(r));
    }
    const std::int64_t x = a.whole_, y = b.whole_;
    const std::int64_t r = op == '+' ? x + y : op == '-' ? x - y : x * y;
    if (rank == 1 && r >= INT16_MIN && r <= INT16_MAX) return Integer(static_cast<std::int16_t>(r));
    if (r >= INT32_MIN && r <= INT32_MAX) return Long(static_cast<std::int32_t>(r));
    return Single(static_cast<float>(r));
  }

  Kind kind_ = Kind::Empty;
  union {
    std::int32_t whole_ = 0;  // Empty (always 0), Integer and Long
    float single_;
  };
};

// A 16-bit integer constant, as the window's code writes its numbers: 17_i.
constexpr Variant operator""_i(unsigned long long v) { return Variant::Integer(static_cast<std::int16_t>(v)); }

}  // namespace player
