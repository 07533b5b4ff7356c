#pragma once
// The arithmetic core of the R/C/L section, free of widgets.

#include <QString>
#include <cstdint>

namespace rcl {

// Which components are switched on, and how they are connected.
struct Circuit
{
    bool rOn = false;
    bool cOn = false;
    bool lOn = false;
    bool parallel = true;
};

struct ImpedanceResult
{
    double z = 0;
    // The combination formula failed arithmetically; z is the preset (R or 0)
    // and the window shows " RCL : Fehler Berechnung".
    bool failed = false;
};

// The name of the result: "R" for R alone, "Rb" for C or L alone without R,
// otherwise "Rs".
QString resultName(const Circuit &circuit);

// Impedance magnitude in ohms of the switched-on combination at angular
// frequency omega. A failure while forming R² or the reactances is thrown
// (kal::EMathError); one inside the combination is caught and reported in
// the result. Allocates nothing.
ImpedanceResult impedance(const Circuit &circuit, double R, double C, double L, double omega);

// Which input check refuses the inputs. The reader converts a field's text
// (and throws when it is not a number); a field is read only when its check
// applies. Returns the message of the first check whose field is 0, or an
// empty string when all pass.
struct CheckFields
{
    QString r, c, l, f; // Edit1, Edit2, Edit5, Edit3
};
QString firstFailedCheck(const Circuit &circuit, const CheckFields &fields);

// Slider position -> the whole number it stands for: 0..9 as is, 10..109 in
// steps of ten up to 1000, anything else 0.
std::int32_t SliderToValue(std::int32_t position);

// The resonance frequency 1 / (sqrt(L * C) * 2 pi) in hertz (checked).
double resonanceFrequency(double L, double C);

// omega = F * 2 * pi * U, formed left to right in extended precision.
double angularFrequency(double F, long double U);

} // namespace rcl
