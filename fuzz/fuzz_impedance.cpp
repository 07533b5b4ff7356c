// The impedance on any doubles, any switches and both connections: it either
// returns a finite number that agrees with a reference computed here in
// extended precision from the textbook forms, or reports the arithmetic
// failure, thrown (forming R², XL, XC) or flagged (the combination), with the
// preset result. Never NaN, never infinity, never a wrong magnitude.

#include "fuzz_support.h"

#include "core/platform/errors.h"
#include "core/rcl/impedance.h"

#include <optional>

namespace {

using LD = long double;

// A named intermediate result is stored as a double: NaN and anything beyond
// the double range are failures, underflow is none.
std::optional<double> stored(LD x)
{
    if (std::isnan(x) || std::isinf(x) || std::fabs(x) > static_cast<LD>(DBL_MAX) * (1 + 0x1p-54L))
        return std::nullopt;
    return static_cast<double>(x);
}

struct Reference
{
    bool throws = false;      // R², XL or XC cannot be stored
    bool borderline = false;  // too close to the double limit to insist on either outcome
    bool fails = false;       // the combination divides by zero or overflows
    LD z = 0;                 // the exact-as-possible magnitude
    LD relTolerance = 1e-13L; // allowance for the rounding in the program's order of evaluation
};

Reference reference(const rcl::Circuit &c, double R, double C, double L, double omega)
{
    Reference ref;
    // Storing a product within a hair of DBL_MAX may go either way.
    auto nearLimit = [](LD x) { return std::fabs(std::fabs(x) / static_cast<LD>(DBL_MAX) - 1) < 1e-15L; };

    const LD r2exact = static_cast<LD>(R) * R;
    std::optional<double> R2 = stored(r2exact);
    LD XL = 0, XC = 0;
    bool reactanceFails = false;
    if (c.cOn || c.lOn) {
        const LD xl = static_cast<LD>(omega) * L;
        auto sxl = stored(xl);
        if (!sxl)
            reactanceFails = true;
        else
            XL = *sxl;
        ref.borderline |= nearLimit(xl);
        if (C != 0 && omega != 0) {
            const LD xc = 1 / (static_cast<LD>(omega) * C);
            auto sxc = stored(xc);
            if (!sxc)
                reactanceFails = true;
            else
                XC = *sxc;
            ref.borderline |= nearLimit(xc);
        }
    }
    ref.borderline |= nearLimit(r2exact);
    if (!R2 || reactanceFails) {
        ref.throws = true;
        return ref;
    }

    const int on = int(c.rOn) + int(c.cOn) + int(c.lOn);
    if (on == 0) {
        ref.z = 0;
        return ref;
    }
    if (on == 1) {
        ref.z = c.rOn ? R : c.cOn ? XC : XL;
        ref.relTolerance = 0;
        return ref;
    }

    const LD r2 = *R2;
    LD z = 0;
    if (c.parallel) {
        // Only a switched-on component's zero reactance leaves the preset.
        if ((c.cOn && XC == 0) || (c.lOn && XL == 0)) {
            ref.z = c.rOn ? R : 0;
            ref.relTolerance = 0;
            return ref;
        }
        // 1/XL - 1/XC written as one fraction: no cancellation of two rounded
        // reciprocals, so the reference is the more exact of the two forms.
        const LD diff = (XC - XL) / (XL * XC);
        const LD cancellation = (1 / std::fabs(XL) + 1 / std::fabs(XC)) / std::fabs(diff);
        if (c.rOn && c.cOn && !c.lOn) {
            if (r2 == 0)
                ref.fails = true;
            else
                z = std::fabs(XC) * std::sqrt(r2) / std::sqrt(XC * XC + r2);
        } else if (c.rOn && !c.cOn && c.lOn) {
            if (r2 == 0)
                ref.fails = true;
            else
                z = std::fabs(XL) * std::sqrt(r2) / std::sqrt(XL * XL + r2);
        } else if (!c.rOn) {
            if (XL == XC)
                ref.fails = true;
            else
                z = std::fabs(XL * XC / (XC - XL));
            ref.relTolerance = 1e-13L * std::max<LD>(1, cancellation);
        } else {
            if (r2 == 0)
                ref.fails = true;
            else
                z = 1 / std::sqrt(1 / r2 + diff * diff);
            if (std::isfinite(cancellation))
                ref.relTolerance = 1e-13L * std::max<LD>(1, cancellation);
        }
    } else {
        if (c.rOn && c.cOn && !c.lOn)
            z = std::sqrt(XC * XC + r2);
        else if (c.rOn && !c.cOn && c.lOn)
            z = std::sqrt(XL * XL + r2);
        else if (!c.rOn)
            z = std::fabs(XL - XC);
        else
            z = std::sqrt((XL - XC) * (XL - XC) + r2);
    }
    if (!ref.fails) {
        ref.borderline |= nearLimit(z) || std::fabs(std::fabs(z) / static_cast<LD>(DBL_MAX) - 1) < ref.relTolerance;
        if (!stored(z))
            ref.fails = true;
        ref.z = z;
    }
    return ref;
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
    const std::uint8_t switches = in.ConsumeIntegral<std::uint8_t>();
    rcl::Circuit c;
    c.rOn = switches & 1;
    c.cOn = switches & 2;
    c.lOn = switches & 4;
    c.parallel = switches & 8;
    const double R = fuzz::consumeDouble(in);
    const double C = fuzz::consumeDouble(in);
    const double L = fuzz::consumeDouble(in);
    const double omega = fuzz::consumeDouble(in);

    const QString where = QStringLiteral("R %1, C %2, L %3, omega %4, switches R%5 C%6 L%7 %8")
                              .arg(fuzz::show(R), fuzz::show(C), fuzz::show(L), fuzz::show(omega))
                              .arg(int(c.rOn))
                              .arg(int(c.cOn))
                              .arg(int(c.lOn))
                              .arg(c.parallel ? QStringLiteral("parallel") : QStringLiteral("series"));
    const Reference ref = reference(c, R, C, L, omega);

    rcl::ImpedanceResult result;
    bool threw = false;
    try {
        result = rcl::impedance(c, R, C, L, omega);
    } catch (const kal::EMathError &) {
        threw = true;
    } catch (...) {
        fuzz::fail("impedance threw something other than an arithmetic failure", where);
    }

    if (ref.borderline)
        return 0;
    FUZZ_CHECK(threw == ref.throws, where + QStringLiteral(", threw %1").arg(threw));
    if (threw)
        return 0;

    const QString got = where
                        + QStringLiteral(", got %1 (failed %2), reference %3 (fails %4)")
                              .arg(fuzz::show(result.z))
                              .arg(int(result.failed))
                              .arg(fuzz::show(ref.z))
                              .arg(int(ref.fails));
    FUZZ_CHECK(std::isfinite(result.z), got);
    FUZZ_CHECK(result.failed == ref.fails, got);
    if (result.failed) {
        FUZZ_CHECK(result.z == (c.rOn ? R : 0.0), got);
        return 0;
    }
    const LD err = std::fabs(result.z - ref.z);
    FUZZ_CHECK(err <= std::fabs(ref.z) * ref.relTolerance + std::numeric_limits<double>::denorm_min(), got);
    return 0;
}
