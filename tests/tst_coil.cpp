// The inductance calculator's arithmetic without any window: formulas and
// their checks, the shown texts, the unit choice, the slider mappings.

#include "core/coil/inductance.h"
#include "core/platform/errors.h"
#include "core/platform/numtext.h"

#include <QtTest>

#include <cmath>

using namespace kal::coil;
using Status = InductanceResult::Status;

// Qt Test runs the private slots in the order declared and pairs them by name: airCoil_data()
// fills the table, then airCoil() runs once for each row. A new test needs both slots under
// matching names.
class TestCoil : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void airCoil_data();
    void airCoil();
    void checks_data();
    void checks();
    void loopAndStraight_data();
    void loopAndStraight();
    void straightConductor_data();
    void straightConductor();
    void straightConductorRefuses_data();
    void straightConductorRefuses();
    void arithmeticFailures_data();
    void arithmeticFailures();

    void formatHenry_data();
    void formatHenry();
    void formatHenryOutOfRange_data();
    void formatHenryOutOfRange();
    void insert_data();
    void insert();

    void sliderToValue_data();
    void sliderToValue();
    void valueToSlider_data();
    void valueToSlider();
    void roundUp_data();
    void roundUp();
};

// Qt Test calls this before the other slots and skips them if it fails, so a wrong separator shows
// up as one failure instead of many text mismatches.
void TestCoil::initTestCase()
{
    // The expected texts carry the German decimal comma.
    QCOMPARE(kal::decimalSeparator(), QChar(u','));
}

namespace {
// Relative comparison for the example values, which are given to 5 digits.
bool near(double actual, double expected, double relative)
{
    // The allowance scales with the expected value: 6.5786e-8 at 1e-4 may be off by 6.5786e-12. An
    // expected 0 would allow no deviation at all, which is why callers leave out rows with approxL
    // 0.
    return std::fabs(actual - expected) <= std::fabs(expected) * relative;
}
} // namespace

void TestCoil::airCoil_data()
{
    QTest::addColumn<double>("da");
    QTest::addColumn<double>("di");
    QTest::addColumn<double>("n");
    QTest::addColumn<double>("l");
    QTest::addColumn<bool>("correction");
    QTest::addColumn<QString>("wireLength");
    QTest::addColumn<QString>("quotient");
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("tolerance");
    QTest::addColumn<double>("approxL"); // 0: not given

    // The mean diameter is 5 - 0.7 = 4.3 mm. Five turns give pi * 4.3 * 5 = 67.544 mm around, and
    // with the 5 mm rise sqrt(67.544^2 + 5^2) = 67.729 mm of wire. The quotient is 5 / 4.3 = 1.16.
    QTest::newRow("start-up coil, corrected") << 5.0 << 0.7 << 5.0 << 5.0 << true << "67,729"
                                              << "1,16"
                                              << "0,72"
                                              << "65,79"
                                              << "nanoHenry" << false << 6.5786e-8;
    // Same geometry, so wire length, quotient and factor stay; the factor is reported although it
    // is not applied. 91.24 nH times the unrounded factor 0.721 is the 65.79 nH of the row above.
    QTest::newRow("start-up coil, uncorrected") << 5.0 << 0.7 << 5.0 << 5.0 << false << "67,729"
                                                << "1,16"
                                                << "0,72"
                                                << "91,24"
                                                << "nanoHenry" << false << 9.1244e-8;
    // D is 11 - 1 = 10, so 0.4 D is exactly the length 4: the limit itself already counts as
    // exceeded.
    QTest::newRow("0.4 D equals l: tolerance label on") << 11.0 << 1.0 << 1.0 << 4.0 << true << "31,67"
                                                        << "0,4"
                                                        << "0,47"
                                                        << "11,61"
                                                        << "nanoHenry" << true << 0.0;
    QTest::newRow("0.4 D equals l, uncorrected: label stays off") << 11.0 << 1.0 << 1.0 << 4.0 << false << "31,67"
                                                                  << "0,4"
                                                                  << "0,47"
                                                                  << "24,67"
                                                                  << "nanoHenry" << false << 0.0;
    // The quotient 4.5 / 10 = 0.45 lies just above the limit, and the flag is off again.
    QTest::newRow("l above 0.4 D: tolerance label off") << 11.0 << 1.0 << 1.0 << 4.5 << true << "31,737"
                                                        << "0,45"
                                                        << "0,5"
                                                        << "10,97"
                                                        << "nanoHenry" << false << 0.0;
    // Both geometry checks sit exactly on their limits: da = 2 * 1 and l = 4 * 1. They must refuse
    // smaller values, not equal ones.
    QTest::newRow("da = 2 di and l = n di pass") << 2.0 << 1.0 << 4.0 << 4.0 << true << "13,188"
                                                 << "4"
                                                 << "0,9"
                                                 << "3,55"
                                                 << "nanoHenry" << false << 0.0;
    // D is 99 mm, so the wire is about pi * 99 * 1000 = 311018 mm long. The text keeps five
    // significant digits, and six places before the comma no longer fit without an exponent.
    QTest::newRow("large coil, wire length in scientific form")
        << 100.0 << 1.0 << 1000.0 << 1000.0 << true << "3,1102E5"
        << "10,1"
        << "0,96"
        << "9,26"
        << "milliHenry" << false << 9.2606e-3;
}

