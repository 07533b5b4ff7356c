// Number text, text-to-number conversion and the checked arithmetic under a
// German locale (decimal comma).

#include "core/platform/arith.h"
#include "core/platform/errors.h"
#include "core/platform/numtext.h"

#include <QTest>

#include <cfloat>
#include <cmath>
#include <limits>

class TestNumText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(kal::decimalSeparator(), QChar(u',')); }

    void floatToText_data()
    {
        // clang-format off
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("precision");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << 15 << "0";
        QTest::newRow("negative zero") << -0.0 << 15 << "0";
        QTest::newRow("half") << 0.5 << 4 << "0,5";
        QTest::newRow("1e-5 is scientific") << 0.00001 << 4 << "1E-5";
        QTest::newRow("1e-4 is fixed") << 0.0001 << 4 << "0,0001";
        QTest::newRow("1.5e-4 is fixed") << 0.00015 << 4 << "0,00015";
        QTest::newRow("159.1349 at 5") << 159.1349 << 5 << "159,13";
        QTest::newRow("999 at 5") << 999.0 << 5 << "999";
        QTest::newRow("0.9995 at 4") << 0.9995 << 4 << "0,9995";
        QTest::newRow("123.456 at 5") << 123.456 << 5 << "123,46";
        QTest::newRow("311019 at 5") << 311019.0 << 5 << "3,1102E5";
        QTest::newRow("0.999999 at 4 rounds to 1") << 0.999999 << 4 << "1";
        QTest::newRow("999999 at 5 crosses a decade") << 999999.0 << 5 << "1E6";
        QTest::newRow("99999.5 at 5 crosses a decade") << 99999.5 << 5 << "1E5";
        QTest::newRow("9.99996 at 5 becomes 10") << 9.99996 << 5 << "10";
        QTest::newRow("0.00099996 at 4 becomes 0,001") << 0.00099996 << 4 << "0,001";
        QTest::newRow("1.5e6 at 5") << 1.5e6 << 5 << "1,5E6";
        QTest::newRow("1500 at 5") << 1500.0 << 5 << "1500";
        QTest::newRow("12345 at 5 stays fixed") << 12345.0 << 5 << "12345";
        QTest::newRow("123456 at 5 goes scientific") << 123456.0 << 5 << "1,2346E5";
        QTest::newRow("half rounds up, not to even") << 1.125 << 3 << "1,13";
        QTest::newRow("negative") << -2.5 << 15 << "-2,5";
        QTest::newRow("negative scientific") << -1.5e-7 << 15 << "-1,5E-7";
        QTest::newRow("plain number text 0.7") << 0.7 << 15 << "0,7";
        QTest::newRow("plain number text 0.1*3") << 0.1 * 3 << 15 << "0,3";
        QTest::newRow("plain 7.5") << 7.5 << 15 << "7,5";
        QTest::newRow("1e15 at 15") << 1e15 << 15 << "1E15";
        QTest::newRow("123456789012345 at 15") << 123456789012345.0 << 15 << "123456789012345";
        QTest::newRow("large exponent") << 1e300 << 15 << "1E300";
        // clang-format on
    }
    void floatToText()
    {
        QFETCH(double, value);
        QFETCH(int, precision);
        QFETCH(QString, expected);
        QCOMPARE(kal::floatToText(value, precision), expected);
    }

    // Rounding looks at the exact decimal value of the double: an exact half
    // rounds away from zero, and a typed "...5" that the binary value holds
    // just below or above the half rounds the way the binary value lies.
    void floatToTextAtTies_data()
    {
        // clang-format off
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("precision");
        QTest::addColumn<QString>("expected");
        // Exact halves: up, never to even.
        QTest::newRow("2.5 at 1 up") << 2.5 << 1 << "3";
        QTest::newRow("-2.5 at 1 away from zero") << -2.5 << 1 << "-3";
        QTest::newRow("8.5 at 1 up") << 8.5 << 1 << "9";
        QTest::newRow("12.5 at 2 up") << 12.5 << 2 << "13";
        QTest::newRow("0.125 at 2 up") << 0.125 << 2 << "0,13";
        QTest::newRow("0.625 at 2 up") << 0.625 << 2 << "0,63";
        QTest::newRow("1.25 at 2 up") << 1.25 << 2 << "1,3";
        QTest::newRow("1234.5 at 4 up") << 1234.5 << 4 << "1235";
        QTest::newRow("999.5 at 3 up into the next decade") << 999.5 << 3 << "1E3";
        // Integers whose trailing zeros come from factors 5 of the mantissa.
        QTest::newRow("1500 at 1 up") << 1500.0 << 1 << "2E3";
        QTest::newRow("145850000000000000000 at 4 up") << 145850000000000000000.0 << 4 << "1,459E20";
        // The double lies just below the typed half (0.15 is 0.14999999999999999444...).
        QTest::newRow("0.15 at 1 below") << 0.15 << 1 << "0,1";
        QTest::newRow("0.35 at 1 below") << 0.35 << 1 << "0,3";
        QTest::newRow("0.00015 at 1 below") << 0.00015 << 1 << "0,0001";
        QTest::newRow("1.005 at 3 below") << 1.005 << 3 << "1";
        QTest::newRow("2.675 at 3 below") << 2.675 << 3 << "2,67";
        QTest::newRow("12.3455 at 5 below") << 12.3455 << 5 << "12,345";
        QTest::newRow("99999.5 / 1000 at 5 below") << 99999.5 / 1000 << 5 << "99,999";
        // ... or just above it (0.45 is 0.45000000000000001110...).
        QTest::newRow("0.45 at 1 above") << 0.45 << 1 << "0,5";
        QTest::newRow("0.00025 at 1 above") << 0.00025 << 1 << "0,0003";
        QTest::newRow("1.35 at 2 above") << 1.35 << 2 << "1,4";
        QTest::newRow("2.345 at 3 above") << 2.345 << 3 << "2,35";
        QTest::newRow("0.9995 at 3 above") << 0.9995 << 3 << "1";
        // Digits beyond the shortest form that reads back.
        QTest::newRow("1e23 at 17") << 1e23 << 17 << "9,9999999999999992E22";
        QTest::newRow("smallest denormal at 4") << std::numeric_limits<double>::denorm_min() << 4 << "4,941E-324";
        QTest::newRow("smallest denormal at 15") << std::numeric_limits<double>::denorm_min() << 15 << "4,94065645841247E-324";
        // clang-format on
    }
    void floatToTextAtTies()
    {
        QFETCH(double, value);
        QFETCH(int, precision);
        QFETCH(QString, expected);
        QCOMPARE(kal::floatToText(value, precision), expected);
    }

    void textToFloat_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("integer") << "10" << 10.0;
        QTest::newRow("decimal comma") << "12,5" << 12.5;
        QTest::newRow("blanks around") << " 12,5 " << 12.5;
        QTest::newRow("zero with comma") << "0,0" << 0.0;
        QTest::newRow("minus zero") << "-0" << 0.0;
        QTest::newRow("lone comma") << "," << 0.0;
        QTest::newRow("leading comma") << ",5" << 0.5;
        QTest::newRow("trailing comma") << "5," << 5.0;
        QTest::newRow("plus sign") << "+3" << 3.0;
        QTest::newRow("negative") << "-7,25" << -7.25;
        QTest::newRow("exponent") << "1,5E3" << 1500.0;
        QTest::newRow("small e and negative exponent") << "25e-1" << 2.5;
        QTest::newRow("exponent with plus") << "1e+2" << 100.0;
        QTest::newRow("underflow is zero") << "1e-400" << 0.0;
        QTest::newRow("huge exponent of zero") << "0e999999999999" << 0.0;
        QTest::newRow("largest double") << "1,7976931348623157E308" << DBL_MAX;
        // clang-format on
    }
    void textToFloat()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(kal::textToFloat(text), expected);
    }

    void textToFloatRefuses_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("blank only") << "  ";
        QTest::newRow("lone minus") << "-";
        QTest::newRow("minus inside") << "1-2";
        QTest::newRow("double minus") << "--5";
        QTest::newRow("trailing minus") << "5-";
        QTest::newRow("two commas") << "1,2,3";
        QTest::newRow("period under German locale") << "1.5";
        QTest::newRow("exponent without digits") << "1e";
        QTest::newRow("letters") << "abc";
        QTest::newRow("blank inside") << "1 2";
        QTest::newRow("beyond double range") << "1e309";
        QTest::newRow("beyond double range, long exponent") << "1e99999999999999999999";
        QTest::newRow("infinity word") << "INF";
        QTest::newRow("nan word") << "NAN";
        QTest::newRow("tab") << "\t1";
        // clang-format on
    }
    void textToFloatRefuses()
    {
        QFETCH(QString, text);
        try {
            kal::textToFloat(text);
            QFAIL("converted");
        } catch (const kal::EConvertError &e) {
            QCOMPARE(e.message(), QStringLiteral("'%1' ist kein gültiger Fließkommawert").arg(text));
        }
        double untouched = 42;
        QVERIFY(!kal::tryTextToFloat(text, untouched));
        QCOMPARE(untouched, 42.0);
    }

    // Whatever the program writes, it reads back to within its digits.
    void roundTrip_data()
    {
        // clang-format off
        QTest::addColumn<double>("value");
        for (double v : {159.1349, 0.00001, 3.14159265358979, 1e-300, 6.02214076e23, -0.0625, 2e9, 1234.5})
            QTest::newRow(qPrintable(QString::number(v, 'g', 17))) << v;
        // clang-format on
    }
    void roundTrip()
    {
        QFETCH(double, value);
        const double back = kal::textToFloat(kal::floatToText(value));
        QVERIFY2(std::fabs(back - value) <= std::fabs(value) * 1e-14, qPrintable(kal::floatToText(value)));
    }

    void roundInt_data()
    {
        // clang-format off
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("half to even down") << 2.5 << 2;
        QTest::newRow("half to even up") << 3.5 << 4;
        QTest::newRow("negative half") << -2.5 << -2;
        QTest::newRow("below half") << 2.4999 << 2;
        QTest::newRow("int max") << 2147483647.0 << 2147483647;
        QTest::newRow("int min") << -2147483648.0 << int(-2147483648LL);
        QTest::newRow("just below max rounds in") << 2147483647.4 << 2147483647;
        // clang-format on
    }
    void roundInt()
    {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(kal::roundInt(value), expected);
    }

    void roundIntFails_data()
    {
        // clang-format off
        QTest::addColumn<double>("value");
        QTest::newRow("above int max") << 2147483647.5;
        QTest::newRow("below int min") << -2147483648.6;
        QTest::newRow("huge") << 1e300;
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
        // clang-format on
    }
    void roundIntFails()
    {
        QFETCH(double, value);
        QVERIFY_THROWS_EXCEPTION(kal::EMathError, kal::roundInt(value));
    }

    void arithmeticFailures()
    {
        QVERIFY_THROWS_EXCEPTION(kal::EZeroDivide, kal::fdiv(1, 0));
        QVERIFY_THROWS_EXCEPTION(kal::EInvalidOp, kal::fdiv(0, 0));
        QVERIFY_THROWS_EXCEPTION(kal::EInvalidOp, kal::fsqrt(-1));
        QVERIFY_THROWS_EXCEPTION(kal::EZeroDivide, kal::fln(0));
        QVERIFY_THROWS_EXCEPTION(kal::EInvalidOp, kal::fln(-1));
        QVERIFY_THROWS_EXCEPTION(kal::EOverflow, kal::toDouble(1e308L * 10));
        QVERIFY_THROWS_EXCEPTION(kal::EIntOverflow, kal::addInt(2147483647, 1));
        QVERIFY_THROWS_EXCEPTION(kal::EIntOverflow, kal::mulInt(4, 536870912));
        QVERIFY_THROWS_EXCEPTION(kal::EIntOverflow, kal::subInt(-2147483647 - 1, 1));
        // Storing what still rounds to DBL_MAX is no overflow; underflow gives 0.
        QCOMPARE(kal::toDouble(static_cast<long double>(DBL_MAX) * (1 + 1e-18L)), DBL_MAX);
        QCOMPARE(kal::toDouble(1e-320L * 1e-100L), 0.0);
    }

    void unitFactorsAreExact()
    {
        QCOMPARE(static_cast<double>(kal::unitFactor(0)), 1.0);
        QCOMPARE(static_cast<double>(kal::unitFactor(1)), 1e3);
        QCOMPARE(static_cast<double>(kal::unitFactor(2)), 1e6);
        QCOMPARE(static_cast<double>(kal::unitFactor(3)), 1e9);
    }
};

QTEST_APPLESS_MAIN(TestNumText)
#include "tst_numtext.moc"
