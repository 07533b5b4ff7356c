// Command-line values: any text is either a value of the quantity, with the
// number and SI prefix it says, or refused. The grammar is written here a
// second time, as regular expressions, and the number read with strtod, so
// the parser is checked against a reference that shares none of its code.
// Accepted values must also scale to SI without undefined behaviour.

#include "fuzz_support.h"

#include "core/calc/value.h"
#include "core/platform/errors.h"

#include <clocale>
#include <regex>
#include <string>

namespace {

using kal::calc::Quantity;

const char *const Prefix = "(p|n|u|m|k|M|G|\xC2\xB5|\xCE\xBC)";

std::string unitPattern(Quantity q)
{
    switch (q) {
    case Quantity::Resistance:
        return "([oO][hH][mM]|\xCE\xA9|\xE2\x84\xA6)";
    case Quantity::Capacitance:
        return "(F)";
    case Quantity::Inductance:
        return "(H)";
    case Quantity::Frequency:
        return "([hH][zZ])";
    case Quantity::Length:
        return "(mm)";
    case Quantity::Count:
        return "()";
    }
    return "()";
}

int prefixExponent(const std::string &p)
{
    if (p.empty())
        return 0;
    switch (p[0]) {
    case 'p':
        return -12;
    case 'n':
        return -9;
    case 'u':
        return -6;
    case 'm':
        return -3;
    case 'k':
        return 3;
    case 'M':
        return 6;
    case 'G':
        return 9;
    default:
        return -6; // the two micro signs
    }
}

struct Reference
{
    bool ok = false;
    double number = 0;
    int exponent = 0;
};

double readNumber(std::string text, bool &ok)
{
    for (char &c : text)
        if (c == ',')
            c = '.';
    errno = 0;
    const double v = std::strtod(text.c_str(), nullptr);
    ok = !(errno == ERANGE && std::isinf(v));
    return v;
}

struct Grammar
{
    std::regex plain, code;
};

Grammar grammarOf(Quantity q)
{
    const bool prefixes = q != Quantity::Length && q != Quantity::Count;
    const std::string unit = unitPattern(q);
    const std::string number = "([+-]?(?:[0-9]+[.,]?[0-9]*|[.,][0-9]+)(?:[eE][+-]?[0-9]+)?)";
    return {
        std::regex("^ *" + number + " *" + (prefixes ? std::string(Prefix) + "?" : std::string("()")) + unit + "? *$"),
        std::regex(std::string("^ *([+-]?[0-9]+)") + Prefix + "([0-9]+)" + unit + "? *$")};
}

Reference reference(const std::string &raw, Quantity q)
{
    static const Grammar grammars[] = {grammarOf(Quantity::Resistance), grammarOf(Quantity::Capacitance),
                                       grammarOf(Quantity::Inductance), grammarOf(Quantity::Frequency),
                                       grammarOf(Quantity::Length),     grammarOf(Quantity::Count)};
    const Grammar &g = grammars[static_cast<int>(q)];
    const bool prefixes = q != Quantity::Length && q != Quantity::Count;
    Reference r;
    std::smatch m;
    if (prefixes && std::regex_match(raw, m, g.code)) {
        r.number = readNumber(m[1].str() + "." + m[3].str(), r.ok);
        r.exponent = prefixExponent(m[2].str());
        return r;
    }
    if (std::regex_match(raw, m, g.plain)) {
        // Units without a prefix must not be taken for one ("m" of "mm").
        r.number = readNumber(m[1].str(), r.ok);
        r.exponent = prefixExponent(m[2].str());
    }
    return r;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initLocale();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0 || size > 64)
        return 0;
    const Quantity q = static_cast<Quantity>(data[0] % 6);
    const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    const QString where = QStringLiteral("quantity %1, text '%2'").arg(int(q)).arg(QString::fromUtf8(text));

    const auto got = kal::calc::parseValue(text, q);
    const Reference want = reference(text, q);
    FUZZ_CHECK(got.has_value() == want.ok, where);
    if (!got)
        return 0;
    FUZZ_CHECK(got->exponent == want.exponent, where + QStringLiteral(", exponent %1").arg(got->exponent));
    FUZZ_CHECK(got->number == want.number || (got->number == 0 && want.number == 0),
               where
                   + QStringLiteral(", number %1, expected %2").arg(fuzz::show(got->number), fuzz::show(want.number)));

    try {
        const double si = kal::calc::toSi(*got, q);
        FUZZ_CHECK(std::isfinite(si), where);
        const long double exact = static_cast<long double>(got->number) * std::pow(10.0L, got->exponent);
        if (std::fabs(exact) > 1e-300L)
            FUZZ_CHECK(std::fabs(si - exact) <= 1e-15L * std::fabs(exact),
                       where + QStringLiteral(", SI ") + fuzz::show(si));
    } catch (const kal::EMathError &) {
        // Only beyond the double range.
        const long double exact = static_cast<long double>(got->number) * std::pow(10.0L, got->exponent);
        FUZZ_CHECK(std::fabs(exact) > 1.7e308L, where);
    }
    return 0;
}