void TestCoil::airCoil()
{
    QFETCH(double, da);
    QFETCH(double, di);
    QFETCH(double, n);
    QFETCH(double, l);
    QFETCH(bool, correction);
    QFETCH(double, approxL);
    QFETCH(QString, wireLength);
    QFETCH(QString, quotient);
    QFETCH(QString, factor);
    QFETCH(QString, value);
    QFETCH(QString, unit);
    QFETCH(bool, tolerance);

    // The last field, the wire length, is an input for the straight conductor. Here it is 0, and
    // the length compared below comes from the result.
    const InductanceResult r = evaluateInductance(AirCoil, correction, {da, di, n, l, 0});
    QCOMPARE(r.status, Status::Ok);
    QCOMPARE(r.D, da - di);
    QVERIFY(r.wireLengthComputed);
    QVERIFY(r.hasCorrectionValues);
    // The result holds both the corrected and the uncorrected value, and L must be the one that
    // the switch selects.
    QCOMPARE(r.L, correction ? r.Lc : r.Lt);
    QCOMPARE(wireLengthText(r.lw), wireLength);
    QCOMPARE(quotientText(l, r.D), quotient);
    QCOMPARE(correctionFactorText(r.k), factor);
    const sErg shown = FormatHenry(r.L);
    QCOMPARE(shown.Wert, value);
    QCOMPARE(shown.Einheit, unit);
    QCOMPARE(r.toleranceExceeded, tolerance);
    // Where a row gives a number, it is compared more finely than the two decimals of the shown
    // text allow.
    if (approxL != 0)
        QVERIFY2(near(r.L, approxL, 1e-4), qPrintable(QString::number(r.L, 'g', 17)));
}

