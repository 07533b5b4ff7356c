#include "core/platform/arith.h"

#include "core/platform/errors.h"

#include <cmath>
#include <limits>

namespace kal {

void throwZeroDivide()
{
    throw EZeroDivide();
}

void throwInvalidOp()
{
    throw EInvalidOp();
}

void throwOverflow()
{
    throw EOverflow();
}

Extended fln(Extended x)
{
    if (std::isnan(x) || x < 0)
        throw EInvalidOp();
    if (x == 0)
        throw EZeroDivide();
    return checked(std::log(x));
}

namespace {
std::int32_t toInt32(Extended r)
{
    if (r < static_cast<Extended>(std::numeric_limits<std::int32_t>::min())
        || r > static_cast<Extended>(std::numeric_limits<std::int32_t>::max()))
        throw ERangeError();
    return static_cast<std::int32_t>(r);
}
} // namespace

std::int32_t roundInt(Extended x)
{
    if (!std::isfinite(x))
        throw EInvalidOp();
    // nearbyint follows the current rounding mode: to nearest, ties to even.
    return toInt32(std::nearbyint(x));
}

std::int32_t truncInt(Extended x)
{
    if (!std::isfinite(x))
        throw EInvalidOp();
    return toInt32(std::trunc(x));
}

std::int32_t addInt(std::int32_t a, std::int32_t b)
{
    std::int32_t r;
    if (__builtin_add_overflow(a, b, &r))
        throw EIntOverflow();
    return r;
}

std::int32_t subInt(std::int32_t a, std::int32_t b)
{
    std::int32_t r;
    if (__builtin_sub_overflow(a, b, &r))
        throw EIntOverflow();
    return r;
}

std::int32_t mulInt(std::int32_t a, std::int32_t b)
{
    std::int32_t r;
    if (__builtin_mul_overflow(a, b, &r))
        throw EIntOverflow();
    return r;
}

Extended unitFactor(int itemIndex)
{
    // A power of ten formed in extended precision; exact for the list indices.
    return std::pow(10.0L, static_cast<Extended>(3 * itemIndex));
}

} // namespace kal
