// The impedance graph's arithmetic without any window: sampling, the
// resonance correction, the range line, the scale, the polyline, the mark
// column and the "Fr" mappings.

#include "core/graph/sampling.h"
#include "core/platform/arith.h"
#include "core/platform/errors.h"
#include "core/platform/numtext.h"
#include "core/rcl/format.h"
#include "core/rcl/impedance.h"

#include <QtTest>

#include <cstdint>
#include <limits>

using graph::GraphInput;
using graph::Samples;

Q_DECLARE_METATYPE(GraphInput)

namespace {

constexpr int Hz = 0, KHz = 1, MHz = 2, GHz = 3;
constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();

GraphInput input(rcl::Circuit circuit, double R, double C, double L, int unit, std::int32_t offset = 0,
                 double resonance = 0)
{
    GraphInput in;
    in.circuit = circuit;
    in.R = R;
    in.C = C;
    in.L = L;
    in.unitIndex = unit;
    in.graphOffset = offset;
    in.resonanceFreq = resonance;
    return in;
}

// The impedance at frequency number n of the window (n units of the list).
double zAt(const GraphInput &in, std::int64_t n)
{
    const double omega = kal::toDouble(kal::TwoPi * kal::unitFactor(in.unitIndex) * n);
    return rcl::impedance(in.circuit, in.R, in.C, in.L, omega).z;
}

// The impedance 0.001 Hz below the given resonance.
double zBelowResonance(const GraphInput &in)
{
    const double fa = kal::toDouble(static_cast<kal::Extended>(in.resonanceFreq) - 0.001L);
    return rcl::impedance(in.circuit, in.R, in.C, in.L, kal::toDouble(kal::TwoPi * fa)).z;
}

const rcl::Circuit ROnly{true, false, false, true};
const rcl::Circuit COnly{false, true, false, true};
const rcl::Circuit LOnly{false, false, true, true};
const rcl::Circuit Nothing{false, false, false, true};
const rcl::Circuit CLParallel{false, true, true, true};
const rcl::Circuit RCLParallel{true, true, true, true};
const rcl::Circuit RCLSeries{true, true, true, false};
const rcl::Circuit RCParallel{true, true, false, true};

// 1 nF with the inductance that puts the resonance at about 200 KHz.
constexpr double C1n = 1e-9;
constexpr double L200k = 6.332573977646111e-4;

} // namespace

class TestGraph : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void sampling_data();
    void sampling();
    void sampleColumns();
    void samplingFailures_data();
    void samplingFailures();
    void correctionFailure_data();
    void correctionFailure();

    void axisName_data();
    void axisName();
    void rangeCaption_data();
    void rangeCaption();

    void graphScale_data();
    void graphScale();
    void vertexY_data();
    void vertexY();
    void vertexYFailure_data();
    void vertexYFailure();
    void curve_data();
    void curve();

    void markColumn_data();
    void markColumn();

    void resonanceSliderPosition_data();
    void resonanceSliderPosition();
    void resonanceInUnit_data();
    void resonanceInUnit();
    void resonanceColumn_data();
    void resonanceColumn();
    void keepShift_data();
    void keepShift();
    void keepShiftOverflow();
};

void TestGraph::initTestCase()
{
    // The range texts carry the German decimal comma.
    QCOMPARE(kal::decimalSeparator(), QChar(u','));
}