void TestCoil::checks_data()
{
    // In these rows 0 is the air coil, 1 the loop and 2 the straight conductor. The values 3 and
    // -1 stand for no known type.
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("da");
    QTest::addColumn<double>("di");
    QTest::addColumn<double>("n");
    QTest::addColumn<double>("l");
    QTest::addColumn<QString>("message"); // empty: the checks pass
    // Expected true with the messages about a zero input and false with the two geometry messages.
    // Rows without a message carry a value here too, but checks() does not look at it.
    QTest::addColumn<bool>("boxAlways");

    const QString lZero = QStringLiteral("Spulenlänge darf nicht Null sein !");
    const QString nZero = QStringLiteral("Anzahl Windungen darf nicht Null sein !");
    const QString daZero = QStringLiteral("Außendurchmesser darf nicht Null sein !");
    const QString diZero = QStringLiteral("Drahtdicke darf nicht Null sein !");
    const QString daSmall = QStringLiteral("Außendurchmesser für vorgegebene Drahtdicke zu klein !");
    const QString lSmall = QStringLiteral("Spulenlänge für vorgegebene Drahtdicke und Anzahl Windungen zu klein !");

    // Air coil, in check order: each row also breaks every later check.
    QTest::newRow("coil l 0 before all") << 0 << 0.0 << 3.0 << 0.0 << 0.0 << lZero << true;
    QTest::newRow("coil n 0 before da") << 0 << 0.0 << 3.0 << 0.0 << 5.0 << nZero << true;
    QTest::newRow("coil da 0 before geometry") << 0 << 0.0 << 3.0 << 5.0 << 5.0 << daZero << true;
    // 1.0 is below 2 * 0.7 = 1.4, and the length 5 is also below 50 * 0.7 = 35. The diameter
    // message has to win.
    QTest::newRow("coil da below 2 di before length") << 0 << 1.0 << 0.7 << 50.0 << 5.0 << daSmall << false;
    // Ten turns of 0.7 mm side by side need 7 mm, and the coil has 5.
    QTest::newRow("coil l below n di") << 0 << 5.0 << 0.7 << 10.0 << 5.0 << lSmall << false;
    QTest::newRow("coil l just below n di") << 0 << 5.0 << 1.0 << 5.0 << 4.999 << lSmall << false;
    QTest::newRow("coil 1000 turns of 1 mm on 990 mm") << 0 << 5.0 << 1.0 << 1000.0 << 990.0 << lSmall << false;
    // The product n * di is -5 * 0.7 = -3.5, which the length 5 exceeds, so the sign of n alone is
    // no reason to refuse.
    QTest::newRow("coil negative n passes") << 0 << 5.0 << 0.7 << -5.0 << 5.0 << QString() << true;
    // 2 di is -2, below da = 5, and n * di is -5, equal to the length. Neither geometry check
    // refuses that.
    QTest::newRow("coil negative l and di pass") << 0 << 5.0 << -1.0 << 5.0 << -5.0 << QString() << true;
    // A negative diameter is not zero, so it passes the zero check and is caught by the comparison
    // with 2 di = 1.4.
    QTest::newRow("coil negative da below 2 di") << 0 << -1.0 << 0.7 << 5.0 << 5.0 << daSmall << false;
    // The zero check is exact, without a tolerance. The wire thickness 0 also passes here: the air
    // coil does not refuse it, unlike the loop below.
    QTest::newRow("coil tiny l is not zero") << 0 << 5.0 << 0.0 << 5.0 << 1e-300 << QString() << true;

    // The loop looks at the wire thickness before the diameter; both are 0 here, and the message
    // is the one for the thickness.
    QTest::newRow("loop di 0 before da") << 1 << 0.0 << 0.0 << 0.0 << 0.0 << diZero << true;
    QTest::newRow("loop da 0 before geometry") << 1 << 0.0 << 0.7 << 0.0 << 0.0 << daZero << true;
    QTest::newRow("loop da below 2 di") << 1 << 1.0 << 0.7 << 0.0 << 0.0 << daSmall << false;
    QTest::newRow("loop ignores n and l") << 1 << 5.0 << 0.7 << 0.0 << 0.0 << QString() << true;

    // Passes together with the wire length 1 that checks() supplies, which is longer than the wire
    // is thick.
    QTest::newRow("straight ignores da, n and l") << 2 << 0.0 << 0.0001 << 0.0 << 0.0 << QString() << true;
    // An unknown type is not an error: the status is Ok and the inductance 0.
    QTest::newRow("other type gives 0") << 3 << 0.0 << 0.0 << 0.0 << 0.0 << QString() << true;
    QTest::newRow("no type gives 0") << -1 << 5.0 << 0.7 << 5.0 << 5.0 << QString() << true;
}

void TestCoil::checks()
{
    QFETCH(int, type);
    QFETCH(double, da);
    QFETCH(double, di);
    QFETCH(double, n);
    QFETCH(double, l);
    QFETCH(QString, message);
    QFETCH(bool, boxAlways);

    // The wire length is fixed at 1 because the table has no column for it; the straight conductor
    // row is the one that needs it.
    const InductanceResult r = evaluateInductance(type, true, {da, di, n, l, 1});
    if (message.isEmpty()) {
        QCOMPARE(r.status, Status::Ok);
        QVERIFY(r.message.isEmpty());
        // The inductance is compared just for unknown types, since the known ones deliver a real
        // value that other tests cover.
        if (type != AirCoil && type != Loop && type != StraightConductor)
            QCOMPARE(r.L, 0.0);
    } else {
        QCOMPARE(r.status, Status::CheckFailed);
        QCOMPARE(r.message, message);
        QCOMPARE(r.boxAlways, boxAlways);
        // A refused input must leave no inductance behind that a caller could show.
        QCOMPARE(r.L, 0.0);
    }
}

