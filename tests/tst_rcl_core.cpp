// The R/C/L arithmetic without widgets: impedance of every combination, the
// input checks and their order, the formatters and the slider mapping.

#include "core/platform/errors.h"
#include "core/rcl/format.h"
#include "core/rcl/impedance.h"

#include <QTest>

#include <cmath>

// Drives the rcl functions with tables of inputs and expected results. Where a slot has a partner
// ending in _data, Qt Test runs the partner first to fill the table, then calls the slot once per
// row, and QFETCH picks the values up by column name and type. The remaining slots hold fixed
// inputs, mainly for exceptions and for values chained from one rcl function into the next. The
// slots share no state, so their order does not matter. This declaration lets rcl::Circuit travel
// through a table column and must come before its first use there.
Q_DECLARE_METATYPE(rcl::Circuit)

namespace {
// Builds a circuit from the letters of the components that are switched on. Only the presence of a
// capital letter counts, so the order within the string is free.
rcl::Circuit circuit(const char *on, bool parallel)
{
    const QByteArray s(on);
    // The initializer is positional: R, C, L, then parallel. All four are flags, so reordering the
    // members of rcl::Circuit would still compile and silently swap components here.
    return {s.contains('R'), s.contains('C'), s.contains('L'), parallel};
}
// Omega and C chosen so that XL = omega*L and XC = 1/(omega*C) are round.
constexpr double kOmega = 1e6;
// Inverts XC = 1/(omega*C): cFor(50) = 1/(1e6 * 50) = 2e-8. The reactance holds only for rows that
// also pass kOmega, and xc must not be 0.
double cFor(double xc)
{
    return 1 / (kOmega * xc);
}
// Inverts XL = omega*L: lFor(100) = 100/1e6 = 1e-4. As with cFor, this fits only rows run at
// kOmega.
double lFor(double xl)
{
    return xl / kOmega;
}
} // namespace

