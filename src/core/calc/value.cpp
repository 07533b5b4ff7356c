#include "core/calc/value.h"

#include "core/platform/arith.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace kal::calc {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

void skipBlanks(std::string_view text, std::size_t &i)
{
    while (i < text.size() && text[i] == ' ')
        ++i;
}

// An SI prefix at text[i]; its length in bytes (0 when there is none).
std::size_t prefixAt(std::string_view text, std::size_t i, int &exponent)
{
    if (i >= text.size())
        return 0;
    switch (text[i]) {
    case 'p':
        exponent = -12;
        return 1;
    case 'n':
        exponent = -9;
        return 1;
    case 'u':
        exponent = -6;
        return 1;
    case 'm':
        exponent = -3;
        return 1;
    case 'k':
        exponent = 3;
        return 1;
    case 'M':
        exponent = 6;
        return 1;
    case 'G':
        exponent = 9;
        return 1;
    default:
        break;
    }
    // The micro sign and the Greek small mu, in UTF-8.
    const std::string_view rest = text.substr(i);
    if (rest.starts_with("\xC2\xB5") || rest.starts_with("\xCE\xBC")) {
        exponent = -6;
        return 2;
    }
    return 0;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

bool isUnitOf(std::string_view unit, Quantity q)
{
    switch (q) {
    case Quantity::Resistance:
        // Capital omega and the ohm sign.
        return equalsIgnoringCase(unit, "Ohm") || unit == "\xCE\xA9" || unit == "\xE2\x84\xA6";
    case Quantity::Capacitance:
        return unit == "F";
    case Quantity::Inductance:
        return unit == "H";
    case Quantity::Frequency:
        return equalsIgnoringCase(unit, "Hz");
    case Quantity::Length:
        return unit == "mm";
    case Quantity::Count:
        return false;
    }
    return false;
}

bool takesPrefix(Quantity q)
{
    return q != Quantity::Length && q != Quantity::Count;
}

// The decimal number at the start of `text` (digits with at most one "." or
// ",", an optional exponent), as ASCII for from_chars; its length, 0 if none.
std::size_t numberAt(std::string_view text, std::string &ascii, bool &hasSeparatorOrExponent)
{
    std::size_t i = 0;
    bool digits = false, separator = false;
    while (i < text.size()) {
        const char c = text[i];
        if (isDigit(c)) {
            digits = true;
            ascii += c;
        } else if ((c == '.' || c == ',') && !separator) {
            separator = true;
            ascii += '.';
        } else {
            break;
        }
        ++i;
    }
    if (!digits)
        return 0;
    hasSeparatorOrExponent = separator;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exp = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            exp += text[j++];
        const std::size_t start = j;
        while (j < text.size() && isDigit(text[j]))
            exp += text[j++];
        if (j > start) {
            ascii += exp;
            i = j;
            hasSeparatorOrExponent = true;
        }
    }
    return i;
}

// Converts the ASCII number; too large fails, too small underflows to 0.
bool convert(const std::string &ascii, double &value)
{
    const char *first = ascii.data();
    const char *last = first + ascii.size();
    const auto res = std::from_chars(first, last, value);
    if (res.ptr != last)
        return false;
    if (res.ec == std::errc::result_out_of_range) {
        // strtod tells the two directions apart (LC_NUMERIC stays "C" here:
        // nothing calls setlocale).
        const double v = std::strtod(ascii.c_str(), nullptr);
        if (v == HUGE_VAL || v == -HUGE_VAL)
            return false;
        value = v;
        return true;
    }
    return res.ec == std::errc();
}

} // namespace

std::optional<ParsedValue> parseValue(std::string_view text, Quantity q)
{
    std::size_t i = 0;
    skipBlanks(text, i);
    std::size_t end = text.size();
    while (end > i && text[end - 1] == ' ')
        --end;
    text = text.substr(0, end);

    std::string ascii;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            ascii += '-';
        ++i;
    }
    bool decimal = false;
    const std::size_t len = numberAt(text.substr(i), ascii, decimal);
    if (len == 0)
        return std::nullopt;
    i += len;

    ParsedValue result;
    int exponent = 0;
    if (takesPrefix(q) && !decimal) {
        // Resistor code: whole digits, the prefix as separator, digits.
        const std::size_t p = prefixAt(text, i, exponent);
        if (p > 0 && i + p < text.size() && isDigit(text[i + p])) {
            std::size_t j = i + p;
            ascii += '.';
            while (j < text.size() && isDigit(text[j]))
                ascii += text[j++];
            result.exponent = exponent;
            i = j;
            if (!convert(ascii, result.number))
                return std::nullopt;
            const std::string_view unit = text.substr(i);
            if (unit.empty() || isUnitOf(unit, q))
                return result;
            return std::nullopt;
        }
    }
    if (!convert(ascii, result.number))
        return std::nullopt;

    skipBlanks(text, i);
    std::string_view suffix = text.substr(i);
    if (suffix.empty() || isUnitOf(suffix, q))
        return result;
    if (takesPrefix(q)) {
        const std::size_t p = prefixAt(text, i, exponent);
        if (p > 0) {
            const std::string_view unit = suffix.substr(p);
            if (unit.empty() || isUnitOf(unit, q)) {
                result.exponent = exponent;
                return result;
            }
        }
    }
    return std::nullopt;
}

long double powerOfTen(int exponent)
{
    long double p = 1;
    for (int k = 0; k < (exponent < 0 ? -exponent : exponent); ++k)
        p *= 10;
    return exponent < 0 ? 1 / p : p;
}

namespace {
// number x 10^e with an exact factor: a negative power divides.
Extended times(Extended x, int e)
{
    return e >= 0 ? x * powerOfTen(e) : x / powerOfTen(-e);
}
} // namespace

double toSi(const ParsedValue &v, Quantity q)
{
    switch (q) {
    case Quantity::Capacitance:
        return toDouble(times(1e-12L * v.number, v.exponent + 12));
    case Quantity::Inductance:
        return toDouble(times(1e-9L * v.number, v.exponent + 9));
    default:
        return toDouble(times(v.number, v.exponent));
    }
}

} // namespace kal::calc
