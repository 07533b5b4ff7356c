#include "core/rcl/format.h"

#include "core/platform/numtext.h"

namespace rcl {
namespace {
sErg scaled(double x, double divisor, const char *unit)
{
    const double v = x / divisor;
    return {QString::fromLatin1(unit), kal::floatToText(v, v > 1 ? 5 : 4)};
}
} // namespace

// The thresholds sit at 999, 999999 and 999999999 on purpose: 999.5 ohms is
// shown as 0,9995 KOhm.
sErg FormatOhm(double x)
{
    if (x <= 999)
        return scaled(x, 1, "Ohm");
    if (x < 999999)
        return scaled(x, 1e3, "KOhm");
    return scaled(x, 1e6, "MOhm");
}

sErg FormatHertz(double x)
{
    if (x <= 999)
        return scaled(x, 1, "Hz");
    if (x < 999999)
        return scaled(x, 1e3, "KHz");
    if (x < 999999999)
        return scaled(x, 1e6, "MHz");
    return scaled(x, 1e9, "GHz");
}

} // namespace rcl