void TestGraph::sampling_data()
{
    QTest::addColumn<GraphInput>("in");
    QTest::addColumn<double>("zmin");
    QTest::addColumn<double>("zmax");
    QTest::addColumn<int>("maxColumn");

    // R alone: every sample equal; the tie keeps the first column.
    QTest::newRow("R alone") << input(ROnly, 1e4, 1e-11, 8e-8, MHz) << 1e4 << 1e4 << 0;
    {
        // C alone falls with frequency, L alone rises.
        const GraphInput c = input(COnly, 1e4, 1e-11, 8e-8, MHz);
        QTest::newRow("C alone") << c << zAt(c, 1000) << zAt(c, 1) << 0;
        const GraphInput l = input(LOnly, 1e4, 1e-11, 8e-8, MHz);
        QTest::newRow("L alone") << l << zAt(l, 1) << zAt(l, 1000) << 250;
        const GraphInput shifted = input(LOnly, 1e4, 1e-11, 8e-8, GHz, 10);
        QTest::newRow("L alone, GHz, shift 10") << shifted << zAt(shifted, 41) << zAt(shifted, 1040) << 250;
    }
    // Nothing switched on: Zmin takes the first 0 (0 is not >= 1e100), Zmax stays 0.
    QTest::newRow("nothing on") << input(Nothing, 1e4, 1e-11, 8e-8, MHz) << 0.0 << 0.0 << -1;
    // A negative R alone: nothing is above the start value 0.
    QTest::newRow("negative R alone") << input(ROnly, -5, 0, 0, KHz) << -5.0 << 0.0 << -1;
    // Values above the start value of Zmin leave it, and it becomes 0.
    QTest::newRow("R above 1e100") << input(ROnly, 1e101, 0, 0, Hz) << 0.0 << 1e101 << 0;
    {
        // A sharp parallel peak at 1102 MHz, with the window at 401..1400 MHz:
        // fine sample i = 702, plotted column 175, whose own sample is 1100 MHz.
        // The resonance lies above 1000 units, so there is no correction.
        const double L = 2.0858e-8;
        const double C = 1e-12;
        const GraphInput peak = input(RCLParallel, 1e6, C, L, MHz, 100, rcl::resonanceFrequency(L, C));
        QTest::newRow("sharp parallel peak between columns") << peak << zAt(peak, 401) << zAt(peak, 1102) << 175;
    }
    {
        // Parallel C and L resonating at about 200 KHz, shift 10 (Kr = 50):
        // Zmax is the impedance 0.001 Hz below the resonance, in the column
        // of the largest sample (n = 200, column 40).
        const GraphInput par = input(CLParallel, 0, C1n, L200k, KHz, 10, rcl::resonanceFrequency(L200k, C1n));
        QTest::newRow("parallel resonance correction") << par << zAt(par, 1040) << zBelowResonance(par) << 40;
        // Series R, C and L: the correction sets Zmin instead.
        const GraphInput ser = input(RCLSeries, 50, C1n, L200k, KHz, 10, rcl::resonanceFrequency(L200k, C1n));
        QTest::newRow("series resonance correction") << ser << zBelowResonance(ser) << zAt(ser, 1040) << 250;
        // Shift 60 puts the resonance (Kr = 50) left of the window: no correction.
        const GraphInput left = input(CLParallel, 0, C1n, L200k, KHz, 60, rcl::resonanceFrequency(L200k, C1n));
        QTest::newRow("resonance left of the window") << left << zAt(left, 1240) << zAt(left, 241) << 0;
        // Resonance below one unit (U = 1 MHz): no correction.
        const GraphInput below = input(CLParallel, 0, C1n, L200k, MHz, 0, rcl::resonanceFrequency(L200k, C1n));
        QTest::newRow("resonance below the unit") << below << zAt(below, 1000) << zAt(below, 1) << 0;
    }
}

void TestGraph::sampling()
{
    QFETCH(GraphInput, in);
    QFETCH(double, zmin);
    QFETCH(double, zmax);
    QFETCH(int, maxColumn);

    Samples samples{};
    graph::SampleResult r = graph::sampleImpedance(in, samples);
    QVERIFY(!r.failed);
    graph::correctAndPlaceMaximum(in, r, samples);

    QCOMPARE(r.zmin, zmin);
    QCOMPARE(r.zmax, zmax);
    QCOMPARE(r.maxColumn, maxColumn);
    // The largest value (or the corrected one) stands in its column.
    if (maxColumn >= 0)
        QCOMPARE(samples[std::size_t(maxColumn)], zmax);
    QVERIFY(!r.impedanceFailed);
    QVERIFY(!r.correctionImpedanceFailed);
}