void TestCoil::loopAndStraight_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("da");
    QTest::addColumn<double>("di");
    QTest::addColumn<double>("lw");
    QTest::addColumn<QString>("wireLength"); // empty: not an output
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("approxL");

    // The wire of a loop is one turn of the mean diameter: pi * 4.3 = 13.509 mm. In the next row
    // it is pi * 1 = 3.1416 mm.
    QTest::newRow("loop 5/0.7") << 1 << 5.0 << 0.7 << 0.0 << "13,509"
                                << "5,83"
                                << "nanoHenry" << 5.8324e-9;
    QTest::newRow("loop 2/1") << 1 << 2.0 << 1.0 << 0.0 << "3,1416"
                              << "396,49"
                              << "pikoHenry" << 0.0;
    // 2e-7 * 5e-3 * (ln(4 * 5 / 0.7) - 0.75) = 2.6024e-9 H.
    QTest::newRow("straight 5") << 2 << 5.0 << 0.7 << 5.0 << QString() << "2,6"
                                << "nanoHenry" << 2.6024e-9;
    // Same wire as above with da = 0, which the air coil and the loop refuse. The result must not
    // change.
    QTest::newRow("straight ignores da") << 2 << 0.0 << 0.7 << 5.0 << QString() << "2,6"
                                         << "nanoHenry" << 2.6024e-9;
}

void TestCoil::loopAndStraight()
{
    QFETCH(int, type);
    QFETCH(double, da);
    QFETCH(double, di);
    QFETCH(double, lw);
    QFETCH(QString, wireLength);
    QFETCH(double, approxL);
    QFETCH(QString, value);
    QFETCH(QString, unit);

    // The 5s stand for turns and coil length, which these two types do not use. The correction is
    // switched on to show that it brings neither correction values nor the tolerance flag.
    const InductanceResult r = evaluateInductance(type, true, {da, di, 5, 5, lw});
    QCOMPARE(r.status, Status::Ok);
    QVERIFY(!r.hasCorrectionValues);
    QVERIFY(!r.toleranceExceeded);
    // The wire length counts as computed for the loop but not for the straight conductor, where it
    // is an input. The empty text in the table stands for the latter.
    QCOMPARE(r.wireLengthComputed, !wireLength.isEmpty());
    if (!wireLength.isEmpty())
        QCOMPARE(wireLengthText(r.lw), wireLength);
    const sErg shown = FormatHenry(r.L);
    QCOMPARE(shown.Wert, value);
    QCOMPARE(shown.Einheit, unit);
    if (approxL != 0)
        QVERIFY2(near(r.L, approxL, 1e-4), qPrintable(QString::number(r.L, 'g', 17)));
}

// A straight conductor is a thin wire: L = mu0 lw / (2 pi) (ln(4 lw / di) - 0.75),
// lengths in mm. The former mu0 lw / (8 pi) was its internal inductance alone,
// about 20 times too small (the "formerly" column, as then shown).
void TestCoil::straightConductor_data()
{
    // clang-format off
    QTest::addColumn<double>("lw");
    // The order of the rows' values is length first, then thickness, the reverse of their order in
    // the geometry passed to evaluateInductance().
    QTest::addColumn<double>("di");
    QTest::addColumn<QString>("formerly");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("approxL");

    // mu0 / (2 pi) = 2e-7 H/m; 0.1 m * 2e-7 * (ln 400 - 0.75) = 1.04829e-7 H.
    QTest::newRow("100 mm of 1 mm") << 100.0 << 1.0 << "5 nanoHenry" << "104,83" << "nanoHenry" << 1.048293e-7;
    // 1 m * 2e-7 * (ln(4000 / 0.7) - 0.75) = 2e-7 * 7.90072 = 1.580145e-6 H.
    QTest::newRow("1000 mm of 0.7 mm") << 1000.0 << 0.7 << "50 nanoHenry" << "1,58" << "microHenry" << 1.580145e-6;
    QTest::newRow("1000 mm of 5 mm") << 1000.0 << 5.0 << "50 nanoHenry" << "1,19" << "microHenry" << 1.186922e-6;
    // Short and thin: 4 * 0.5 / 0.1 = 20, and 5e-4 m * 2e-7 * (ln 20 - 0.75) = 1e-10 * 2.245732 H.
    QTest::newRow("0.5 mm of 0.1 mm") << 0.5 << 0.1 << "25 pikoHenry" << "224,57" << "pikoHenry" << 2.245732e-10;
    // Nearly as thick as long: ln(4 * 5 / 4.9) - 0.75 = 0.6563.
    QTest::newRow("5 mm of 4.9 mm") << 5.0 << 4.9 << "250 pikoHenry" << "656,5" << "pikoHenry" << 6.564971e-10;
    // The long end of the range: 1000 m * 2e-7 * (ln(4e7) - 0.75) = 2e-4 * 16.75439 = 3.350878e-3
    // H.
    QTest::newRow("1e6 mm of 0.1 mm") << 1e6 << 0.1 << "50 microHenry" << "3,35" << "milliHenry" << 3.350878e-3;
    // clang-format on
}

