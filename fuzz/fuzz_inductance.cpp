// The inductance calculator on any geometry (NaN, infinities, denormals,
// negative and huge values): every result is either a finite inductance that
// agrees with a reference computed here from the textbook formulas, a failed
// check whose condition really holds, or an arithmetic failure (thrown or
// reported as the formula's message) that the reference confirms. The texts
// shown from the results and the coil sliders' length mapping are checked too.

#include "fuzz_support.h"

#include "core/coil/inductance.h"
#include "core/platform/errors.h"

#include <functional>
#include <optional>

namespace {

using LD = long double;
using kal::coil::InductanceResult;
using Status = InductanceResult::Status;

bool nearDoubleLimit(LD x)
{
    const LD a = std::fabs(x);
    return std::fabs(a / static_cast<LD>(DBL_MAX) - 1) < 1e-12L || (a != 0 && a < 1e-290L);
}

// What the program must produce, computed independently.
struct Reference
{
    bool throws = false;     // an unguarded arithmetic failure
    bool borderline = false; // some value sits at the edge of the double range
    Status status = Status::Ok;
    QString message;
    bool boxAlways = true;
    LD L = 0, lw = 0, pitch = 0, circumference = 0, Lt = 0, Lc = 0, k = 0;
    LD Ltolerance = 0; // absolute
    bool tolerance = false;
};

// Stores a named result as a double; nullopt for NaN, infinity or overflow.
std::optional<double> store(LD x, Reference &ref)
{
    ref.borderline |= nearDoubleLimit(x);
    if (std::isnan(x) || std::isinf(x) || std::fabs(x) > static_cast<LD>(DBL_MAX))
        return std::nullopt;
    return static_cast<double>(x);
}

const QString DiameterZero = QStringLiteral("Außendurchmesser darf nicht Null sein !");
const QString DiameterTooSmall = QStringLiteral("Außendurchmesser für vorgegebene Drahtdicke zu klein !");

Reference reference(int type, bool correction, const kal::coil::CoilGeometry &g)
{
    Reference ref;
    const auto D = store(static_cast<LD>(g.da) - g.di, ref);
    if (!D) {
        ref.throws = true;
        return ref;
    }
    auto check = [&](bool condition, const QString &message, bool boxAlways) {
        if (condition && ref.status == Status::Ok) {
            ref.status = Status::CheckFailed;
            ref.message = message;
            ref.boxAlways = boxAlways;
        }
    };
    const LD pi = 3.14159265358979323846L;
    if (type == kal::coil::AirCoil) {
        check(g.l == 0, QStringLiteral("Spulenlänge darf nicht Null sein !"), true);
        check(g.n == 0, QStringLiteral("Anzahl Windungen darf nicht Null sein !"), true);
        check(g.da == 0, DiameterZero, true);
        check(2 * static_cast<LD>(g.di) > g.da, DiameterTooSmall, false);
        check(static_cast<LD>(g.n) * g.di > g.l,
              QStringLiteral("Spulenlänge für vorgegebene Drahtdicke und Anzahl Windungen zu klein !"), false);
        if (ref.status != Status::Ok)
            return ref;
        const auto pitch = store(static_cast<LD>(g.l) / g.n, ref);
        const auto circ = store(pi * *D, ref);
        if (!pitch || !circ) {
            ref.throws = true;
            return ref;
        }
        // One turn of the helix is the hypotenuse of circumference and pitch.
        const auto lw = store(std::hypot(static_cast<LD>(*circ), static_cast<LD>(*pitch)) * g.n, ref);
        // mu0 pi n² D² / (4 l) and / (4 (l + 0.45 D)), lengths in mm.
        const LD nD = static_cast<LD>(g.n) * *D;
        const LD core = 1.256637061e-6L * pi * nD * nD / 4000;
        const auto Lt = store(core / g.l, ref);
        const LD lEff = 0.45L * *D + g.l;
        const auto Lc = lEff == 0 ? std::nullopt : store(core / lEff, ref);
        if (!lw || !Lt || !Lc || *Lt == 0) {
            ref.throws = true;
            return ref;
        }
        const auto k = store(static_cast<LD>(*Lc) / *Lt, ref);
        if (!k) {
            ref.throws = true;
            return ref;
        }
        ref.pitch = *pitch;
        ref.circumference = *circ;
        ref.lw = *lw;
        ref.Lt = *Lt;
        ref.Lc = *Lc;
        ref.k = *k;
        ref.L = correction ? *Lc : *Lt;
        ref.Ltolerance = std::fabs(ref.L) * 1e-14L;
        return ref;
    }
    if (type == kal::coil::Loop) {
        check(g.di == 0, QStringLiteral("Drahtdicke darf nicht Null sein !"), true);
        check(g.da == 0, DiameterZero, true);
        check(2 * static_cast<LD>(g.di) > g.da, DiameterTooSmall, false);
        if (ref.status != Status::Ok)
            return ref;
        // mu0 (D/2) [(1 + d²/(8D²)) ln(8D/d) - 1.75 + d²/(24D²)], d = di.
        const LD d = g.di, q = 8 * static_cast<LD>(*D) / d;
        std::optional<double> L;
        LD scale = 0;
        if (q > 0 && std::isfinite(q) && *D != 0) {
            const LD ratio = (d / *D) * (d / *D);
            const LD a = std::log(q) * (1 + ratio / 8), b = ratio / 24;
            scale = static_cast<LD>(*D) * 0.5L * 1.256637061e-6L * 0.001L;
            if (std::isfinite(a) && std::isfinite(b) && std::isfinite(a - 1.75L + b))
                L = store((a - 1.75L + b) * scale, ref);
            // The bracket may cancel: allow for the rounding of its terms.
            ref.Ltolerance = (std::fabs(a) + 1.75L + std::fabs(b)) * std::fabs(scale) * 1e-14L;
        }
        if (!L) {
            ref.status = Status::FormulaFailed;
            ref.message = QStringLiteral("Fehler bei Berechnung Leiter-Schleife.");
            return ref;
        }
        const auto lw = store(pi * *D, ref);
        if (!lw) {
            ref.throws = true;
            return ref;
        }
        ref.L = *L;
        ref.lw = *lw;
        return ref;
    }
    if (type == kal::coil::StraightConductor) {
        // A thin wire: mu0 lw / (2 pi) (ln(4 lw / di) - 3/4), lengths in mm;
        // only for a wire thinner than it is long, both above 0.
        std::optional<double> L;
        if (g.di > 0 && g.lw > 0 && g.di < g.lw) {
            const LD lw = g.lw;
            L = store(1.256637061e-6L * lw / (2 * pi) * (std::log(4 * lw / g.di) - 0.75L) * 0.001L, ref);
        }
        if (!L) {
            ref.status = Status::FormulaFailed;
            ref.message = QStringLiteral("Fehler bei Berechnung gerader Leiter. ");
            return ref;
        }
        ref.L = *L;
        // With di < lw the bracket stays above ln 4 - 3/4: no cancellation,
        // so plain relative rounding suffices.
        ref.Ltolerance = std::fabs(ref.L) * 1e-14L;
        return ref;
    }
    return ref; // any other type: L = 0
}

// Runs a step that may fail arithmetically; any other exception is a fault.
bool failsArithmetically(const std::function<void()> &step, const QString &where)
{
    try {
        step();
    } catch (const kal::EMathError &) {
        return true;
    } catch (...) {
        fuzz::fail("something other than an arithmetic failure was thrown", where);
    }
    return false;
}

bool closeTo(LD got, LD want, LD absTolerance)
{
    return std::fabs(got - want) <= absTolerance + std::fabs(want) * 1e-14L + 4.95e-324L;
}

// A text of hundredths must read back within half a hundredth of the value.
void checkHundredths(const QString &text, LD value, const QString &where)
{
    double back = 0;
    FUZZ_CHECK(kal::tryTextToFloat(text, back), where + QStringLiteral(" text '%1'").arg(text));
    FUZZ_CHECK(std::fabs(back - value) <= 0.005L * (1 + 1e-9L) + std::fabs(value) * 1e-15L,
               where + QStringLiteral(" text '%1'").arg(text));
}

void checkEvaluation(int type, bool correction, const kal::coil::CoilGeometry &g)
{
    const QString where =
        QStringLiteral("type %1, correction %2, da %3, di %4, n %5, l %6, lw %7")
            .arg(type)
            .arg(int(correction))
            .arg(fuzz::show(g.da), fuzz::show(g.di), fuzz::show(g.n), fuzz::show(g.l), fuzz::show(g.lw));
    const Reference ref = reference(type, correction, g);
    InductanceResult r;
    const bool threw = failsArithmetically([&] { r = kal::coil::evaluateInductance(type, correction, g); }, where);
    if (ref.borderline)
        return;
    FUZZ_CHECK(threw == ref.throws, where + QStringLiteral(", threw %1").arg(threw));
    if (threw)
        return;
    const QString got = where
                        + QStringLiteral(", status %1 '%2', L %3 (reference %4)")
                              .arg(int(r.status))
                              .arg(r.message, fuzz::show(r.L), fuzz::show(ref.L));
    FUZZ_CHECK(r.status == ref.status, got);
    if (r.status != Status::Ok) {
        FUZZ_CHECK(r.message == ref.message && r.boxAlways == ref.boxAlways, got);
        return;
    }
    FUZZ_CHECK(std::isfinite(r.L) && closeTo(r.L, ref.L, ref.Ltolerance), got);

    // The texts shown from an air coil's results.
    if (type == kal::coil::AirCoil) {
        FUZZ_CHECK(r.wireLengthComputed && r.hasCorrectionValues, got);
        FUZZ_CHECK(closeTo(r.lw, ref.lw, 0) && closeTo(r.pitch, ref.pitch, 0)
                       && closeTo(r.circumference, ref.circumference, 0) && closeTo(r.Lt, ref.Lt, 0)
                       && closeTo(r.Lc, ref.Lc, 0) && closeTo(r.k, ref.k, 0),
                   got);
        FUZZ_CHECK(r.toleranceExceeded == (correction && 0.4L * r.D >= g.l), got);
        fuzz::checkNumberText(kal::coil::wireLengthText(r.lw), r.lw, 5, "wireLengthText");

        QString text;
        const LD quotient = 100.0L * g.l / r.D;
        if (!failsArithmetically([&] { text = kal::coil::quotientText(g.l, r.D); }, got))
            checkHundredths(text, static_cast<LD>(g.l) / r.D, got + QStringLiteral(", L/D"));
        else
            FUZZ_CHECK(r.D == 0 || !(std::fabs(quotient) < 2147483647.0L), got);
        if (!failsArithmetically([&] { text = kal::coil::correctionFactorText(r.k); }, got))
            checkHundredths(text, r.k, got + QStringLiteral(", k"));
        else
            FUZZ_CHECK(!(std::fabs(100.0L * r.k) < 2147483647.0L), got);
    } else if (type == kal::coil::Loop) {
        FUZZ_CHECK(r.wireLengthComputed && closeTo(r.lw, ref.lw, 0), got);
    }

    // "Insert": the unit index of the inductance list and the number in it.
    const int index = kal::coil::insertUnitIndex(r.L);
    FUZZ_CHECK(index >= 0 && index <= 2, got);
    const LD unit = index == 0 ? 1e-9L : index == 1 ? 1e-6L : 1e-3L;
    FUZZ_CHECK(index == 0 || r.L >= unit, got);
    FUZZ_CHECK(index == 2 || r.L < unit * 1000, got);
    QString text;
    if (!failsArithmetically([&] { text = kal::coil::insertValueText(r.L, index); }, got))
        checkHundredths(text, r.L / unit, got + QStringLiteral(", insert"));
    else
        FUZZ_CHECK(!(std::fabs(100.0L * r.L / unit) < 2147483647.0L), got);
}

// The coil sliders: a length maps to the smallest position not below it.
void checkSliders(double value, int position)
{
    const QString where = QStringLiteral("value %1, position %2").arg(fuzz::show(value)).arg(position);
    const int p = kal::coil::CoilValueToSlider(value);
    FUZZ_CHECK(p >= 0 && p <= 155, where + QStringLiteral(" -> %1").arg(p));
    if (p > 0) {
        FUZZ_CHECK(kal::coil::CoilSliderToValue(p) >= value - 1e-9, where + QStringLiteral(" -> %1").arg(p));
        FUZZ_CHECK(kal::coil::CoilSliderToValue(p - 1) < value, where + QStringLiteral(" -> %1").arg(p));
    } else {
        // Position 0 (length 0) is the answer for what no position exceeds
        // and for what lies beyond the last one.
        FUZZ_CHECK(!(value > 0 && value <= 1000), where);
    }

    // Every position's own length leads back to it.
    const int q = (position % 156 + 156) % 156;
    FUZZ_CHECK(kal::coil::CoilValueToSlider(kal::coil::CoilSliderToValue(q)) == q, where);

    // RoundUp is the ceiling, or an arithmetic failure when that leaves 32 bits.
    std::int32_t up = 0;
    if (failsArithmetically([&] { up = kal::coil::RoundUp(value); }, where))
        FUZZ_CHECK(!(std::ceil(static_cast<LD>(value)) <= 2147483647.0L
                     && std::ceil(static_cast<LD>(value)) >= -2147483648.0L),
                   where);
    else
        FUZZ_CHECK(up == std::ceil(static_cast<LD>(value)), where);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initLocale();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const std::uint8_t mode = in.ConsumeIntegral<std::uint8_t>();
    const int type = (mode & 0x70) == 0x70 ? in.ConsumeIntegral<int>() : (mode >> 4) % 3;
    const bool correction = mode & 1;
    kal::coil::CoilGeometry g;
    g.da = fuzz::consumeDouble(in);
    g.di = fuzz::consumeDouble(in);
    g.n = fuzz::consumeDouble(in);
    g.l = fuzz::consumeDouble(in);
    g.lw = fuzz::consumeDouble(in);
    checkEvaluation(type, correction, g);
    checkSliders(g.da, in.ConsumeIntegral<int>());
    return 0;
}