void TestGraph::sampleColumns()
{
    // Column 0 holds n = 4 * shift + 1, column k the value at n = 4 * (shift + k).
    const GraphInput in = input(LOnly, 0, 0, 8e-8, MHz, 10);
    Samples samples{};
    graph::SampleResult r = graph::sampleImpedance(in, samples);
    graph::correctAndPlaceMaximum(in, r, samples);
    QCOMPARE(samples[0], zAt(in, 41));
    QCOMPARE(samples[1], zAt(in, 44));
    QCOMPARE(samples[2], zAt(in, 48));
    QCOMPARE(samples[100], zAt(in, 440));
    QCOMPARE(samples[250], zAt(in, 1040));

    // The sharp peak's own column is overwritten; its neighbours keep their samples.
    const double L = 2.0858e-8;
    const GraphInput peak = input(RCLParallel, 1e6, 1e-12, L, MHz, 100, 1.102e9);
    Samples p{};
    graph::SampleResult pr = graph::sampleImpedance(peak, p);
    graph::correctAndPlaceMaximum(peak, pr, p);
    QCOMPARE(p[174], zAt(peak, 1096));
    QCOMPARE(p[176], zAt(peak, 1104));
    QVERIFY(p[175] > 10 * zAt(peak, 1100));
}

void TestGraph::samplingFailures_data()
{
    QTest::addColumn<GraphInput>("in");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<bool>("impedanceFailed");
    QTest::addColumn<int>("columnsWritten"); // columns 0..n-1 hold their sample

    // 4 * shift overflows at once.
    QTest::newRow("shift times four overflows") << input(ROnly, 7, 0, 0, MHz, IntMax / 4 + 1) << true << false << 0;
    // 4 * shift fits, 4 * shift + i overflows after some samples: i = 1..503
    // fit, which fills columns 0..125.
    QTest::newRow("sum overflows late") << input(ROnly, 7, 0, 0, MHz, (IntMax - 503) / 4) << true << false << 126;
    // R squared beyond the double range.
    QTest::newRow("R squared overflows") << input(RCParallel, 1e200, 1e-11, 8e-8, MHz) << true << false << 0;
    // omega * C underflows to a denormal; its reciprocal overflows.
    QTest::newRow("reactance overflows") << input(COnly, 0, 1e-320, 0, Hz) << true << false << 0;
    // 1 / R^2 with R = 0 in a parallel circuit: caught inside the impedance,
    // every sample is the preset 0 and the sampling goes on.
    QTest::newRow("caught inside the impedance") << input(RCParallel, 0, 1e-11, 8e-8, MHz) << false << true << 251;
}

void TestGraph::samplingFailures()
{
    QFETCH(GraphInput, in);
    QFETCH(bool, failed);
    QFETCH(bool, impedanceFailed);
    QFETCH(int, columnsWritten);

    Samples samples;
    samples.fill(-123.0);
    const graph::SampleResult r = graph::sampleImpedance(in, samples);
    QCOMPARE(r.failed, failed);
    QCOMPARE(r.impedanceFailed, impedanceFailed);
    for (int k = 0; k < columnsWritten; ++k)
        QVERIFY2(samples[std::size_t(k)] != -123.0, qPrintable(QString::number(k)));
    for (int k = columnsWritten; k < graph::Columns; ++k)
        QVERIFY2(samples[std::size_t(k)] == -123.0, qPrintable(QString::number(k)));
}

void TestGraph::correctionFailure_data()
{
    QTest::addColumn<GraphInput>("in");
    // The resonance column does not fit 32 bits.
    QTest::newRow("resonance column out of range") << input(CLParallel, 0, C1n, L200k, Hz, 0, 1e300);
    // shift + 1000 overflows while the resonance column is not left of it.
    QTest::newRow("shift plus 1000 overflows") << input(CLParallel, 0, C1n, L200k, Hz, IntMax - 10, 4.0 * IntMax);
}

void TestGraph::correctionFailure()
{
    // Not guarded: the failure leaves the drawing for the general handler.
    QFETCH(GraphInput, in);
    graph::SampleResult r;
    r.zmax = 5;
    r.maxColumn = 3;
    Samples samples{};
    QVERIFY_THROWS_EXCEPTION(kal::EMathError, graph::correctAndPlaceMaximum(in, r, samples));
}