void TestCoil::straightConductor()
{
    QFETCH(double, lw);
    QFETCH(double, di);
    QFETCH(QString, formerly);
    QFETCH(QString, value);
    QFETCH(QString, unit);
    QFETCH(double, approxL);

    // 7, 3 and 4 are arbitrary values for outer diameter, turns and coil length. They must not
    // influence the result, which the expected numbers derive from lw and di alone.
    const InductanceResult r = evaluateInductance(StraightConductor, true, {7, di, 3, 4, lw});
    QCOMPARE(r.status, Status::Ok);
    QVERIFY(!r.wireLengthComputed);
    QVERIFY(!r.hasCorrectionValues);
    const sErg shown = FormatHenry(r.L);
    // Number and unit are joined because the column holds both in one text. This line fails if the
    // old formula comes back.
    QVERIFY(shown.Wert + u' ' + shown.Einheit != formerly);
    QCOMPARE(shown.Wert, value);
    QCOMPARE(shown.Einheit, unit);
    // Ten times stricter than for the coil and the loop, as the expected values here are given to
    // seven digits.
    QVERIFY2(near(r.L, approxL, 1e-5), qPrintable(QString::number(r.L, 'g', 17)));
}

// Where the thin-wire formula has no meaning, the formula's failure box.
void TestCoil::straightConductorRefuses_data()
{
    // Together the rows mark out what is accepted: di above 0 and lw greater than di. Equality is
    // refused as well.
    QTest::addColumn<double>("lw");
    QTest::addColumn<double>("di");
    QTest::newRow("di 0") << 5.0 << 0.0;
    QTest::newRow("di negative") << 5.0 << -0.7;
    QTest::newRow("lw 0") << 0.0 << 0.7;
    QTest::newRow("lw negative") << -5.0 << 0.7;
    QTest::newRow("di equal to lw") << 5.0 << 5.0;
    QTest::newRow("di above lw") << 0.5 << 0.7;
    // Here di is below lw and the quotient 4 * -1 / -5 = 0.8 is positive, so neither comparing the
    // two nor the logarithm would notice. The sign needs a check of its own.
    QTest::newRow("both negative, di below lw") << -1.0 << -5.0;
}

void TestCoil::straightConductorRefuses()
{
    QFETCH(double, lw);
    QFETCH(double, di);
    const InductanceResult r = evaluateInductance(StraightConductor, false, {5, di, 5, 5, lw});
    // The refusal comes as a formula failure, not as a failed check, although it is caused by the
    // input. The space at the end of the message is part of the expected text.
    QCOMPARE(r.status, Status::FormulaFailed);
    QCOMPARE(r.message, QStringLiteral("Fehler bei Berechnung gerader Leiter. "));
    QVERIFY(r.boxAlways);
    QCOMPARE(r.L, 0.0);
}
// Inputs that pass the checks but cannot be calculated. The two types report this differently: the
// air coil lets the exception out, the loop turns it into a result with a message.
void TestCoil::arithmeticFailures_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("da");
    QTest::addColumn<double>("di");
    QTest::addColumn<QString>("formulaMessage"); // empty: thrown instead

    // da = di < 0 passes the geometry check but leaves D = 0.
    QTest::newRow("coil D 0: 0/0 for k is thrown") << 0 << -1.0 << -1.0 << QString();
    // da - di is 2e308, beyond the largest double of about 1.8e308, so D would be infinite.
    QTest::newRow("mean diameter beyond double is thrown") << 0 << 1e308 << -1e308 << QString();
    QTest::newRow("loop D 0: logarithm of 0")
        << 1 << -1.0 << -1.0 << QStringLiteral("Fehler bei Berechnung Leiter-Schleife.");
    // D is -1 + 3 = 2 while the wire thickness is -3, so the quotient of the two is negative. The
    // geometry check passes, because -1 is above 2 * -3.
    QTest::newRow("loop negative d: logarithm of a negative")
        << 1 << -1.0 << -3.0 << QStringLiteral("Fehler bei Berechnung Leiter-Schleife.");
}

