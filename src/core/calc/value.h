#pragma once
// Values as typed on the command line: a number with an optional SI prefix
// and an optional unit that must fit the quantity ("10k", "4,7nF",
// "100MHz", "1e-9"), or the resistor-code form with the prefix in place of
// the decimal separator ("4k7", "2n2"). Both "." and "," separate decimals.
// Lengths are millimetres (optionally "mm"), counts plain numbers.

#include <optional>
#include <string_view>

namespace kal::calc {

enum class Quantity { Resistance, Capacitance, Inductance, Frequency, Length, Count };

// value = number * 10^exponent: the number as written, the exponent from the
// prefix, as the window keeps a field's number apart from its unit list.
struct ParsedValue
{
    double number = 0;
    int exponent = 0;
};

// Empty when the text is not a value of the quantity (also when the number
// lies beyond the double range; a tiny one underflows to 0).
std::optional<ParsedValue> parseValue(std::string_view text, Quantity quantity);

// The value in SI units, scaled the way the window scales its fields: ohms
// as number x factor, farads as 1e-12 x number x factor, henries as
// 1e-9 x number x factor, formed in extended precision and stored as a
// double (kal::EMathError beyond the double range). Frequencies, lengths and
// counts as number x 10^exponent.
double toSi(const ParsedValue &value, Quantity quantity);

// 10^exponent in extended precision (exact for 0..27, the reciprocal of an
// exact power below 0).
long double powerOfTen(int exponent);

} // namespace kal::calc