void TestGraph::axisName_data()
{
    QTest::addColumn<bool>("r");
    QTest::addColumn<bool>("c");
    QTest::addColumn<bool>("l");
    QTest::addColumn<QString>("name");
    QTest::newRow("none") << false << false << false << "Rs";
    QTest::newRow("R") << true << false << false << "R";
    QTest::newRow("C") << false << true << false << "Rb";
    QTest::newRow("L") << false << false << true << "Rb";
    QTest::newRow("RC") << true << true << false << "Rs";
    QTest::newRow("RL") << true << false << true << "Rs";
    QTest::newRow("CL") << false << true << true << "Rs";
    QTest::newRow("RCL") << true << true << true << "Rs";
}

void TestGraph::axisName()
{
    QFETCH(bool, r);
    QFETCH(bool, c);
    QFETCH(bool, l);
    QFETCH(QString, name);
    QCOMPARE(graph::axisName({r, c, l, true}), name);
    QCOMPARE(graph::axisName({r, c, l, false}), name);
}

void TestGraph::rangeCaption_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("axis");
    QTest::addColumn<double>("zmin");
    QTest::addColumn<double>("zmax");
    QTest::addColumn<QString>("caption");

    QTest::newRow("MHz, shift 0") << 0 << MHz << "R" << 1e4 << 1e4 << "f = 1 - 1000 MHz, R = 10 KOhm - 10 KOhm";
    QTest::newRow("MHz, shift 10") << 10 << MHz << "Rs" << 15.915 << 159.1349
                                   << "f = 41 - 1040 MHz, Rs = 15,915 Ohm - 159,13 Ohm";
    QTest::newRow("Hz") << 0 << Hz << "Rb" << 0.5 << 2e6 << "f = 1 - 1000 Hz, Rb = 0,5 Ohm - 2 MOhm";
    QTest::newRow("KHz") << 1 << KHz << "Rs" << 0.0 << 999.5 << "f = 5 - 1004 KHz, Rs = 0 Ohm - 0,9995 KOhm";
    QTest::newRow("GHz") << 250 << GHz << "Rs" << 0.0 << 0.0 << "f = 1001 - 2000 GHz, Rs = 0 Ohm - 0 Ohm";
    // An index outside the list leaves the unit text empty.
    QTest::newRow("no unit") << 0 << -1 << "Rs" << 0.0 << 0.0 << "f = 1 - 1000 , Rs = 0 Ohm - 0 Ohm";
}

void TestGraph::rangeCaption()
{
    QFETCH(int, offset);
    QFETCH(int, unit);
    QFETCH(QString, axis);
    QFETCH(double, zmin);
    QFETCH(double, zmax);
    QFETCH(QString, caption);
    QCOMPARE(graph::rangeCaption(offset, unit, axis, zmin, zmax), caption);
}

void TestGraph::graphScale_data()
{
    QTest::addColumn<double>("zmax");
    QTest::addColumn<double>("scale");
    QTest::newRow("positive") << 320.0 << 0.5;
    QTest::newRow("zero") << 0.0 << 0.0;
    QTest::newRow("negative") << -5.0 << 0.0;
}

void TestGraph::graphScale()
{
    QFETCH(double, zmax);
    QFETCH(double, scale);
    QCOMPARE(graph::graphScale(176, zmax), scale);
}

void TestGraph::vertexY_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("z");
    QTest::addColumn<int>("y");
    QTest::newRow("top") << 0.5 << 320.0 << 4;
    QTest::newRow("zero value") << 0.5 << 0.0 << 164;
    QTest::newRow("zero scale") << 0.0 << 1e300 << 164;
    // Halves go to the even neighbour.
    QTest::newRow("159.5 to 160") << 1.0 << 0.5 << 164;
    QTest::newRow("158.5 to 158") << 1.0 << 1.5 << 162;
    QTest::newRow("157.5 to 158") << 1.0 << 2.5 << 162;
    QTest::newRow("160.5 to 160") << 1.0 << -0.5 << 164;
    QTest::newRow("above the top") << 1.0 << 200.0 << -36;
}

