// The impedance graph's arithmetic on any circuit, unit, shift, picture
// height and working frequency, against a reference worked out here: the
// 1000 samples as a whole (smallest, largest, the column of the first
// largest, the 251 plotted columns), the resonance correction, the range
// caption, the scale, each vertex, the mark column and the "Fr" mappings.
// Rounding is to the nearest integer with halves to even, into 32 bits; what
// does not fit, and any integer overflow on the shift, is an arithmetic failure.

#include "fuzz_support.h"

#include "core/graph/sampling.h"
#include "core/platform/errors.h"
#include "core/rcl/format.h"
#include "core/rcl/impedance.h"

#include <array>
#include <optional>

namespace {

using LD = long double;
constexpr LD TwoPiRef = 6.283185307179586477L;
constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();

LD unitOf(int index)
{
    static const LD units[] = {1.0L, 1e3L, 1e6L, 1e9L};
    return units[index];
}

std::optional<std::int32_t> fits(std::int64_t v)
{
    if (v < Int32Min || v > Int32Max)
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

// To the nearest integer, halves to the even one, by floor and remainder
// (not by the rounding mode the program relies on).
std::optional<std::int32_t> roundRef(LD x)
{
    if (!std::isfinite(x) || std::fabs(x) > 1e12L)
        return std::nullopt;
    LD r = std::floor(x);
    const LD rest = x - r;
    if (rest > 0.5L || (rest == 0.5L && std::fmod(r, 2.0L) != 0))
        r += 1;
    return fits(static_cast<std::int64_t>(r));
}

// Runs a step; true when it failed arithmetically. Anything else thrown is a fault.
template<class F>
bool mathFails(F &&step, const QString &where)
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

QString describe(const graph::GraphInput &in)
{
    return QStringLiteral("R%1 C%2 L%3 %4, R %5, C %6, L %7, unit %8, offset %9, resonance %10")
        .arg(int(in.circuit.rOn))
        .arg(int(in.circuit.cOn))
        .arg(int(in.circuit.lOn))
        .arg(in.circuit.parallel ? QStringLiteral("parallel") : QStringLiteral("series"))
        .arg(fuzz::show(in.R), fuzz::show(in.C), fuzz::show(in.L))
        .arg(in.unitIndex)
        .arg(in.graphOffset)
        .arg(fuzz::show(in.resonanceFreq));
}

struct SamplingRef
{
    int failedAt = 0; // the first sample index that failed, 0 for none
    std::array<double, graph::SampleCount + 1> z{};
    bool impedanceFailed = false;
};

// Every sample that can be taken: n = 4 * offset + i (4 * offset must fit on
// its own), omega = 2 pi U n stored as a double.
SamplingRef sampleRef(const graph::GraphInput &in, const QString &where)
{
    SamplingRef ref;
    const std::optional<std::int32_t> base = fits(4 * std::int64_t(in.graphOffset));
    for (int i = 1; i <= graph::SampleCount; ++i) {
        const std::optional<std::int32_t> n = base ? fits(std::int64_t(*base) + i) : std::nullopt;
        if (!n) {
            ref.failedAt = i;
            break;
        }
        const double omega = static_cast<double>(TwoPiRef * unitOf(in.unitIndex) * *n);
        rcl::ImpedanceResult r;
        if (mathFails([&] { r = rcl::impedance(in.circuit, in.R, in.C, in.L, omega); }, where)) {
            ref.failedAt = i;
            break;
        }
        FUZZ_CHECK(std::isfinite(r.z), where);
        ref.z[std::size_t(i)] = r.z;
        ref.impedanceFailed |= r.failed;
    }
    return ref;
}

void checkGraph(const graph::GraphInput &in, int height, double fm)
{
    const QString where = describe(in) + QStringLiteral(", height %1, fm %2").arg(height).arg(fuzz::show(fm));

    // Sampling.
    graph::Samples samples;
    samples.fill(-12345.0); // so that an unwritten column shows
    graph::SampleResult got;
    if (mathFails([&] { got = graph::sampleImpedance(in, samples); }, where))
        fuzz::fail("sampling let a failure escape", where);
    const SamplingRef ref = sampleRef(in, where);
    const int taken = ref.failedAt ? ref.failedAt - 1 : graph::SampleCount;
    FUZZ_CHECK(got.failed == (ref.failedAt != 0), where);
    FUZZ_CHECK(got.impedanceFailed == ref.impedanceFailed, where);
    // Column 0 shows sample 1, column k sample 4k; only those taken are written.
    for (int k = 0; k < graph::Columns; ++k) {
        const int i = k == 0 ? 1 : 4 * k;
        if (i <= taken)
            FUZZ_CHECK(samples[std::size_t(k)] == ref.z[std::size_t(i)], where + QStringLiteral(", column %1").arg(k));
        else
            FUZZ_CHECK(samples[std::size_t(k)] == -12345.0, where + QStringLiteral(", column %1").arg(k));
    }
    if (got.failed)
        return;

    double lo = 1e100, hi = 0;
    int firstMax = -1;
    for (int i = 1; i <= graph::SampleCount; ++i) {
        lo = std::min(lo, ref.z[std::size_t(i)]);
        if (ref.z[std::size_t(i)] > hi) {
            hi = ref.z[std::size_t(i)];
            firstMax = i;
        }
    }
    FUZZ_CHECK(got.zmin == lo, where + QStringLiteral(", zmin %1").arg(fuzz::show(got.zmin)));
    FUZZ_CHECK(got.zmax == hi, where + QStringLiteral(", zmax %1").arg(fuzz::show(got.zmax)));
    FUZZ_CHECK(got.maxColumn == (firstMax < 0 ? -1 : firstMax / 4), where);

    // Resonance correction: with C and L on, the impedance 0.001 Hz below a
    // resonance that lies in the unit's range and in the shifted window
    // replaces the largest (parallel) or smallest (series) value.
    bool correctionThrows = false;
    bool corrected = false;
    double correction = 0;
    bool correctionFailed = false;
    if (in.circuit.cOn && in.circuit.lOn) {
        const LD U = unitOf(in.unitIndex);
        const LD f = in.resonanceFreq;
        const std::optional<std::int32_t> kr = roundRef(f / (4 * U));
        if (!kr) {
            correctionThrows = true;
        } else if (*kr >= in.graphOffset) {
            if (std::int64_t(in.graphOffset) + 1000 > Int32Max)
                correctionThrows = true;
            else if (*kr <= in.graphOffset + 1000 && 1000 * U >= f && f >= U) {
                const double omega = static_cast<double>(TwoPiRef * static_cast<double>(f - 0.001L));
                rcl::ImpedanceResult r;
                correctionThrows = mathFails([&] { r = rcl::impedance(in.circuit, in.R, in.C, in.L, omega); }, where);
                corrected = !correctionThrows;
                correction = r.z;
                correctionFailed = r.failed;
            }
        }
    }
    graph::SampleResult after = got;
    graph::Samples placed = samples;
    const bool threw = mathFails([&] { graph::correctAndPlaceMaximum(in, after, placed); }, where);
    FUZZ_CHECK(threw == correctionThrows, where + QStringLiteral(", correction threw %1").arg(threw));
    if (threw)
        return;
    double zmin = got.zmin, zmax = got.zmax;
    if (corrected)
        (in.circuit.parallel ? zmax : zmin) = correction;
    if (zmin == 1e100)
        zmin = 0;
    FUZZ_CHECK(after.zmin == zmin && after.zmax == zmax, where);
    FUZZ_CHECK(after.correctionImpedanceFailed == correctionFailed, where);
    FUZZ_CHECK(after.maxColumn == got.maxColumn, where);
    for (int k = 0; k < graph::Columns; ++k)
        FUZZ_CHECK(placed[std::size_t(k)] == (k == got.maxColumn ? zmax : samples[std::size_t(k)]),
                   where + QStringLiteral(", placed column %1").arg(k));

    // The range caption.
    const rcl::Circuit &c = in.circuit;
    const int reactive = int(c.cOn) + int(c.lOn);
    const QString axis = c.rOn && reactive == 0    ? QStringLiteral("R")
                         : !c.rOn && reactive == 1 ? QStringLiteral("Rb")
                                                   : QStringLiteral("Rs");
    FUZZ_CHECK(graph::axisName(c) == axis, where);
    static const char *const unitNames[] = {"Hz", "KHz", "MHz", "GHz"};
    FUZZ_CHECK(graph::unitText(in.unitIndex) == QLatin1String(unitNames[in.unitIndex]), where);
    QString caption;
    const bool captionThrew = mathFails(
        [&] { caption = graph::rangeCaption(in.graphOffset, in.unitIndex, axis, after.zmin, after.zmax); }, where);
    const std::optional<std::int32_t> base = fits(4 * std::int64_t(in.graphOffset));
    const std::optional<std::int32_t> last = base ? fits(std::int64_t(*base) + 1000) : std::nullopt;
    FUZZ_CHECK(captionThrew == !last, where);
    if (!captionThrew) {
        const sErg a = rcl::FormatOhm(after.zmin), b = rcl::FormatOhm(after.zmax);
        const QString expected =
            QStringLiteral("f = %1 - %2 %3, %4 = %5 %6 - %7 %8")
                .arg(*base + 1)
                .arg(*last)
                .arg(QLatin1String(unitNames[in.unitIndex]), axis, a.Wert, a.Einheit, b.Wert, b.Einheit);
        FUZZ_CHECK(caption == expected, where + QStringLiteral(", caption '%1', expected '%2'").arg(caption, expected));
    }

    // The scale: (height - 16) / zmax, stored as a double; 0 when zmax is not positive.
    double scale = 0;
    const bool scaleThrew = mathFails([&] { scale = graph::graphScale(height, after.zmax); }, where);
    if (after.zmax > 0) {
        const double expected = static_cast<double>(static_cast<LD>(height - 16) / after.zmax);
        FUZZ_CHECK(scaleThrew == std::isinf(expected), where);
        if (!scaleThrew)
            FUZZ_CHECK(scale == expected, where + QStringLiteral(", scale %1").arg(fuzz::show(scale)));
    } else {
        FUZZ_CHECK(!scaleThrew && scale == 0, where);
    }
    if (scaleThrew)
        return;

    // The curve: a vertex per column, y = round((height - 16) - scale * z) + 4,
    // at (k + 8, y + 8); the first column that fails ends it.
    const graph::Curve curve = graph::curve(height, scale, placed);
    int failedColumn = -1;
    for (int k = 0; k < graph::Columns; ++k) {
        const LD v = (height - 16) - static_cast<LD>(scale) * placed[std::size_t(k)];
        const std::optional<std::int32_t> r = roundRef(v);
        const std::optional<std::int32_t> y = r ? fits(std::int64_t(*r) + 4) : std::nullopt;
        const std::optional<std::int32_t> shown = y ? fits(std::int64_t(*y) + 8) : std::nullopt;
        std::int32_t single = 0;
        const bool singleThrew =
            mathFails([&] { single = graph::vertexY(height, scale, placed[std::size_t(k)]); }, where);
        FUZZ_CHECK(singleThrew == !y && (!y || single == *y), where + QStringLiteral(", vertex %1").arg(k));
        if (!shown) {
            failedColumn = k;
            break;
        }
        FUZZ_CHECK(std::size_t(k) < curve.vertices.size() && curve.vertices[std::size_t(k)] == QPoint(k + 8, *shown),
                   where + QStringLiteral(", vertex %1").arg(k));
    }
    FUZZ_CHECK(curve.failedColumn == failedColumn, where);
    FUZZ_CHECK(curve.vertices.size() == std::size_t(failedColumn < 0 ? graph::Columns : failedColumn), where);

    // The mark: round(fm / 4 - offset), drawn for columns 0 to 250.
    std::int32_t mark = 0;
    const bool markThrew = mathFails([&] { mark = graph::markColumn(fm, in.graphOffset); }, where);
    const std::optional<std::int32_t> expectedMark = roundRef(static_cast<LD>(fm) * 0.25L - in.graphOffset);
    FUZZ_CHECK(markThrew == !expectedMark && (markThrew || mark == *expectedMark),
               where + QStringLiteral(", mark %1").arg(mark));
    if (!markThrew)
        FUZZ_CHECK(graph::markVisible(mark) == (mark >= 0 && mark <= 250), where);
}

// "Fr": slider position, resonance column, whether the shift stays, and the
// resonance as a number in the list's unit.
void checkResonanceButton(double f, int unitIndex, std::int32_t n, std::int32_t offset)
{
    const QString where =
        QStringLiteral("f %1, unit %2, n %3, offset %4").arg(fuzz::show(f)).arg(unitIndex).arg(n).arg(offset);
    const std::int32_t position = n < 0 ? 77 : n < 10 ? n : n <= 1000 ? 9 + n / 10 : 77;
    FUZZ_CHECK(graph::resonanceSliderPosition(n, 77) == position, where);

    std::int32_t kr = 0;
    const bool krThrew = mathFails([&] { kr = graph::resonanceColumn(f, unitIndex); }, where);
    const std::optional<std::int32_t> expectedKr = roundRef(static_cast<LD>(f) / (unitOf(unitIndex) * 4));
    FUZZ_CHECK(krThrew == !expectedKr && (krThrew || kr == *expectedKr), where);

    bool keep = false;
    const bool keepThrew = mathFails([&] { keep = graph::keepShiftFor(n, offset); }, where);
    const bool overflows = n >= offset && std::int64_t(offset) + 1000 > Int32Max;
    FUZZ_CHECK(keepThrew == overflows, where);
    if (!keepThrew)
        FUZZ_CHECK(keep == (offset <= n && std::int64_t(n) <= std::int64_t(offset) + 1000), where);

    QString text;
    const bool textThrew = mathFails([&] { text = graph::resonanceInUnit(f, unitIndex); }, where);
    const double inUnit = static_cast<double>(static_cast<LD>(f) / unitOf(unitIndex));
    FUZZ_CHECK(textThrew == !std::isfinite(inUnit), where);
    if (!textThrew)
        fuzz::checkNumberText(text, inUnit, 5, "resonanceInUnit");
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
    graph::GraphInput g;
    const std::uint8_t switches = in.ConsumeIntegral<std::uint8_t>();
    g.circuit = {bool(switches & 1), bool(switches & 2), bool(switches & 4), bool(switches & 8)};
    g.unitIndex = in.ConsumeIntegralInRange<int>(0, 3);
    const std::uint8_t shiftMode = in.ConsumeIntegral<std::uint8_t>();
    g.graphOffset =
        shiftMode < 200 ? in.ConsumeIntegralInRange<std::int32_t>(0, 2000) : in.ConsumeIntegral<std::int32_t>();
    g.R = fuzz::consumeDouble(in);
    g.C = fuzz::consumeDouble(in);
    g.L = fuzz::consumeDouble(in);
    // Mostly the circuit's own resonance, so that the correction is reached.
    const std::uint8_t resonanceMode = in.ConsumeIntegral<std::uint8_t>();
    if (resonanceMode < 160 && g.L * g.C > 0 && std::isfinite(g.L * g.C))
        g.resonanceFreq = static_cast<double>(1 / (std::sqrt(static_cast<LD>(g.L) * g.C) * TwoPiRef));
    else
        g.resonanceFreq = fuzz::consumeDouble(in);
    const int height = in.ConsumeBool() ? 176 : in.ConsumeIntegralInRange<int>(0, 4000);
    // The working frequency: mostly as the slider or the user writes it, a
    // whole number or one with a decimal or two, which also meets the halves
    // of the mark column (fm = 4k + 2); else any double.
    const std::uint8_t fmMode = in.ConsumeIntegral<std::uint8_t>();
    double fm;
    if (fmMode < 96)
        fm = in.ConsumeIntegralInRange<int>(0, 5000);
    else if (fmMode < 160)
        fm = in.ConsumeIntegralInRange<int>(-100000, 1000000) / (fmMode % 2 ? 10.0 : 100.0);
    else
        fm = fuzz::consumeDouble(in);
    checkGraph(g, height, fm);

    const std::int32_t n = in.ConsumeIntegral<std::int32_t>();
    checkResonanceButton(g.resonanceFreq, g.unitIndex, in.ConsumeBool() ? n : n % 1100, g.graphOffset);
    return 0;
}
