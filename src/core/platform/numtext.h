#pragma once
// Number text in both directions, with the decimal separator of the system locale.

#include <QChar>
#include <QString>

namespace kal {

// The decimal separator of QLocale::system() (a comma under a German locale).
QChar decimalSeparator();

// General number text with `precision` significant digits: the exact decimal
// value of the double, rounded half up (away from zero); fixed-point while the number of
// digits before the separator lies in [-3, precision], else scientific as
// "3,1102E5" / "1E-5". Trailing zeros and a bare separator are dropped; 0 is "0".
QString floatToText(double value, int precision);
// The plain number text: 15 significant digits.
inline QString floatToText(double value)
{
    return floatToText(value, 15);
}

// Converts a field's text: optional blanks, optional sign, digits with at
// most one decimal separator (a lone separator is 0), optional exponent with
// E or e, optional blanks and nothing else. Anything else, or a value beyond
// the double range, throws EConvertError with
// "'<text>' ist kein gültiger Fließkommawert". A tiny value underflows to 0.
double textToFloat(const QString &text);
// The same, reporting failure by return value instead of throwing.
bool tryTextToFloat(const QString &text, double &value);

} // namespace kal
