#pragma once
// Checked arithmetic. Expressions are evaluated in long double (80-bit x87
// on x86) and every named result is stored as a double through toDouble(),
// which reports what the hardware would trap: an overflow beyond the double
// range or an invalid operation. Nothing here is undefined behaviour: every
// float-to-integer conversion is range-checked first.

#include <cmath>
#include <cstdint>

namespace kal {

using Extended = long double;

// Extended-precision constants.
inline constexpr Extended Pi = 3.14159265358979323846L;
inline constexpr Extended TwoPi = 6.283185307179586477L;

// The failures, thrown out of line so that the checks below stay small
// enough to inline into the graph's sampling loop.
[[noreturn]] void throwZeroDivide();
[[noreturn]] void throwInvalidOp();
[[noreturn]] void throwOverflow();

// Stores an extended value as a double: NaN is an invalid operation, a value
// beyond the double range (or infinite) an overflow; underflow gives 0 or a
// denormal and is no failure.
inline double toDouble(Extended x)
{
    // The halfway point between DBL_MAX and 2^1024: from there on, storing
    // rounds to infinity, which the hardware reports as an overflow.
    constexpr Extended overflowAt = 0x1p1024L - 0x1p970L;
    if (std::isnan(x))
        throwInvalidOp();
    if (std::fabs(x) >= overflowAt)
        throwOverflow();
    return static_cast<double>(x);
}

// Checks a finished expression: NaN is an invalid operation, infinity an overflow.
inline Extended checked(Extended x)
{
    if (std::isnan(x))
        throwInvalidOp();
    if (std::isinf(x))
        throwOverflow();
    return x;
}

// Division: b == 0 is a division by zero (0/0 and NaN/0 an invalid operation);
// NaN results are invalid operations, infinite ones overflows.
inline Extended fdiv(Extended a, Extended b)
{
    if (b == 0) {
        if (a == 0 || std::isnan(a))
            throwInvalidOp();
        throwZeroDivide();
    }
    return checked(a / b);
}

// Square root: a negative argument is an invalid operation.
inline Extended fsqrt(Extended x)
{
    if (std::isnan(x) || x < 0)
        throwInvalidOp();
    return checked(std::sqrt(x));
}

// Natural logarithm: 0 is a division by zero, a negative argument an invalid operation.
Extended fln(Extended x);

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
