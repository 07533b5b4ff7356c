// Unscrambling the about text on any source and key: the result has one
// single-byte character per leading pair of hex digits, and scrambling it
// again with the same key gives back exactly those pairs.

#include "fuzz_support.h"

#include "about/scramble.h"

#include <string>

namespace {

QString consumeText(FuzzedDataProvider &in, std::size_t maxUnits)
{
    // Mostly hex-like text; sometimes any UTF-16 code unit (a key character
    // above 0xFF, a lone surrogate).
    if (in.ConsumeBool()) {
        std::u16string units;
        const std::size_t n = in.ConsumeIntegralInRange<std::size_t>(0, maxUnits);
        for (std::size_t i = 0; i < n && in.remaining_bytes() > 0; ++i)
            units.push_back(in.ConsumeIntegral<char16_t>());
        return QString::fromStdU16String(units);
    }
    return QString::fromLatin1(in.ConsumeRandomLengthString(maxUnits));
}

int hexDigit(QChar c)
{
    const int v = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
    return c.unicode() < 128 ? v : -1;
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
    const QString key = consumeText(in, 64);
    const QString source = consumeText(in, 4096);
    const QString plain = kal::unscrambleText(source, key);
    const QString where = QStringLiteral("source '%1', key '%2', result '%3'").arg(source, key, plain);

    if (source.isEmpty() || key.isEmpty()) {
        FUZZ_CHECK(plain.isEmpty(), where);
        return 0;
    }
    qsizetype pairs = 0;
    while (2 * pairs + 1 < source.size() && hexDigit(source[2 * pairs]) >= 0 && hexDigit(source[2 * pairs + 1]) >= 0)
        ++pairs;
    FUZZ_CHECK(plain.size() == pairs, where);
    for (qsizetype i = 0; i < plain.size(); ++i) {
        FUZZ_CHECK(plain[i].unicode() <= 0xFF, where);
        const int byte = plain[i].unicode() ^ (key[i % key.size()].unicode() & 0xFF);
        const int expected = hexDigit(source[2 * i]) << 4 | hexDigit(source[2 * i + 1]);
        FUZZ_CHECK(byte == expected, where + QStringLiteral(" at %1").arg(i));
    }
    return 0;
}
