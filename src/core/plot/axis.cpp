#include "core/plot/axis.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plot {
namespace {

// "µ" as people write it, the micro sign rather than the Greek letter.
const char16_t *const Prefixes[] = {u"f", u"p", u"n", u"\u00B5", u"m", u"", u"k", u"M", u"G", u"T"};
constexpr int PrefixOfOne = 5;

// The exponent (a multiple of 3) of the SI prefix for |value|.
int prefixExponent(double value)
{
    const double a = std::fabs(value);
    if (a == 0 || !std::isfinite(a))
        return 0;
    const int e = static_cast<int>(std::floor(std::log10(a) / 3)) * 3;
    return std::clamp(e, -3 * PrefixOfOne, 3 * (int(std::size(Prefixes)) - 1 - PrefixOfOne));
}

QString join(QString number, int exponent, const QString &unit, QChar separator)
{
    if (number.contains(u'.')) {
        while (number.endsWith(u'0'))
            number.chop(1);
        if (number.endsWith(u'.'))
            number.chop(1);
    }
    if (number == QLatin1String("-0"))
        number = QStringLiteral("0");
    number.replace(u'.', separator);
    number.replace(u'-', QChar(0x2212));
    const QString prefix =
        number == QLatin1String("0") ? QString() : QString::fromUtf16(Prefixes[exponent / 3 + PrefixOfOne]);
    if (unit == QStringLiteral("\u00B0"))
        return number + unit;
    return number + u' ' + prefix + unit;
}

} // namespace

double Axis::fraction(double value) const
{
    if (logarithmic) {
        if (!(value > 0))
            return -std::numeric_limits<double>::infinity();
        return std::log10(value / lo) / std::log10(hi / lo);
    }
    return (value - lo) / (hi - lo);
}

double niceStep(double span, int maxIntervals)
{
    if (!(span > 0) || !std::isfinite(span))
        return 1;
    const double raw = span / std::max(1, maxIntervals);
    double power = std::pow(10.0, std::floor(std::log10(raw)));
    if (!(power > 0) || !std::isfinite(power))
        return span;
    for (;;) {
        for (double m : {1.0, 2.0, 5.0}) {
            // A hair of tolerance, so that 1 / 0.2 counts as 5 parts, not 5.000000001.
            if (span / (m * power) <= maxIntervals * (1 + 1e-9))
                return m * power;
        }
        power *= 10;
    }
}

Axis logAxis(double min, double max, const QString &unit, bool expand, QChar separator, int maxLabels,
             double maxDecades)
{
    Axis a;
    a.logarithmic = true;
    if (min > max)
        std::swap(min, max);
    // Nothing to draw a decade of: the one from 1 to 10. The ends stay
    // within the range whose decades are doubles.
    if (!(min > 0) || !std::isfinite(max)) {
        min = 1;
        max = 10;
    }
    min = std::clamp(min, 1e-300, 1e300);
    max = std::clamp(max, 1e-300, 1e300);
    min = std::max(min, max / std::pow(10.0, maxDecades));
    if (expand) {
        a.lo = std::pow(10.0, std::floor(std::log10(min) + 1e-9));
        a.hi = std::pow(10.0, std::ceil(std::log10(max) - 1e-9));
    } else {
        a.lo = min;
        a.hi = max;
    }
    if (!(a.hi > a.lo)) {
        // A single value: the decade around it.
        a.lo = std::pow(10.0, std::floor(std::log10(min)));
        a.hi = a.lo * 10;
    }
    const double decades = std::log10(a.hi / a.lo);

    // Between decades 2 to 5 minor lines, fewer the more decades share the
    // axis; an axis shorter than a decade gets every digit, all labelled.
    std::vector<int> minors;
    std::vector<int> labelledMinors;
    if (decades < 1) {
        minors = {2, 3, 4, 5, 6, 7, 8, 9};
        labelledMinors = minors;
    } else if (decades <= 2) {
        minors = {2, 3, 4, 5, 7};
        labelledMinors = {2, 5};
    } else if (decades <= 5) {
        minors = {2, 3, 5};
    } else {
        minors = {2, 5};
    }
    const int labelEvery = std::max(1, static_cast<int>(std::ceil((decades + 1) / std::max(1, maxLabels))));

    const double tolerance = 1e-9;
    const int first = static_cast<int>(std::floor(std::log10(a.lo) + tolerance));
    const int last = static_cast<int>(std::ceil(std::log10(a.hi) - tolerance));
    const double lo = a.lo * (1 - tolerance), hi = a.hi * (1 + tolerance);
    for (int e = first; e <= last; ++e) {
        const double decade = std::pow(10.0, e);
        if (decade >= lo && decade <= hi) {
            const bool labelled = (e - first) % labelEvery == 0; // from the lowest decade on
            a.ticks.push_back({decade, true, labelled ? tickText(decade, unit, decade, separator) : QString()});
        }
        for (int m : minors) {
            const double v = m * decade;
            if (v < lo || v > hi)
                continue;
            const bool labelled = std::find(labelledMinors.begin(), labelledMinors.end(), m) != labelledMinors.end();
            a.ticks.push_back({v, false, labelled ? tickText(v, unit, decade, separator) : QString()});
        }
    }
    return a;
}

