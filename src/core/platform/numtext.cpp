#include "core/platform/numtext.h"

#include "core/platform/errors.h"
#include "core/platform/translation.h"

#include <QLocale>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace kal {

QChar decimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.front();
}

QString floatToText(double value, int precision)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0");
    precision = std::clamp(precision, 1, 18);

    // The value rounded is the exact one of the binary double, not its
    // shortest decimal form: 0.15 is 0.1499999... and rounds down, 12.5 is
    // exact and rounds up. Printing to P digits rounds the exact value to
    // the nearest already; only an exact half needs care, where printing
    // would go to even. An exact half at P digits has exactly P + 1
    // significant digits, so a value with a short expansion is printed whole
    // and rounded half up below; any other cannot be a half.
    const double magnitude = std::fabs(value);
    int binaryExponent = 0;
    // magnitude = mantissa * 2^scale2 with an odd mantissa.
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(std::frexp(magnitude, &binaryExponent), 53));
    int scale2 = binaryExponent - 53 + std::countr_zero(mantissa);
    mantissa >>= std::countr_zero(mantissa);
    // Significant digits of the exact expansion, to within one: m * 5^-e
    // digits for a fraction (odd, so no trailing zero), else those of
    // m * 2^e less the zeros that the factors 5 of m make with the 2s.
    int significant = 0;
    if (scale2 < 0) {
        significant = static_cast<int>(std::floor(std::log10(double(mantissa)) - scale2 * std::log10(5.0))) + 1;
    } else {
        int fives = 0;
        for (std::uint64_t m = mantissa; m % 5 == 0; m /= 5)
            ++fives;
        significant = static_cast<int>(std::floor(std::log10(double(mantissa)) + scale2 * std::log10(2.0))) + 1
                      - std::min(scale2, fives);
    }
    const bool mayBeHalf = significant <= precision + 2;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                                   mayBeHalf ? significant + 1 : precision - 1);
    const std::string text(buf, res.ptr);
    const auto ePos = text.find('e');
    std::string digits;
    for (char c : text.substr(0, ePos))
        if (c != '.')
            digits += c;
    int exponent = std::stoi(text.substr(ePos + 1));

    if (static_cast<int>(digits.size()) > precision) {
        const bool up = digits[precision] >= '5';
        digits.resize(precision);
        if (up) {
            int i = precision - 1;
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                digits.pop_back();
                ++exponent;
            } else {
                ++digits[i];
            }
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    const QString sep = decimalSeparator();
    const QString d = QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
    const int before = exponent + 1; // digits before the separator
    QString out;
    if (before >= -3 && before <= precision) {
        if (before <= 0) {
            out = QStringLiteral("0") + sep + QString(-before, u'0') + d;
        } else if (d.size() <= before) {
            out = d + QString(before - d.size(), u'0');
        } else {
            out = d.left(before) + sep + d.mid(before);
        }
    } else {
        out = d.left(1);
        if (d.size() > 1)
            out += sep + d.mid(1);
        out += u'E';
        if (exponent < 0)
            out += u'-';
        out += QString::number(std::abs(exponent));
    }
    return value < 0 ? u'-' + out : out;
}

bool tryTextToFloat(const QString &text, double &value)
{
    const QChar sep = decimalSeparator();
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto at = [&](qsizetype k) { return k < n ? text[k] : QChar(); };

    while (at(i) == u' ')
        ++i;
    std::string ascii;
    if (at(i) == u'+' || at(i) == u'-') {
        if (text[i] == u'-')
            ascii += '-'; // from_chars takes no plus sign
        ++i;
    }

    std::string intDigits, fracDigits;
    bool seenSep = false;
    while (i < n) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            (seenSep ? fracDigits : intDigits) += static_cast<char>(c.unicode());
        } else if (c == sep && !seenSep) {
            seenSep = true;
        } else {
            break;
        }
        ++i;
    }
    if (intDigits.empty() && fracDigits.empty() && !seenSep)
        return false;

    // Decimal exponent, saturated so that a silly long exponent cannot overflow.
    long long exp10 = 0;
    if (at(i) == u'E' || at(i) == u'e') {
        ++i;
        bool negExp = false;
        if (at(i) == u'+' || at(i) == u'-')
            negExp = text[i++] == u'-';
        if (!(at(i) >= u'0' && at(i) <= u'9'))
            return false;
        while (at(i) >= u'0' && at(i) <= u'9') {
            if (exp10 < 1'000'000'000)
                exp10 = exp10 * 10 + (text[i].unicode() - u'0');
            ++i;
        }
        if (negExp)
            exp10 = -exp10;
    }
    while (at(i) == u' ')
        ++i;
    if (i != n)
        return false;

    const std::string mantissa = (intDigits.empty() ? "0" : intDigits) + "." + (fracDigits.empty() ? "0" : fracDigits);
    ascii += mantissa + "e" + std::to_string(exp10);
    double result = 0;
    const auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), result);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large fails; too small underflows to 0 (with its sign).
        const std::string all = intDigits + fracDigits;
        const auto firstNonZero = all.find_first_not_of('0');
        if (firstNonZero == std::string::npos) {
            result = 0;
        } else {
            const long long magnitude =
                static_cast<long long>(intDigits.size()) - static_cast<long long>(firstNonZero) + exp10;
            if (magnitude > 0)
                return false;
            result = 0;
        }
        if (!ascii.empty() && ascii[0] == '-')
            result = -result;
    } else if (res.ec != std::errc() || res.ptr != ascii.data() + ascii.size()) {
        return false;
    }
    value = result;
    return true;
}

double textToFloat(const QString &text)
{
    double value = 0;
    if (!tryTextToFloat(text, value))
        throw EConvertError(kal::translate("kal", "'%1' ist kein gültiger Fließkommawert").arg(text));
    return value;
}

} // namespace kal
