#include "core/coil/inductance.h"

#include "core/platform/errors.h"
#include "core/platform/numtext.h"
#include "core/platform/translation.h"

#include <cmath>
#include <limits>

namespace kal::coil {
namespace {

InductanceResult failedCheck(InductanceResult r, const QString &message, bool boxAlways)
{
    r.status = InductanceResult::Status::CheckFailed;
    r.message = message;
    r.boxAlways = boxAlways;
    return r;
}

InductanceResult failedFormula(InductanceResult r, const QString &message)
{
    r.status = InductanceResult::Status::FormulaFailed;
    r.message = message;
    r.boxAlways = true;
    return r;
}

QString diameterTooSmall()
{
    return kal::translate("kal::coil", "Außendurchmesser für vorgegebene Drahtdicke zu klein !");
}

QString diameterZero()
{
    return kal::translate("kal::coil", "Außendurchmesser darf nicht Null sein !");
}

InductanceResult airCoil(bool correction, const CoilGeometry &g)
{
    const InductanceResult refused = checkAirCoil(g, true);
    if (refused.status != InductanceResult::Status::Ok)
        return refused;
    return airCoilFormulas(correction, g);
}

InductanceResult loop(InductanceResult r, const CoilGeometry &g)
{
    if (g.di == 0)
        return failedCheck(r, kal::translate("kal::coil", "Drahtdicke darf nicht Null sein !"), true);
    if (g.da == 0)
        return failedCheck(r, diameterZero(), true);
    if (2.0L * g.di > g.da)
        return failedCheck(r, diameterTooSmall(), false);

    // The thin-ring formula with its second-order terms, more exact than the
    // short form shown in the formula picture.
    const Extended D = r.D, d = g.di;
    try {
        const Extended lnTerm = fln(fdiv(8.0L * D, d));
        const Extended dd = d * d, DD = D * D;
        const Extended bracket = lnTerm * (1.0L + fdiv(dd, 8.0L * DD)) - 1.75L + fdiv(dd, 24.0L * DD);
        r.L = toDouble(checked(bracket * (D * 0.5L * Mu0) * 0.001L));
    } catch (const EMathError &) {
        return failedFormula(r, kal::translate("kal::coil", "Fehler bei Berechnung Leiter-Schleife."));
    }
    r.lw = toDouble(Pi * D);
    r.wireLengthComputed = true;
    return r;
}

// Self-inductance of a thin straight wire, mu0 lw / (2 pi) (ln(4 lw / di) - 3/4),
// lengths in mm. The wire must be thinner than it is long, or the logarithm
// and the thin-wire assumption both break down.
InductanceResult straightConductor(InductanceResult r, const CoilGeometry &g)
{
    const QString failed = kal::translate("kal::coil", "Fehler bei Berechnung gerader Leiter. ");
    if (!(g.di > 0 && g.lw > 0 && g.di < g.lw))
        return failedFormula(r, failed);
    try {
        const Extended lw = g.lw;
        const Extended lnTerm = fln(fdiv(4.0L * lw, g.di));
        r.L = toDouble(checked(fdiv(Mu0 * lw, TwoPi) * (lnTerm - 0.75L) * 0.001L));
    } catch (const EMathError &) {
        return failedFormula(r, failed);
    }
    return r;
}

} // namespace

InductanceResult checkAirCoil(const CoilGeometry &g, bool withTurns)
{
    InductanceResult r;
    r.D = meanDiameter(g.da, g.di);
    // Exact zero tests: a negative value passes them.
    if (g.l == 0)
        return failedCheck(r, kal::translate("kal::coil", "Spulenlänge darf nicht Null sein !"), true);
    if (withTurns && g.n == 0)
        return failedCheck(r, kal::translate("kal::coil", "Anzahl Windungen darf nicht Null sein !"), true);
    if (g.da == 0)
        return failedCheck(r, diameterZero(), true);
    if (2.0L * g.di > g.da)
        return failedCheck(r, diameterTooSmall(), false);
    if (withTurns && !turnsFit(g))
        return failedCheck(
            r, kal::translate("kal::coil", "Spulenlänge für vorgegebene Drahtdicke und Anzahl Windungen zu klein !"),
            false);
    return r;
}

bool turnsFit(const CoilGeometry &g)
{
    return !(static_cast<Extended>(g.n) * g.di > g.l);
}

InductanceResult airCoilFormulas(bool correction, const CoilGeometry &g)
{
    InductanceResult r;
    r.D = meanDiameter(g.da, g.di);
    const double D = r.D;
    const Extended n = g.n;
    r.pitch = toDouble(fdiv(g.l, n));
    r.circumference = toDouble(Pi * D);
    // n turns of a helix: each turn is the hypotenuse of circumference and pitch.
    const Extended c = r.circumference, p = r.pitch;
    r.lw = toDouble(checked(fsqrt(c * c + p * p) * n));
    const Extended numerator = checked(Mu0Pi * n * n * D * D);
    r.Lt = toDouble(fdiv(numerator, 4.0L * g.l * 1000.0L));
    r.Lc = toDouble(fdiv(numerator, checked((0.45L * D + g.l) * 4.0L * 1000.0L)));
    r.k = toDouble(fdiv(r.Lc, r.Lt));
    r.L = correction ? r.Lc : r.Lt;
    r.wireLengthComputed = true;
    r.hasCorrectionValues = true;
    r.toleranceExceeded = correction && 0.4L * D >= g.l;
    return r;
}

double meanDiameter(double da, double di)
{
    return toDouble(static_cast<Extended>(da) - di);
}

InductanceResult evaluateInductance(int type, bool correction, const CoilGeometry &g)
{
    InductanceResult r;
    r.D = meanDiameter(g.da, g.di);
    switch (type) {
    case AirCoil:
        return airCoil(correction, g);
    case Loop:
        return loop(r, g);
    case StraightConductor:
        return straightConductor(r, g);
    default:
        r.L = 0;
        return r;
    }
}

QString hundredthsText(Extended hundredfold)
{
    return floatToText(toDouble(static_cast<Extended>(roundInt(hundredfold)) * 0.01L));
}

QString quotientText(double l, double D)
{
    return hundredthsText(fdiv(100.0L * l, D));
}

QString correctionFactorText(double k)
{
    return hundredthsText(100.0L * k);
}

QString wireLengthText(double lw)
{
    return floatToText(lw, 5);
}

sErg FormatHenry(double Value)
{
    struct Range
    {
        Extended lowerLimit;
        const char16_t *unit;
        Extended factor;
    };
    // Held at extended precision: the double nearest 1e-6 lies below 1e-6L
    // and so is shown as 1000 nanoHenry.
    static constexpr Range ranges[] = {
        {1.0L, u"Henry", 1.0L},      {1e-3L, u"milliHenry", 1e3L},  {1e-6L, u"microHenry", 1e6L},
        {1e-9L, u"nanoHenry", 1e9L}, {1e-12L, u"pikoHenry", 1e12L}, {1e-15L, u"femtoHenry", 1e15L},
    };
    QString unit;
    Extended factor = 0;
    for (const Range &range : ranges) {
        if (static_cast<Extended>(Value) >= range.lowerLimit) {
            unit = QString::fromUtf16(range.unit);
            factor = range.factor;
            break;
        }
    }
    sErg result;
    result.Einheit = unit;
    result.Wert = hundredthsText(100.0L * Value * factor);
    return result;
}

int insertUnitIndex(double henries)
{
    const Extended v = henries;
    if (v >= 1e-3L)
        return 2;
    if (v >= 1e-6L)
        return 1;
    return 0;
}

QString insertValueText(double henries, int unitIndex)
{
    const double f = toDouble(unitFactor(unitIndex) * 1e-9L);
    return hundredthsText(fdiv(100.0L * henries, f));
}

double CoilSliderToValue(int Position)
{
    if (Position >= 0 && Position <= 20)
        return Position * 0.5;
    if (Position >= 21 && Position <= 60)
        return Position - 10;
    if (Position >= 61 && Position <= 155)
        return (Position - 55) * 10.0;
    return 0;
}

int CoilValueToSlider(double Value)
{
    const Extended tenfold = 10.0L * Value;
    // Far outside the sliders' range (and beyond what rounds into 32 bits):
    // no position reaches it.
    if (!(std::fabs(tenfold) <= static_cast<Extended>(std::numeric_limits<std::int32_t>::max())))
        return 0;
    const std::int32_t r = roundInt(tenfold);
    std::int32_t position = 0;
    if (r >= 0 && r <= 100)
        position = RoundUp(toDouble(2.0L * Value));
    else if (r >= 101 && r <= 500)
        position = RoundUp(toDouble(Value + 10.0L));
    else if (r >= 501 && r <= 10000)
        position = RoundUp(toDouble(0.1L * Value + 55.0L));
    // Lengths just above 1000 mm would need position 156.
    return position <= 155 ? position : 0;
}

std::int32_t RoundUp(double Value)
{
    const std::int32_t whole = truncInt(Value);
    if (static_cast<Extended>(Value) - whole > 0)
        return addInt(whole, 1);
    return whole;
}

} // namespace kal::coil