void TestCoil::arithmeticFailures()
{
    QFETCH(int, type);
    QFETCH(double, da);
    QFETCH(double, di);
    QFETCH(QString, formulaMessage);

    const CoilGeometry g{da, di, 5, 5, 0};
    if (formulaMessage.isEmpty()) {
        // The macro calls the function itself and fails if nothing, or an exception of an
        // unrelated type, is thrown.
        QVERIFY_THROWS_EXCEPTION(kal::EMathError, evaluateInductance(type, true, g));
    } else {
        const InductanceResult r = evaluateInductance(type, true, g);
        QCOMPARE(r.status, Status::FormulaFailed);
        QCOMPARE(r.message, formulaMessage);
        QVERIFY(r.boxAlways);
    }
}

void TestCoil::formatHenry_data()
{
    // The number is rounded to two decimals and loses its trailing zeros: 65.786 becomes 65,79,
    // while 250 and 1,5 stay short.
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("number");

    QTest::newRow("65.786 nH") << 6.5786e-8 << "nanoHenry"
                               << "65,79";
    QTest::newRow("1.9207 microH") << 1.9207e-6 << "microHenry"
                                   << "1,92";
    QTest::newRow("250 pH") << 2.5e-10 << "pikoHenry"
                            << "250";
    QTest::newRow("9.2606 mH") << 0.0092606 << "milliHenry"
                               << "9,26";
    QTest::newRow("1.5 H") << 1.5 << "Henry"
                           << "1,5";
    QTest::newRow("large H has no upper unit") << 123456.0 << "Henry"
                                               << "123456";
    // Zero, negative values and values below one femtoHenry share one answer: the text 0 and no
    // unit.
    QTest::newRow("zero") << 0.0 << ""
                          << "0";
    QTest::newRow("negative") << -1e-6 << ""
                              << "0";
    QTest::newRow("below femto") << 9.99e-16 << ""
                                 << "0";
    // 1.125 and 1.375 are exact in binary, so the hundredfold values 112.5 and 137.5 are true
    // halves. They go to the even neighbours 112 and 138.
    QTest::newRow("half rounds to even, down") << 1.125 << "Henry"
                                               << "1,12";
    QTest::newRow("half rounds to even, up") << 1.375 << "Henry"
                                             << "1,38";
    // The doubles nearest 1e-6 and 1e-12 lie below the extended limits.
    QTest::newRow("double nearest 1e-6") << 1e-6 << "nanoHenry"
                                         << "1000";
    QTest::newRow("double nearest 1e-12") << 1e-12 << "femtoHenry"
                                          << "1000";
    // Those nearest 1e-3, 1e-9 and 1e-15 lie above theirs.
    QTest::newRow("double nearest 1e-3") << 1e-3 << "milliHenry"
                                         << "1";
    QTest::newRow("double nearest 1e-9") << 1e-9 << "nanoHenry"
                                         << "1";
    QTest::newRow("double nearest 1e-15") << 1e-15 << "femtoHenry"
                                          << "1";
    QTest::newRow("one henry") << 1.0 << "Henry"
                               << "1";
    // The unit is chosen before rounding: a value a hair below 1 H is still given in milliHenry,
    // and rounding then brings it to 1000 without changing the unit.
    QTest::newRow("just below one henry") << std::nextafter(1.0, 0.0) << "milliHenry"
                                          << "1000";
    // The hundredfold value is 2147483647, the largest signed 32-bit integer.
    QTest::newRow("largest that rounds into 32 bits") << 21474836.47 << "Henry"
                                                      << "21474836,47";
}

