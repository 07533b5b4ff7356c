#pragma once
// Shared pieces of the fuzz targets: the locale they run under, turning the
// fuzzer's bytes into doubles that reach the edges of the double range, and
// the check of a general number text against the value it stands for.

#include "core/platform/numtext.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace fuzz {

// A violated property: print what broke and abort, so that libFuzzer keeps
// the input as a crash.
[[noreturn]] inline void fail(const char *what, const QString &detail = {})
{
    std::fprintf(stderr, "PROPERTY VIOLATED: %s\n  %s\n", what, detail.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

#define FUZZ_CHECK(cond, detail)                                                                                       \
    do {                                                                                                               \
        if (!(cond))                                                                                                   \
            ::fuzz::fail(#cond, (detail));                                                                             \
    } while (0)

// The program runs under the user's locale; the German decimal comma is the
// interesting one. KALVARO_FUZZ_LOCALE (or an LC_ALL already set) picks
// another, e.g. C for the decimal point. Must run before the first QLocale use.
inline void initLocale()
{
    if (const char *forced = std::getenv("KALVARO_FUZZ_LOCALE"))
        setenv("LC_ALL", forced, 1);
    else
        setenv("LC_ALL", "de_DE.UTF-8", 0);
    std::fprintf(stderr, "LC_ALL=%s, decimal separator '%c'\n", std::getenv("LC_ALL"),
                 kal::decimalSeparator().toLatin1());
}

// Bit-exact text of a double, for failure reports.
inline QString show(long double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.21Lg", v);
    return QString::fromLatin1(buf);
}

// Values at and around the edges that matter: zeros of both signs, the
// denormal range, the double limits, infinities, NaN, and a few ordinary
// circuit values so that the normal paths are covered as well.
inline double specialDouble(unsigned index)
{
    static const double table[] = {
        0.0, -0.0, std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(), DBL_MIN,
        DBL_MIN / 3, // denormal
        DBL_MAX, -DBL_MAX, 1e308, -1e308, 1e-308,
        1e154,  // its square is near the top of the range
        1e-162, // its square underflows
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(), 1.0, -1.0, 0.5, 999.0,
        999999.0, 999999999.0,
        1e4,                 // 10 KOhm
        1e-11,               // 10 pF
        8e-8,                // 80 nH
        6.283185307179586e8, // 2 pi 100 MHz
        2147483647.0, 2147483648.0, -2147483649.0, 0.005,
        // The decades where the units of the formatters change.
        1e-15, 1e-12, 1e-9, 1e-6, 1e-3, 1e3, 1e6, 1e9,
        21474836.47, // the largest inductance whose hundredths fit 32 bits
    };
    return table[index % (sizeof table / sizeof table[0])];
}

// One double from the fuzzer's bytes: a special value, a "typed" value
// (a small integer times a power of ten, like the user enters), or any bit
// pattern at all (NaN payloads and denormals included).
inline double consumeDouble(FuzzedDataProvider &in)
{
    const std::uint8_t mode = in.ConsumeIntegral<std::uint8_t>();
    if (mode < 80)
        return specialDouble(mode);
    if (mode < 160) {
        const int mantissa = in.ConsumeIntegralInRange<int>(-100000, 100000);
        const int exponent = in.ConsumeIntegralInRange<int>(-330, 310);
        return mantissa * std::pow(10.0, exponent);
    }
    const std::uint64_t bits = in.ConsumeIntegral<std::uint64_t>();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// The exact decimal expansion of a finite, non-zero double, worked out with
// big-integer arithmetic: |v| = m * 2^e with a 53-bit m, so |v| is the integer
// m * 2^e when e >= 0 and m * 5^-e / 10^-e otherwise. `digits` holds the
// significant digits without leading or trailing zeros and |v| =
// 0.digits * 10^pointPos.
struct ExactDecimal
{
    std::string digits;
    int pointPos = 0; // digits before the decimal point (may be <= 0)
};

inline ExactDecimal exactDecimal(double v)
{
    int e2 = 0;
    const double frac = std::frexp(std::fabs(v), &e2);                  // |v| = frac * 2^e2, frac in [0.5, 1)
    std::uint64_t m = static_cast<std::uint64_t>(std::ldexp(frac, 64)); // exact: frac has 53 bits
    e2 -= 64;
    while ((m & 1) == 0) {
        m >>= 1;
        ++e2;
    }
    // Little-endian limbs of base 1e9.
    std::vector<std::uint32_t> n;
    for (std::uint64_t t = m; t != 0; t /= 1000000000u)
        n.push_back(static_cast<std::uint32_t>(t % 1000000000u));
    auto multiply = [&n](std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t &limb : n) {
            const std::uint64_t x = std::uint64_t(limb) * factor + carry;
            limb = static_cast<std::uint32_t>(x % 1000000000u);
            carry = x / 1000000000u;
        }
        while (carry != 0) {
            n.push_back(static_cast<std::uint32_t>(carry % 1000000000u));
            carry /= 1000000000u;
        }
    };
    int scale10 = 0; // |v| = n * 10^-scale10
    // In steps of 2^29 and 5^12, which keep limb * factor within 64 bits.
    for (int k = e2; k > 0; k -= 29)
        multiply(std::uint32_t(1) << std::min(k, 29));
    for (int k = -e2; k > 0; k -= 12) {
        std::uint32_t power = 1;
        for (int i = 0; i < std::min(k, 12); ++i)
            power *= 5;
        multiply(power);
    }
    if (e2 < 0)
        scale10 = -e2;

    std::string all = std::to_string(n.back());
    for (std::size_t i = n.size() - 1; i-- > 0;) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%09u", n[i]);
        all += buf;
    }
    ExactDecimal d;
    d.pointPos = static_cast<int>(all.size()) - scale10;
    while (all.size() > 1 && all.back() == '0')
        all.pop_back();
    d.digits = all;
    return d;
}

// The general number text as it must read, built from the exact expansion:
// P significant digits, a 5 or more in the next digit rounds the magnitude
// up; fixed-point while the digits before the separator number -3 to P,
// else scientific; no trailing zeros.
inline QString expectedNumberText(double v, int precision)
{
    if (v == 0)
        return QStringLiteral("0");
    const int p = std::clamp(precision, 1, 18);
    ExactDecimal d = exactDecimal(v);
    std::string kept = d.digits.substr(0, std::min<std::size_t>(p, d.digits.size()));
    if (d.digits.size() > std::size_t(p) && d.digits[p] >= '5') {
        int i = p - 1;
        while (i >= 0 && kept[i] == '9')
            kept[i--] = '0';
        if (i < 0) {
            kept.insert(kept.begin(), '1');
            kept.pop_back();
            ++d.pointPos;
        } else {
            ++kept[i];
        }
    }
    while (kept.size() > 1 && kept.back() == '0')
        kept.pop_back();

    const QString sep(kal::decimalSeparator());
    const QString digits = QString::fromStdString(kept);
    const int before = d.pointPos;
    QString out;
    if (before >= -3 && before <= p) {
        if (before <= 0)
            out = QStringLiteral("0") + sep + QString(-before, u'0') + digits;
        else if (digits.size() <= before)
            out = digits + QString(before - digits.size(), u'0');
        else
            out = digits.left(before) + sep + digits.mid(before);
    } else {
        out =
            digits.left(1) + (digits.size() > 1 ? sep + digits.mid(1) : QString()) + u'E' + QString::number(before - 1);
    }
    return v < 0 ? u'-' + out : out;
}

// The general number text with `precision` significant digits of a value:
// exactly the text of its exact decimal expansion, rounded as it must be,
// so that even the direction of a tie is checked. Non-finite values must
// give a text that is not a number.
inline void checkNumberText(const QString &text, double v, int precision, const char *context)
{
    const QString where =
        QStringLiteral("%1: value %2, P %3, text '%4'").arg(QLatin1String(context), show(v)).arg(precision).arg(text);
    if (!std::isfinite(v)) {
        double back = 0;
        FUZZ_CHECK(!kal::tryTextToFloat(text, back), where);
        return;
    }
    const QString expected = expectedNumberText(v, precision);
    FUZZ_CHECK(text == expected, where + QStringLiteral(", expected '%1'").arg(expected));
}

} // namespace fuzz