void TestGraph::vertexY()
{
    QFETCH(double, scale);
    QFETCH(double, z);
    QFETCH(int, y);
    QCOMPARE(graph::vertexY(176, scale, z), y);
}

void TestGraph::vertexYFailure_data()
{
    QTest::addColumn<double>("z");
    // round() beyond 32 bits.
    QTest::newRow("rounding out of range") << 1e12;
    // round() gives 2147483644, the + 4 overflows.
    QTest::newRow("plus four overflows") << -2147483484.0;
}

void TestGraph::vertexYFailure()
{
    QFETCH(double, z);
    QVERIFY_THROWS_EXCEPTION(kal::EMathError, graph::vertexY(176, 1.0, z));
}

void TestGraph::curve_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("fill");
    QTest::addColumn<int>("spike"); // column holding a value that cannot be drawn, or -1
    QTest::addColumn<int>("y");     // y of every vertex drawn

    // A flat line at the top (R alone: every sample is Zmax).
    QTest::newRow("flat at Zmax") << 160.0 / 1e4 << 1e4 << -1 << 12;
    // All samples 0, scale 0: the line lies at 172.
    QTest::newRow("all zero") << 0.0 << 0.0 << -1 << 172;
    // A value the rounding cannot take ends the curve at its column.
    QTest::newRow("failing column 100") << 160.0 / 1e4 << 1e4 << 100 << 12;
    QTest::newRow("failing column 0") << 160.0 / 1e4 << 1e4 << 0 << 12;
}

void TestGraph::curve()
{
    QFETCH(double, scale);
    QFETCH(double, fill);
    QFETCH(int, spike);
    QFETCH(int, y);

    Samples samples;
    samples.fill(fill);
    if (spike >= 0)
        samples[std::size_t(spike)] = 1e20;
    const graph::Curve c = graph::curve(176, scale, samples);
    const int drawn = spike >= 0 ? spike : graph::Columns;
    QCOMPARE(c.failedColumn, spike);
    QCOMPARE(int(c.vertices.size()), drawn);
    for (int k = 0; k < drawn; ++k)
        QCOMPARE(c.vertices[std::size_t(k)], QPoint(k + 8, y));
}

void TestGraph::markColumn_data()
{
    QTest::addColumn<double>("fm");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("visible");

    QTest::newRow("100 units") << 100.0 << 0 << 25 << true;
    QTest::newRow("200 units, shift 10") << 200.0 << 10 << 40 << true;
    QTest::newRow("column 0") << 1.0 << 0 << 0 << true;
    QTest::newRow("half to even 0") << 2.0 << 0 << 0 << true;
    QTest::newRow("half to even 2") << 6.0 << 0 << 2 << true;
    QTest::newRow("column 250") << 1000.0 << 0 << 250 << true;
    QTest::newRow("250.5 to 250") << 1002.0 << 0 << 250 << true;
    QTest::newRow("right of the window") << 1006.0 << 0 << 252 << false;
    QTest::newRow("left of the window") << 100.0 << 30 << -5 << false;
    QTest::newRow("just left") << 116.0 << 30 << -1 << false;
    QTest::newRow("decimal frequency") << 12.5 << 0 << 3 << true;
}

void TestGraph::markColumn()
{
    QFETCH(double, fm);
    QFETCH(int, offset);
    QFETCH(int, column);
    QFETCH(bool, visible);
    const std::int32_t mc = graph::markColumn(fm, offset);
    QCOMPARE(mc, column);
    QCOMPARE(graph::markVisible(mc), visible);
    // Out-of-range working frequencies are failures, not wrapped columns.
    QVERIFY_THROWS_EXCEPTION(kal::EMathError, graph::markColumn(1e12, offset));
}

