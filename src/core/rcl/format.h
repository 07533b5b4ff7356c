#pragma once
// Result formatters of the R/C/L section: a unit and a number text with 5
// significant digits above 1 and 4 otherwise.

#include "core/platform/serg.h"

namespace rcl {

sErg FormatOhm(double value);
sErg FormatHertz(double value);

} // namespace rcl
