#pragma once
// Checked arithmetic. Expressions are evaluated in long double (80-bit x87
// on x86) and every named result is stored as a double through toDouble(),
// which reports what the hardware would trap: an overflow beyond the double
// range or an invalid operation. Nothing here is undefined behaviour: every
// float-to-integer conversion is range-checked first.

#include <cstdint>

namespace kal {

using Extended = long double;

// Extended-precision constants.
inline constexpr Extended Pi = 3.14159265358979323846L;
inline constexpr Extended TwoPi = 6.283185307179586477L;

// Stores an extended value as a double: NaN is an invalid operation, a value
// beyond the double range (or infinite) an overflow; underflow gives 0 or a
// denormal and is no failure.
double toDouble(Extended x);

// Division: b == 0 is a division by zero (0/0 and NaN/0 an invalid operation);
// NaN results are invalid operations, infinite ones overflows.
Extended fdiv(Extended a, Extended b);
// Square root: a negative argument is an invalid operation.
Extended fsqrt(Extended x);
// Natural logarithm: 0 is a division by zero, a negative argument an invalid operation.
Extended fln(Extended x);
// Checks a finished expression: NaN is an invalid operation, infinity an overflow.
Extended checked(Extended x);

// Rounds to the nearest integer, halves to the even neighbour, into a signed
// 32-bit integer. NaN or infinity: invalid operation; out of range: range error.
std::int32_t roundInt(Extended x);
// The integer part (towards zero), range-checked like roundInt.
std::int32_t truncInt(Extended x);

// Overflow-checked 32-bit integer arithmetic (EIntOverflow).
std::int32_t addInt(std::int32_t a, std::int32_t b);
std::int32_t subInt(std::int32_t a, std::int32_t b);
std::int32_t mulInt(std::int32_t a, std::int32_t b);

// 10 to the power 3 * itemIndex, exact for 0..3 (1, 1e3, 1e6, 1e9).
Extended unitFactor(int itemIndex);

} // namespace kal
