// Field text -> number: any text either converts to a finite double equal to
// the correctly rounded value of what it says, or fails with exactly the
// message the user sees. Whether it converts is checked against the grammar
// of a field's number, written here independently of the converter.

#include "fuzz_support.h"

#include "core/platform/errors.h"

#include <QRegularExpression>

#include <cerrno>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initLocale();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Either UTF-8 (what a user types) or UTF-16 (any QChar, including a
    // lone surrogate or a non-ASCII digit).
    QString text;
    if (size > 0 && data[0] == 0xFF) {
        // Copied out: the fuzzer's buffer need not be aligned for char16_t.
        std::u16string units((size - 1) / 2, u'\0');
        std::memcpy(units.data(), data + 1, units.size() * sizeof(char16_t));
        text = QString::fromStdU16String(units);
    } else
        text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString where = QStringLiteral("text '%1'").arg(text);

    double tried = 0;
    const bool ok = kal::tryTextToFloat(text, tried);

    double thrown = 0;
    bool threw = false;
    try {
        thrown = kal::textToFloat(text);
    } catch (const kal::EConvertError &e) {
        threw = true;
        FUZZ_CHECK(e.message() == u'\'' + text + QStringLiteral("' ist kein gültiger Fließkommawert"),
                   where + QStringLiteral(", message '%1'").arg(e.message()));
    } catch (...) {
        fuzz::fail("textToFloat threw something other than EConvertError", where);
    }
    FUZZ_CHECK(threw == !ok, where);
    if (ok) {
        FUZZ_CHECK(std::isfinite(tried), where);
        FUZZ_CHECK(thrown == tried, where);
    }

    // Blanks, a sign, digits with at most one separator (at least a digit or
    // the separator), an optional exponent, blanks, nothing else.
    const QString sep = QRegularExpression::escape(QString(kal::decimalSeparator()));
    static const QRegularExpression grammar(
        QStringLiteral("^ *(?<sign>[+-]?)(?<int>[0-9]*)(?:(?<sep>%1)(?<frac>[0-9]*))?"
                       "(?:[Ee](?<exp>[+-]?[0-9]+))? *\\z")
            .arg(sep));
    const QRegularExpressionMatch m = grammar.match(text);
    const bool wellFormed = m.hasMatch() && (m.capturedLength(u"int") > 0 || m.capturedLength(u"sep") > 0);
    if (!wellFormed) {
        FUZZ_CHECK(!ok, where);
        return 0;
    }

    // The reference value: the C library's correctly rounded conversion of
    // the same number written with a decimal point.
    QString ascii = m.captured(u"sign") + (m.capturedLength(u"int") ? m.captured(u"int") : QStringLiteral("0")) + u'.'
                    + m.captured(u"frac") + u'0';
    if (m.capturedLength(u"exp"))
        ascii += u'e' + m.captured(u"exp");
    const QByteArray latin = ascii.toLatin1();
    errno = 0;
    const double expected = std::strtod(latin.constData(), nullptr);
    const long double detail = expected;
    if (std::isinf(expected)) {
        FUZZ_CHECK(!ok, where + QStringLiteral(", beyond the double range"));
        return 0;
    }
    FUZZ_CHECK(ok, where + QStringLiteral(", expected ") + fuzz::show(detail));
    if (std::fabs(expected) < DBL_MIN) {
        // The denormal range: the exact value or, underflowing, zero.
        FUZZ_CHECK(tried == expected || tried == 0,
                   where + QStringLiteral(", got %1, expected %2").arg(fuzz::show(tried), fuzz::show(detail)));
    } else {
        FUZZ_CHECK(tried == expected,
                   where + QStringLiteral(", got %1, expected %2").arg(fuzz::show(tried), fuzz::show(detail)));
    }
    return 0;
}