void TestCoil::formatHenry()
{
    QFETCH(double, value);
    QFETCH(QString, unit);
    QFETCH(QString, number);
    const sErg r = FormatHenry(value);
    QCOMPARE(r.Einheit, unit);
    QCOMPARE(r.Wert, number);
}

void TestCoil::formatHenryOutOfRange_data()
{
    QTest::addColumn<double>("value");
    // The hundredfold value is 2147483648, one more than a signed 32-bit integer holds. The
    // formatter must throw instead of showing a wrapped number.
    QTest::newRow("hundredfold just beyond 32 bits") << 21474836.48;
    QTest::newRow("2.2e7 H") << 2.2e7;
    QTest::newRow("huge") << 1e300;
}

void TestCoil::formatHenryOutOfRange()
{
    QFETCH(double, value);
    QVERIFY_THROWS_EXCEPTION(kal::EMathError, FormatHenry(value));
}

void TestCoil::insert_data()
{
    QTest::addColumn<double>("henries");
    // 0 stands for nanoHenry, 1 for microHenry and 2 for milliHenry.
    QTest::addColumn<int>("unitIndex");
    QTest::addColumn<QString>("text"); // empty: the rounding fails

    QTest::newRow("start-up coil") << 6.5786e-8 << 0 << "65,79";
    QTest::newRow("microH") << 1.9207e-6 << 1 << "1,92";
    QTest::newRow("milliH") << 9.2606e-3 << 2 << "9,26";
    // Just below a half hundredth of a nanoHenry: down.
    QTest::newRow("just below 0,025 nH") << std::nextafter(2.5e-11, 0.0) << 0 << "0,02";
    // Takes its value from the calculation itself, so the path from geometry to inserted text is
    // covered: 2.6024e-9 H gives 2,6.
    QTest::newRow("straight 5 mm of 0.7 mm")
        << evaluateInductance(StraightConductor, true, {0, 0.7, 0, 0, 5}).L << 0 << "2,6";
    QTest::newRow("double nearest 1e-6 stays nH") << 1e-6 << 0 << "1000";
    QTest::newRow("double nearest 1e-3 is milliH") << 1e-3 << 2 << "1";
    // milliHenry is the largest unit that can be inserted, so 5 H must become 5000 rather than
    // switch to henry.
    QTest::newRow("henries are written in milliH") << 5.0 << 2 << "5000";
    QTest::newRow("zero") << 0.0 << 0 << "0";
    // Unlike FormatHenry, which shows 0 for negative values, the sign is kept. The unit falls to
    // nanoHenry: -2e-3 H is -2000000 nH.
    QTest::newRow("negative") << -2e-3 << 0 << "-2000000";
    QTest::newRow("largest that fits") << 21474.83647 << 2 << "21474836,47";
    // In milliHenry the hundredfold value is 2147484000, above the limit 2147483647.
    QTest::newRow("21474.84 H fails") << 21474.84 << 2 << QString();
    QTest::newRow("huge fails") << 1e10 << 2 << QString();
}

void TestCoil::insert()
{
    QFETCH(double, henries);
    QFETCH(int, unitIndex);
    QFETCH(QString, text);

    // Checked before the text, because choosing the unit must work even for values whose text
    // cannot be formed.
    QCOMPARE(insertUnitIndex(henries), unitIndex);
    if (text.isEmpty())
        QVERIFY_THROWS_EXCEPTION(kal::EMathError, insertValueText(henries, unitIndex));
    else
        QCOMPARE(insertValueText(henries, unitIndex), text);
}

// The scale has three parts: steps of 0.5 up to position 20, of 1 up to 60 and of 10 up to 155.
// Position 100 gives 50 + 40 * 10 = 450. The rows stand on both sides of each change of step.
void TestCoil::sliderToValue_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("value");

    QTest::newRow("0") << 0 << 0.0;
    QTest::newRow("1") << 1 << 0.5;
    QTest::newRow("2") << 2 << 1.0;
    QTest::newRow("10") << 10 << 5.0;
    QTest::newRow("20") << 20 << 10.0;
    QTest::newRow("21") << 21 << 11.0;
    QTest::newRow("60") << 60 << 50.0;
    QTest::newRow("61") << 61 << 60.0;
    QTest::newRow("62") << 62 << 70.0;
    QTest::newRow("100") << 100 << 450.0;
    QTest::newRow("154") << 154 << 990.0;
    QTest::newRow("155") << 155 << 1000.0;
    // One past the last position, and likewise one below the first: the answer is 0, not a value
    // continued along the scale.
    QTest::newRow("156") << 156 << 0.0;
    QTest::newRow("-1") << -1 << 0.0;
}

