#pragma once
// Shared pieces of the fuzz targets: the locale they run under, turning the
// fuzzer's bytes into doubles that reach the edges of the double range, and
// the check of a general number text against the value it stands for.

#include "core/platform/numtext.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QRegularExpression>
#include <QString>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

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

// The general number text with `precision` significant digits of a finite
// value: its shape (fixed-point or scientific, no trailing zeros, at most P
// significant digits) and its meaning (it converts back to within half a unit
// of the P-th digit). Non-finite values must give a text that is not a number.
inline void checkNumberText(const QString &text, double v, int precision, const char *context)
{
    const QString where =
        QStringLiteral("%1: value %2, P %3, text '%4'").arg(QLatin1String(context), show(v)).arg(precision).arg(text);
    double back = 0;
    if (!std::isfinite(v)) {
        FUZZ_CHECK(!kal::tryTextToFloat(text, back), where);
        return;
    }
    if (v == 0) {
        FUZZ_CHECK(text == QStringLiteral("0"), where);
        return;
    }

    const QString sep = QRegularExpression::escape(QString(kal::decimalSeparator()));
    static const QString pattern = QStringLiteral("^-?(?:(?<int>0|[1-9][0-9]*)(?:%1(?<frac>[0-9]*[1-9]))?"
                                                  "|(?<m>[1-9])(?:%1(?<mfrac>[0-9]*[1-9]))?E(?<exp>-?[1-9][0-9]*))\\z");
    const QRegularExpression shape(pattern.arg(sep));
    const QRegularExpressionMatch m = shape.match(text);
    FUZZ_CHECK(m.hasMatch(), where);
    FUZZ_CHECK(text.startsWith(u'-') == (v < 0), where);

    const int p = std::clamp(precision, 1, 18);
    if (m.capturedLength(u"exp") > 0) {
        // Scientific only when the digits before the separator would be
        // more than P or fewer than -3.
        const long e = m.captured(u"exp").toLong() + 1;
        FUZZ_CHECK(e > p || e < -3, where);
        FUZZ_CHECK(1 + m.capturedLength(u"mfrac") <= p, where);
    } else {
        const QString ip = m.captured(u"int");
        const QString fp = m.captured(u"frac");
        if (ip == QStringLiteral("0")) {
            // 0,000ddd: at most three zeros after the separator.
            const qsizetype zeros = fp.size() - QString(fp).remove(QRegularExpression(QStringLiteral("^0+"))).size();
            FUZZ_CHECK(zeros <= 3, where);
            FUZZ_CHECK(fp.size() - zeros <= p, where);
        } else {
            FUZZ_CHECK(ip.size() <= p, where);
            QString digits = ip + fp;
            while (digits.endsWith(u'0'))
                digits.chop(1);
            FUZZ_CHECK(digits.size() <= p, where);
        }
    }

    // Half a unit of the P-th significant digit, from the exact decimal
    // exponent of the binary value, plus the rounding of the conversion back.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.25Le", static_cast<long double>(std::fabs(v)));
    const int e10 = std::atoi(std::strchr(buf, 'e') + 1);
    const long double halfUnit = 0.5L * std::pow(10.0L, e10 - p + 1);
    const long double slack =
        std::fabs(static_cast<long double>(v)) * 0x1p-52L + std::numeric_limits<double>::denorm_min();

    if (!kal::tryTextToFloat(text, back)) {
        // Only a value that rounds beyond the largest double cannot come back.
        FUZZ_CHECK(std::fabs(static_cast<long double>(v)) + halfUnit >= DBL_MAX, where);
        return;
    }
    const long double err = std::fabs(static_cast<long double>(back) - v);
    FUZZ_CHECK(err <= halfUnit * (1 + 1e-12L) + slack, where + QStringLiteral(", back ") + show(back));
}

} // namespace fuzz