void TestGraph::resonanceSliderPosition_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("position");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("5") << 5 << 5;
    QTest::newRow("9") << 9 << 9;
    QTest::newRow("10") << 10 << 10;
    QTest::newRow("55") << 55 << 14;
    QTest::newRow("178") << 178 << 26;
    QTest::newRow("999") << 999 << 108;
    QTest::newRow("1000") << 1000 << 109;
    QTest::newRow("1001 goes to Max") << 1001 << 77;
    QTest::newRow("negative goes to Max") << -1 << 77;
}

void TestGraph::resonanceSliderPosition()
{
    QFETCH(int, n);
    QFETCH(int, position);
    QCOMPARE(graph::resonanceSliderPosition(n, 77), position);
}

// The resonance in the frequency list's unit, as "Fr" takes it. Near the top
// of each unit the resonance display has already switched to the next unit;
// its text ("formerly", what "Fr" used to copy) is 1000 times too small.
void TestGraph::resonanceInUnit_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("formerly");
    QTest::addColumn<QString>("text");
    QTest::newRow("999,5 Hz") << 999.5 << Hz << "0,9995"
                              << "999,5";
    QTest::newRow("999,01 Hz") << 999.01 << Hz << "0,999"
                               << "999,01";
    QTest::newRow("1000 Hz") << 1000.0 << Hz << "1"
                             << "1000";
    QTest::newRow("999999 Hz in KHz") << 999999.0 << KHz << "1"
                                      << "1000";
    QTest::newRow("999999999 Hz in MHz") << 999999999.0 << MHz << "1"
                                         << "1000";
    // Five digits, rounded half up on the exact value: 123,456 KHz.
    QTest::newRow("123456 Hz in KHz") << 123456.0 << KHz << "123,46"
                                      << "123,46";
    QTest::newRow("2,5 GHz") << 2.5e9 << GHz << "2,5"
                             << "2,5";
}

void TestGraph::resonanceInUnit()
{
    QFETCH(double, frequency);
    QFETCH(int, unit);
    QFETCH(QString, formerly);
    QFETCH(QString, text);
    QCOMPARE(rcl::FormatHertz(frequency).Wert, formerly);
    QCOMPARE(graph::resonanceInUnit(frequency, unit), text);
}

void TestGraph::resonanceColumn_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("column");
    QTest::newRow("200 KHz") << 200e3 << KHz << 50;
    QTest::newRow("300 MHz") << 300e6 << MHz << 75;
    QTest::newRow("177.94 MHz") << 177.94e6 << MHz << 44;
    QTest::newRow("2 Hz is half a column, to 0") << 2.0 << Hz << 0;
    QTest::newRow("6 Hz is 1.5 columns, to 2") << 6.0 << Hz << 2;
}

void TestGraph::resonanceColumn()
{
    QFETCH(double, frequency);
    QFETCH(int, unit);
    QFETCH(int, column);
    QCOMPARE(graph::resonanceColumn(frequency, unit), column);
    QVERIFY_THROWS_EXCEPTION(kal::EMathError, graph::resonanceColumn(1e20, Hz));
}

void TestGraph::keepShift_data()
{
    QTest::addColumn<int>("kr");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("keep");
    QTest::newRow("inside") << 50 << 10 << true;
    QTest::newRow("at the shift") << 10 << 10 << true;
    QTest::newRow("left of the shift") << 75 << 100 << false;
    QTest::newRow("shift plus 1000") << 1100 << 100 << true;
    QTest::newRow("beyond shift plus 1000") << 1101 << 100 << false;
}

void TestGraph::keepShift()
{
    QFETCH(int, kr);
    QFETCH(int, offset);
    QFETCH(bool, keep);
    QCOMPARE(graph::keepShiftFor(kr, offset), keep);
}

void TestGraph::keepShiftOverflow()
{
    // The upper bound is only formed when the lower one holds.
    QCOMPARE(graph::keepShiftFor(5, IntMax), false);
    QVERIFY_THROWS_EXCEPTION(kal::EIntOverflow, graph::keepShiftFor(IntMax, IntMax));
}

QTEST_GUILESS_MAIN(TestGraph)
#include "tst_graph.moc"