void TestCoil::sliderToValue()
{
    QFETCH(int, position);
    QFETCH(double, value);
    QCOMPARE(CoilSliderToValue(position), value);
}

// A value between two positions goes to the upper one: 3.51 lies between 3.5 at position 7 and 4
// at position 8 and gives 8. Negative values and values above 1000 have no position and give 0.
void TestCoil::valueToSlider_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("position");

    QTest::newRow("0") << 0.0 << 0;
    QTest::newRow("0.04") << 0.04 << 1;
    QTest::newRow("0.3") << 0.3 << 1;
    QTest::newRow("0.51") << 0.51 << 2;
    QTest::newRow("1.4") << 1.4 << 3;
    QTest::newRow("3.51") << 3.51 << 8;
    QTest::newRow("7.01") << 7.01 << 15;
    QTest::newRow("10") << 10.0 << 20;
    // Just past a change of step: 10.04 moves on to position 21, which stands for 11.
    QTest::newRow("10.04") << 10.04 << 21;
    QTest::newRow("15.01") << 15.01 << 26;
    QTest::newRow("50") << 50.0 << 60;
    QTest::newRow("50.04") << 50.04 << 61;
    QTest::newRow("60") << 60.0 << 61;
    QTest::newRow("1000") << 1000.0 << 155;
    // The upper limit is strict, with no rounding back to 1000 at position 155.
    QTest::newRow("1000.01") << 1000.01 << 0;
    QTest::newRow("1000.04") << 1000.04 << 0;
    QTest::newRow("1001") << 1001.0 << 0;
    QTest::newRow("-0.3") << -0.3 << 0;
    QTest::newRow("-7") << -7.0 << 0;
    // Far beyond the sliders: no position, and no failure.
    QTest::newRow("7e8 (tenfold beyond 32 bits)") << 7e8 << 0;
    QTest::newRow("-1e300") << -1e300 << 0;
}

void TestCoil::valueToSlider()
{
    QFETCH(double, value);
    QFETCH(int, position);
    QCOMPARE(CoilValueToSlider(value), position);
    // The documented meaning: the smallest position that reaches the value.
    if (position > 0) {
        // Ties the two mappings together, so a change to one of them alone is noticed. For 15.01
        // the position is 26: it stands for 16, and position 25 with 15 does not reach the value.
        // Position 0 is left out, as it also answers values off the scale.
        QVERIFY(CoilSliderToValue(position) >= value);
        QVERIFY(position == 1 || CoilSliderToValue(position - 1) < value);
    }
}

void TestCoil::roundUp_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("fails");

    QTest::newRow("0") << 0.0 << 0 << false;
    QTest::newRow("whole stays") << 14.0 << 14 << false;
    QTest::newRow("fraction goes up") << 14.02 << 15 << false;
    // The next double above 1. It must give 2, so no tolerance may be applied before rounding.
    QTest::newRow("tiny fraction goes up") << 1.0000000000000002 << 2 << false;
    // Rounding goes towards the larger number, not away from zero: -0.5 becomes 0 and, in the next
    // row, -1.5 becomes -1.
    QTest::newRow("negative fraction towards zero") << -0.5 << 0 << false;
    QTest::newRow("negative") << -1.5 << -1 << false;
    QTest::newRow("largest int") << 2147483647.0 << 2147483647 << false;
    // The 0 is a filler: where a failure is expected, the result column is not compared.
    QTest::newRow("beyond 32 bits") << 3e9 << 0 << true;
}

void TestCoil::roundUp()
{
    QFETCH(double, value);
    QFETCH(bool, fails);
    QFETCH(int, result);
    if (fails)
        QVERIFY_THROWS_EXCEPTION(kal::EMathError, RoundUp(value));
    else
        QCOMPARE(RoundUp(value), result);
}

// Starts the tests with a core application alone, so they also run without a display. A test that
// needs a widget does not belong here.
QTEST_GUILESS_MAIN(TestCoil)
#include "tst_coil.moc"
