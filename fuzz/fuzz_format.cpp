// The result formatters on any double: FormatOhm and FormatHertz pick the
// unit whose number reads back as the value, with 5 significant digits above
// 1 and 4 otherwise; FormatHenry gives hundredths in a unit where the number
// lies from 1 to 1000, or reports a value it cannot round as an arithmetic
// failure, never as a wrong number.

#include "fuzz_support.h"

#include "core/coil/inductance.h"
#include "core/platform/errors.h"
#include "core/rcl/format.h"

namespace {

struct Unit
{
    const char16_t *name;
    long double divisor;
};

void checkScaled(const sErg &r, double x, std::initializer_list<Unit> units, const char *context)
{
    const QString where =
        QStringLiteral("%1(%2) = '%3' '%4'").arg(QLatin1String(context), fuzz::show(x), r.Einheit, r.Wert);
    long double divisor = 0;
    for (const Unit &u : units)
        if (r.Einheit == QStringView(u.name))
            divisor = u.divisor;
    FUZZ_CHECK(divisor != 0, where);
    if (std::isnan(x)) {
        fuzz::checkNumberText(r.Wert, x, 4, context);
        return;
    }
    // The unit changes at 999, 999999 and 999999999 ohms or hertz (999 itself
    // is still the smallest unit, the others belong to the larger one).
    long double expected = units.begin()->divisor;
    for (const Unit &u : units)
        if (u.divisor > 1 && (u.divisor == 1e3L ? x > 999 : x >= u.divisor - 1))
            expected = u.divisor;
    FUZZ_CHECK(divisor == expected, where);

    const double v = x / static_cast<double>(divisor);
    fuzz::checkNumberText(r.Wert, v, v > 1 ? 5 : 4, context);
}

void checkHenry(double x)
{
    sErg r;
    QString where = QStringLiteral("FormatHenry(%1)").arg(fuzz::show(x));
    bool failed = false;
    try {
        r = kal::coil::FormatHenry(x);
    } catch (const kal::EMathError &) {
        failed = true;
    } catch (...) {
        fuzz::fail("FormatHenry threw something other than an arithmetic failure", where);
    }
    static const Unit units[] = {{u"Henry", 1},         {u"milliHenry", 1e-3L}, {u"microHenry", 1e-6L},
                                 {u"nanoHenry", 1e-9L}, {u"pikoHenry", 1e-12L}, {u"femtoHenry", 1e-15L}};
    // Hundredths of the value in Henry must fit a signed 32-bit integer.
    const long double hundredfold = 100.0L * x;
    if (failed) {
        FUZZ_CHECK(!(std::fabs(hundredfold) < 2147483647.0L), where);
        return;
    }
    FUZZ_CHECK(std::isfinite(x) && hundredfold < 2147483648.5L, where);
    where += QStringLiteral(" = '%1' '%2'").arg(r.Einheit, r.Wert);

    if (r.Einheit.isEmpty()) {
        FUZZ_CHECK(x < 1e-15L && r.Wert == QStringLiteral("0"), where);
        return;
    }
    long double unit = 0;
    for (const Unit &u : units)
        if (r.Einheit == QStringView(u.name))
            unit = u.divisor;
    FUZZ_CHECK(unit != 0, where);
    FUZZ_CHECK(x >= unit && (unit == 1 || x < 1000 * unit), where);

    double number = 0;
    FUZZ_CHECK(kal::tryTextToFloat(r.Wert, number), where);
    FUZZ_CHECK(number >= 1 && (unit == 1 || number <= 1000), where);
    // Rounded to hundredths of the unit: within half a hundredth (plus the
    // rounding of the scaled value and of the stored result).
    const long double scaled = x / unit;
    FUZZ_CHECK(std::fabs(number - scaled) <= 0.005L + scaled * 1e-15L, where);
    const QString decimals = r.Wert.section(kal::decimalSeparator(), 1);
    FUZZ_CHECK(decimals.size() <= 2, where);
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
    const double x = fuzz::consumeDouble(in);
    checkScaled(rcl::FormatOhm(x), x, {{u"Ohm", 1}, {u"KOhm", 1e3L}, {u"MOhm", 1e6L}}, "FormatOhm");
    checkScaled(rcl::FormatHertz(x), x, {{u"Hz", 1}, {u"KHz", 1e3L}, {u"MHz", 1e6L}, {u"GHz", 1e9L}}, "FormatHertz");
    checkHenry(x);
    return 0;
}
