#pragma once
// The inductance calculator's arithmetic: coil, loop and straight conductor
// from their geometry in millimetres, the unit choice of the result, and the
// mapping between the coil sliders' positions and lengths. No widgets here;
// TForm1's coil handlers read their fields, call these and write the results.
//
// Expressions run in kal::Extended and every named result is stored as a
// double through kal::toDouble, so the texts match at the rounding and
// comparison boundaries. Arithmetic failures are kal::EMathError.

#include "core/platform/arith.h"
#include "core/platform/serg.h"

#include <QString>

#include <cstdint>

namespace kal::coil {

// ComboBox6's item indices.
enum ConductorType : int { AirCoil = 0, Loop = 1, StraightConductor = 2 };

// The raw field values, in millimetres (n is a plain count).
struct CoilGeometry
{
    double da = 0; // outer diameter
    double di = 0; // wire thickness
    double n = 0;  // number of turns
    double l = 0;  // coil length
    double lw = 0; // total wire length (an input for the straight conductor only)
};

struct InductanceResult
{
    enum class Status {
        Ok,            // the values below hold the result
        CheckFailed,   // a geometry check failed (message, boxAlways)
        FormulaFailed, // the loop's or straight conductor's formula failed (message, always a box)
    };
    Status status = Status::Ok;
    QString message;
    // False for the two "too small for the wire" errors, which the caller may
    // show in the group box caption instead of a box.
    bool boxAlways = true;

    double D = 0; // mean diameter da - di
    // Air coil only.
    double pitch = 0, circumference = 0, Lt = 0, Lc = 0, k = 0;
    double lw = 0;                    // computed wire length (air coil and loop)
    double L = 0;                     // the result in henries
    bool wireLengthComputed = false;  // lw is an output (air coil, loop)
    bool hasCorrectionValues = false; // k and L / D exist (air coil)
    bool toleranceExceeded = false;   // correction on and 0.4 * D >= l
};

// Constants of the formulas (lengths in mm, so each carries a factor 1e-3).
inline constexpr Extended Mu0 = 1.256637061e-6L;
inline constexpr Extended Mu0Pi = 3.9478417590662686e-06L;

// D = da - di, stored as a double (an overflow is an EMathError).
double meanDiameter(double da, double di);

// The air coil's geometry checks in their order, with or without those of the
// number of turns (zero turns; turns that do not fit the length). Status Ok
// when all pass.
InductanceResult checkAirCoil(const CoilGeometry &g, bool withTurns);
// Whether n turns of wire di fit the coil length l.
bool turnsFit(const CoilGeometry &g);
// The air coil's formulas alone, without the checks; an arithmetic failure is
// thrown (EMathError).
InductanceResult airCoilFormulas(bool correction, const CoilGeometry &g);

// Checks the geometry of the chosen type and computes its inductance.
// Air coil: an arithmetic failure of its formulas is thrown (EMathError);
// loop and straight conductor report theirs as FormulaFailed, the straight
// conductor also a wire thickness or length not above 0, or di >= lw. Any other type
// gives L = 0.
InductanceResult evaluateInductance(int type, bool correction, const CoilGeometry &g);

// Number text of a value rounded to hundredths: (round(x)) * 0.01 with x
// already scaled by 100. Rounding beyond 32 bits is an EMathError.
QString hundredthsText(Extended hundredfold);
// The air coil's quotient L / D and correction factor k, as shown.
QString quotientText(double l, double D);
QString correctionFactorText(double k);
// The wire length as shown: five significant digits.
QString wireLengthText(double lw);

// Unit and number text of an inductance in henries, from femtoHenry to Henry.
// The limits are compared at extended precision, so the double nearest 1e-6
// is "1000" nanoHenry. Zero, negative and tiny values give an empty unit and
// "0". A value whose hundredfold in its unit exceeds 32 bits is an EMathError.
sErg FormatHenry(double Value);

// "Insert": the unit index of ComboBox5 (0 nH, 1 microH, 2 milliH) for a value
// in henries, and the number text in that unit (EMathError beyond 32 bits).
int insertUnitIndex(double henries);
QString insertValueText(double henries, int unitIndex);

// Slider position <-> length in mm of the da, l and lw sliders.
double CoilSliderToValue(int Position);
// The smallest position whose length is not below Value; 0 when none is.
int CoilValueToSlider(double Value);
// The integer part plus 1 when a positive fraction is left.
std::int32_t RoundUp(double Value);

} // namespace kal::coil