Axis linearAxis(double min, double max, const QString &unit, bool expand, QChar separator, int maxIntervals)
{
    Axis a;
    if (!std::isfinite(min) || !std::isfinite(max)) {
        min = 0;
        max = 1;
    }
    if (min > max)
        std::swap(min, max);
    // So that the span and its steps stay normal doubles.
    for (double *v : {&min, &max})
        *v = std::fabs(*v) < 1e-300 ? 0 : std::clamp(*v, -1e300, 1e300);
    if (!(max > min)) {
        const double d = min == 0 ? 1 : std::fabs(min) * 0.1;
        min -= d;
        max += d;
        expand = true;
    }
    const double step = niceStep(max - min, maxIntervals);
    const double tolerance = 1e-9 * step;
    const double first = std::floor(min / step + 1e-9);
    const double last = std::ceil(max / step - 1e-9);
    a.lo = expand ? first * step : min;
    a.hi = expand ? last * step : max;
    // Counted in whole steps: near 1e17 adding 1 to a double may not change it.
    const int steps = static_cast<int>(std::min(last - first, 1000.0));
    for (int i = 0; i <= steps; ++i) {
        const double v = (first + i) * step;
        if (v < a.lo - tolerance || v > a.hi + tolerance)
            continue;
        a.ticks.push_back({v, true, tickText(v, unit, step, separator)});
    }
    return a;
}

Axis phaseAxis(int stepDegrees, QChar separator)
{
    Axis a;
    a.lo = -90;
    a.hi = 90;
    for (int d = -90; d <= 90; d += stepDegrees)
        a.ticks.push_back({double(d), true, tickText(d, QStringLiteral("\u00B0"), stepDegrees, separator)});
    return a;
}

QString tickText(double value, const QString &unit, double step, QChar separator)
{
    if (!std::isfinite(value))
        return QString();
    step = std::fabs(step);
    if (!(step > 0) || !std::isfinite(step))
        step = value == 0 ? 1 : std::fabs(value);
    if (std::fabs(value) < step * 1e-6)
        value = 0;
    const int exponent = prefixExponent(value);
    const double scale = std::pow(10.0, exponent);
    const int decimals = static_cast<int>(std::clamp(std::ceil(-std::log10(step / scale) - 1e-9), 0.0, 9.0));
    return join(QString::number(value / scale, 'f', decimals), exponent, unit, separator);
}

QString siText(double value, const QString &unit, int digits, QChar separator)
{
    if (!std::isfinite(value))
        return QString();
    int exponent = prefixExponent(value);
    double mantissa = value / std::pow(10.0, exponent);
    auto decimalsFor = [digits](double m) {
        return static_cast<int>(std::clamp(digits - 1 - std::floor(std::log10(std::fabs(m))), 0.0, 15.0));
    };
    if (value != 0) {
        // Rounding may carry into the next prefix: 999.96 at 4 digits is 1 k.
        const int d = decimalsFor(mantissa);
        const double rounded = std::fabs(QString::number(mantissa, 'f', d).toDouble());
        if (rounded >= 1000 && exponent < 3 * (int(std::size(Prefixes)) - 1 - PrefixOfOne)) {
            exponent += 3;
            mantissa /= 1000;
        }
    }
    const int decimals = value == 0 ? 0 : decimalsFor(mantissa);
    return join(QString::number(mantissa, 'f', decimals), exponent, unit, separator);
}

} // namespace plot