// Qt Test finds the tests through the meta-object, so a new one has to be a private slot. Because
// the class lives in a .cpp file, the generated .moc has to be included after it.
class TestRclCore : public QObject
{
    Q_OBJECT

private slots:
    void impedance_data()
    {
        // clang-format off
        QTest::addColumn<rcl::Circuit>("c");
        QTest::addColumn<double>("R");
        QTest::addColumn<double>("C");
        QTest::addColumn<double>("L");
        QTest::addColumn<double>("omega");
        QTest::addColumn<double>("expected");
        // Expected state of the result's own failure flag, separate from the value: a row can
        // expect 0 with or without a failure.
        QTest::addColumn<bool>("failed");

        const double C50 = cFor(50), L100 = lFor(100);
        // With at most one component on, the arrangement must make no difference, so these rows
        // run for both with identical expectations. The switched-off fields keep non-zero values
        // that must not leak into the result.
        for (bool parallel : {true, false}) {
            const char *k = parallel ? "parallel" : "series";
            // Prefixes the row name with the arrangement so that names stay distinct across both
            // passes. It returns a pointer to the new row, hence the dereference before the first
            // <<.
            auto row = [&](const char *name) { return &QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(k, name))); };
            *row("nothing on") << circuit("", parallel) << 10.0 << C50 << L100 << kOmega << 0.0 << false;
            *row("R alone") << circuit("R", parallel) << 10.0 << C50 << L100 << kOmega << 10.0 << false;
            *row("R alone at omega 0") << circuit("R", parallel) << 10.0 << C50 << L100 << 0.0 << 10.0 << false;
            *row("negative R alone") << circuit("R", parallel) << -10.0 << C50 << L100 << kOmega << -10.0 << false;
            *row("C alone") << circuit("C", parallel) << 10.0 << C50 << L100 << kOmega << 50.0 << false;
            *row("C alone at omega 0") << circuit("C", parallel) << 10.0 << C50 << L100 << 0.0 << 0.0 << false;
            *row("C alone with C 0") << circuit("C", parallel) << 10.0 << 0.0 << L100 << kOmega << 0.0 << false;
            *row("L alone") << circuit("L", parallel) << 10.0 << C50 << L100 << kOmega << 100.0 << false;
            *row("L alone at omega 0") << circuit("L", parallel) << 10.0 << C50 << L100 << 0.0 << 0.0 << false;
        }
        // Parallel: 1/sqrt(1/R^2 + 1/X^2) and the guard on a zero reactance.
        QTest::newRow("parallel RC") << circuit("RC", true) << 30.0 << cFor(40) << lFor(1) << kOmega << 24.0 << false;
        // The switched-off C gets a reactance of 1 ohm on purpose: if it were counted, the result
        // would be about 1.03 instead of 24.
        QTest::newRow("parallel RL") << circuit("RL", true) << 30.0 << cFor(1) << lFor(40) << kOmega << 24.0 << false;
        // With omega 0 the reactive branch is left out and R remains, rather than the circuit
        // being treated as shorted.
        QTest::newRow("parallel RC at omega 0 is R") << circuit("RC", true) << 30.0 << cFor(40) << lFor(1) << 0.0 << 30.0 << false;
        QTest::newRow("parallel RC with C 0 is R") << circuit("RC", true) << 30.0 << 0.0 << lFor(1) << kOmega << 30.0 << false;
        QTest::newRow("parallel RL with L 0 is R") << circuit("RL", true) << 30.0 << cFor(1) << 0.0 << kOmega << 30.0 << false;
        // A zero C drops the whole reactive part, including the valid XL of 40, so the result is R
        // alone.
        QTest::newRow("parallel RCL with C 0 is R") << circuit("RCL", true) << 30.0 << 0.0 << lFor(40) << kOmega << 30.0 << false;
        // The reciprocals of the reactances subtract: 1/50 - 1/100 = 1/100, which gives 100 ohm.
        QTest::newRow("parallel CL") << circuit("CL", true) << 0.0 << C50 << L100 << kOmega << 100.0 << false;
        // Equal reactances cancel to 1/100 - 1/100 = 0, leaving nothing to divide by. This is
        // reported through the flag, not by an exception.
        QTest::newRow("parallel CL at resonance fails, returns 0")
            << circuit("CL", true) << 0.0 << cFor(100) << L100 << kOmega << 0.0 << true;
        // The same cancellation is harmless once R is on, since 1/R^2 keeps the sum above zero.
        QTest::newRow("parallel RCL at resonance is R")
            << circuit("RCL", true) << 75.0 << cFor(100) << L100 << kOmega << 75.0 << false;
        // 1/100^2 + (1/50 - 1/100)^2 = 2e-4, and 1/sqrt(2e-4) = 100/sqrt(2), about 70.71.
        QTest::newRow("parallel RCL") << circuit("RCL", true) << 100.0 << C50 << L100 << kOmega << 100 / std::sqrt(2.0) << false;
        QTest::newRow("parallel RC with R 0 fails, returns preset")
            << circuit("RC", true) << 0.0 << C50 << L100 << kOmega << 0.0 << true;
        // Series: sqrt of the sum of squares.
        QTest::newRow("series RC") << circuit("RC", false) << 30.0 << cFor(40) << L100 << kOmega << 50.0 << false;
        QTest::newRow("series RL") << circuit("RL", false) << 30.0 << C50 << lFor(40) << kOmega << 50.0 << false;
        QTest::newRow("series CL") << circuit("CL", false) << 0.0 << C50 << L100 << kOmega << 50.0 << false;
        // In series the cancelled reactances are a valid result of 0, unlike the parallel case, so
        // the flag must stay clear.
        QTest::newRow("series CL at resonance is 0, no failure")
            << circuit("CL", false) << 0.0 << cFor(100) << L100 << kOmega << 0.0 << false;
        // The net reactance is 210 - 50 = 160, and sqrt(120^2 + 160^2) = 200.
        QTest::newRow("series RCL") << circuit("RCL", false) << 120.0 << C50 << lFor(210) << kOmega << 200.0 << false;
        // clang-format on
    }
    void impedance()
    {
        QFETCH(rcl::Circuit, c);
        QFETCH(double, R);
        QFETCH(double, C);
        QFETCH(double, L);
        QFETCH(double, omega);
        QFETCH(double, expected);
        QFETCH(bool, failed);
        const rcl::ImpedanceResult r = rcl::impedance(c, R, C, L, omega);
        QCOMPARE(r.failed, failed);
        // A relative tolerance shrinks to nothing at 0, so zero is compared exactly. The other
        // branch takes fabs of the expected value because the negative R rows would otherwise
        // produce a negative bound that no result can meet.
        if (expected == 0)
            QCOMPARE(r.z, 0.0);
        else
            QVERIFY2(std::fabs(r.z - expected) <= 1e-9 * std::fabs(expected),
                     qPrintable(QString::number(r.z, 'g', 17)));
    }

    // A switched-off component's field plays no part in a parallel circuit:
    // its zero reactance once made R||C and R||L give plain R.
    void parallelIgnoresSwitchedOffField_data()
    {
        // clang-format off
        QTest::addColumn<rcl::Circuit>("c");
        QTest::addColumn<double>("R");
        QTest::addColumn<double>("C");
        QTest::addColumn<double>("L");
        QTest::addColumn<double>("omega");
        // The plain R that results when the switched-off field's zero is allowed to suppress the
        // reactive part.
        QTest::addColumn<double>("formerly");
        QTest::addColumn<double>("expected");
        // 1/sqrt(1/30^2 + 1/40^2) = 24.
        QTest::newRow("RC, L field 0") << circuit("RC", true) << 30.0 << cFor(40) << 0.0 << kOmega << 30.0 << 24.0;
        // Negative zero compares equal to 0.0, so it would trip the same zero test as the row
        // above.
        QTest::newRow("RC, L field negative zero") << circuit("RC", true) << 30.0 << cFor(40) << -0.0 << kOmega << 30.0 << 24.0;
        QTest::newRow("RL, C field 0") << circuit("RL", true) << 30.0 << 0.0 << lFor(40) << kOmega << 30.0 << 24.0;
        // The start-up circuit (10 KOhm || 10 pF at 100 MHz) with L at 0:
        // XC = 1/(2 pi 1e8 * 1e-11) = 159.15494 ohm, 1/sqrt(1e-8 + 1/XC^2) = 159.13479 ohm.
        QTest::newRow("start-up RC, L field 0")
            << circuit("RC", true) << 10e3 << 10e-12 << 0.0 << 2 * M_PI * 1e8 << 10e3 << 159.13479;
        // clang-format on
    }
    void parallelIgnoresSwitchedOffField()
    {
        QFETCH(rcl::Circuit, c);
        QFETCH(double, R);
        QFETCH(double, C);
        QFETCH(double, L);
        QFETCH(double, omega);
        QFETCH(double, formerly);
        QFETCH(double, expected);
        const rcl::ImpedanceResult r = rcl::impedance(c, R, C, L, omega);
        QVERIFY(!r.failed);
        QVERIFY2(r.z != formerly, qPrintable(QString::number(r.z, 'g', 17)));
        // The tolerance is wider than in impedance() because the start-up row's expected value is
        // written with only eight digits; 1e-9 would reject a correct result.
        QVERIFY2(std::fabs(r.z - expected) <= 1e-6 * expected, qPrintable(QString::number(r.z, 'g', 17)));
    }

    // These failures arrive as exceptions, so a caller of rcl::impedance has to handle them as
    // well as the failed flag.
    void impedanceEdgeFailuresReachTheCaller()
    {
        // R^2 beyond the double range and omega*C underflowing to 0 are not
        // caught inside: the caller reports them.
        QVERIFY_THROWS_EXCEPTION(kal::EMathError, rcl::impedance(circuit("R", true), 1e200, 1e-9, 1e-9, 1));
        // Both factors are non-zero, so this is not the C 0 or omega 0 case that yields R. Only
        // their product, 1e-400, is too small for a double.
        QVERIFY_THROWS_EXCEPTION(kal::EMathError, rcl::impedance(circuit("RC", true), 10, 1e-200, 1e-9, 1e-200));
    }

    void defaultCircuit()
    {
        // R 10 KOhm parallel to C 10 pF at 100 MHz.
        const double omega = rcl::angularFrequency(100, 1e6L);
        const auto r = rcl::impedance(circuit("RC", true), 10e3, 10e-12, 80e-9, omega);
        // Five significant digits with a decimal comma: about 159.1348 becomes 159,13.
        QCOMPARE(rcl::FormatOhm(r.z).Wert, QStringLiteral("159,13"));
        const auto rcl3 = rcl::impedance(circuit("RCL", true), 10e3, 10e-12, 80e-9, omega);
        QCOMPARE(rcl::FormatOhm(rcl3.z).Wert, QStringLiteral("73,467"));
        const auto series = rcl::impedance(circuit("RCL", false), 10e3, 10e-12, 80e-9, omega);
        QCOMPARE(rcl::FormatOhm(series.z).Einheit, QStringLiteral("KOhm"));
        // XL is about 50.27 and XC about 159.15, so the reactance adds little to R: sqrt(10000^2 +
        // 108.89^2) is about 10000.59, shown as 10,001 KOhm.
        QCOMPARE(rcl::FormatOhm(series.z).Wert, QStringLiteral("10,001"));
        const double f0 = rcl::resonanceFrequency(80e-9, 10e-12);
        QCOMPARE(rcl::FormatHertz(f0).Wert, QStringLiteral("177,94"));
        QCOMPARE(rcl::FormatHertz(f0).Einheit, QStringLiteral("MHz"));
    }

    void resonanceFailures()
    {
        // L = 0 makes the root zero and the division fails; a negative L in the next line fails
        // earlier, at the root itself. The two cases must stay distinguishable by exception type.
        QVERIFY_THROWS_EXCEPTION(kal::EZeroDivide, rcl::resonanceFrequency(0, 10e-12));
        QVERIFY_THROWS_EXCEPTION(kal::EInvalidOp, rcl::resonanceFrequency(-1e-9, 10e-12));
    }

    void checks_data()
    {
        // clang-format off
        QTest::addColumn<rcl::Circuit>("c");
        QTest::addColumn<QString>("r");
        QTest::addColumn<QString>("cap");
        QTest::addColumn<QString>("l");
        QTest::addColumn<QString>("f");
        QTest::addColumn<QString>("message");
        // The messages are compared verbatim, so any change to the wording, including the space
        // before the exclamation mark, has to be made here too.
        const QString rPar = "Bei RCL-Parallelschaltung darf R nicht Null sein !";
        const QString cZero = "C darf nicht Null sein !";
        const QString fPar1 = "F darf nicht Null sein !";
        const QString lPar = "Bei RCL-Parallelschaltung darf L nicht Null sein !";
        const QString fPar2 = "Bei RCL-Parallelschaltung darf F nicht Null sein !";
        const QString fSer = "Bei RCL-Reihenschaltung darf F nicht Null sein !";
        QTest::newRow("all fine") << circuit("RCL", true) << "1" << "1" << "1" << "1" << "";
        QTest::newRow("parallel RCL, R and C 0: only the first") << circuit("RCL", true) << "0" << "0" << "1" << "1" << rPar;
        QTest::newRow("parallel R alone, R 0 passes") << circuit("R", true) << "0" << "1" << "1" << "1" << "";
        QTest::newRow("parallel C 0") << circuit("RC", true) << "1" << "0,0" << "1" << "1" << cZero;
        // A zero F has its own wording when C is on in a parallel circuit; the RL row below
        // expects the longer text instead.
        QTest::newRow("parallel C alone, F 0") << circuit("C", true) << "1" << "1" << "1" << "0" << fPar1;
        // Zero is judged by numeric value, not by spelling: "-0" here, "0,0" above and a lone
        // comma below all count as zero.
        QTest::newRow("parallel RL, L 0") << circuit("RL", true) << "1" << "1" << "-0" << "1" << lPar;
        QTest::newRow("parallel RL, F 0") << circuit("RL", true) << "1" << "1" << "1" << "," << fPar2;
        // L alone is accepted with both L and F at 0, matching the impedance rows where L alone at
        // omega 0 gives 0 without a failure.
        QTest::newRow("parallel L alone, L 0 passes") << circuit("L", true) << "1" << "1" << "0" << "0" << "";
        QTest::newRow("series C 0 before F 0") << circuit("RC", false) << "1" << "0" << "1" << "0" << cZero;
        QTest::newRow("series R alone, F 0") << circuit("R", false) << "1" << "1" << "1" << "0" << fSer;
        QTest::newRow("series L alone, F 0 passes") << circuit("L", false) << "1" << "1" << "1" << "0" << "";
        QTest::newRow("series R 0 passes") << circuit("RCL", false) << "0" << "1" << "0" << "1" << "";
        // Even the field of the switched-on R may be unreadable here, because the series checks do
        // not look at R. Converting all fields up front would break this.
        QTest::newRow("unread field may hold anything") << circuit("R", false) << "x" << "x" << "x" << "1" << "";
        // clang-format on
    }
    void checks()
    {
        QFETCH(rcl::Circuit, c);
        QFETCH(QString, r);
        QFETCH(QString, cap);
        QFETCH(QString, l);
        QFETCH(QString, f);
        QFETCH(QString, message);
        QCOMPARE(rcl::firstFailedCheck(c, {r, cap, l, f}), message);
    }

    void checkReadsNonNumber()
    {
        // A field that a check does read, here R in a parallel RC, must convert; otherwise the
        // exception reaches the caller instead of a message.
        QVERIFY_THROWS_EXCEPTION(kal::EConvertError, rcl::firstFailedCheck(circuit("RC", true), {"", "1", "1", "1"}));
    }

    void formatOhm_data()
    {
        // clang-format off
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0.0 << "Ohm" << "0";
        QTest::newRow("0.5") << 0.5 << "Ohm" << "0,5";
        QTest::newRow("0.00001") << 0.00001 << "Ohm" << "1E-5";
        QTest::newRow("159.1349") << 159.1349 << "Ohm" << "159,13";
        QTest::newRow("999") << 999.0 << "Ohm" << "999";
        // The unit changes slightly below the round thousand: 999 stays in Ohm, while 999.5 is
        // already shown as 0,9995 KOhm.
        QTest::newRow("999.5") << 999.5 << "KOhm" << "0,9995";
        QTest::newRow("123456") << 123456.0 << "KOhm" << "123,46";
        // 0.999999 MOhm rounds to 1 at five significant digits.
        QTest::newRow("999999") << 999999.0 << "MOhm" << "1";
        // MOhm is the largest unit expected for resistance, so 1500000 MOhm no longer fits five
        // digits and switches to exponent form.
        QTest::newRow("1.5e12") << 1.5e12 << "MOhm" << "1,5E6";
        // clang-format on
    }
    void formatOhm()
    {
        QFETCH(double, x);
        QFETCH(QString, unit);
        QFETCH(QString, text);
        const sErg r = rcl::FormatOhm(x);
        QCOMPARE(r.Einheit, unit);
        QCOMPARE(r.Wert, text);
    }

    void formatHertz_data()
    {
        // clang-format off
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("text");
        QTest::newRow("999") << 999.0 << "Hz" << "999";
        QTest::newRow("999.5") << 999.5 << "KHz" << "0,9995";
        QTest::newRow("999999") << 999999.0 << "MHz" << "1";
        QTest::newRow("177.94 MHz") << 177.9406e6 << "MHz" << "177,94";
        QTest::newRow("999999999") << 999999999.0 << "GHz" << "1";
        // Hertz goes one unit further than Ohm, up to GHz; beyond that the number itself grows.
        QTest::newRow("1.5e12") << 1.5e12 << "GHz" << "1500";
        // clang-format on
    }
    void formatHertz()
    {
        QFETCH(double, x);
        QFETCH(QString, unit);
        QFETCH(QString, text);
        const sErg r = rcl::FormatHertz(x);
        QCOMPARE(r.Einheit, unit);
        QCOMPARE(r.Wert, text);
    }

    void sliderToValue_data()
    {
        // clang-format off
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("value");
        // Up to 10 the value equals the position; from there it is (position - 9) * 10, so 11
        // gives 20 and 109 gives 1000. Both rules agree at 10. Positions outside 0 to 109 give 0.
        const int table[][2] = {{0, 0}, {1, 1}, {9, 9}, {10, 10}, {11, 20}, {17, 80}, {19, 100}, {20, 110},
                                {59, 500}, {108, 990}, {109, 1000}, {110, 0}, {-1, 0}};
        for (const auto &row : table)
            QTest::newRow(qPrintable(QString::number(row[0]))) << row[0] << row[1];
        // clang-format on
    }
    void sliderToValue()
    {
        QFETCH(int, position);
        QFETCH(int, value);
        QCOMPARE(rcl::SliderToValue(position), value);
    }
};

// Supplies a main() without creating an application object, which is enough because no test here
// needs an event loop or widgets.
QTEST_APPLESS_MAIN(TestRclCore)
#include "tst_rcl_core.moc"
