// Number -> general number text: for any double and precision the text has
// the documented shape and converts back to the value within half a unit of
// its last significant digit; infinities and NaN never read as a number.

#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initLocale();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    // The program uses 4, 5 and 15; anything else must still be safe.
    const std::uint8_t choice = in.ConsumeIntegral<std::uint8_t>();
    int precision;
    if (choice < 200)
        precision = 1 + choice % 18;
    else
        precision = in.ConsumeIntegral<int>();
    const double value = fuzz::consumeDouble(in);

    fuzz::checkNumberText(kal::floatToText(value, precision), value, precision, "floatToText");
    fuzz::checkNumberText(kal::floatToText(value), value, 15, "floatToText (plain)");
    return 0;
}
