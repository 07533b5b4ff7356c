#pragma once
// The axes of the plots: where the gridlines go and what their labels say.
// Logarithmic axes have a line at every decade and a few minor lines
// between; linear ones go in "nice" steps of 1, 2 or 5 times a power of ten.
// Labels carry an SI prefix and the unit: "1 kHz", "10 kΩ", "45°".

#include <QChar>
#include <QString>

#include <vector>

namespace plot {

struct Tick
{
    double value = 0;
    bool major = false; // a decade or a linear step; minor lines lie between decades
    QString label;      // empty: a line without a label
};

struct Axis
{
    bool logarithmic = false;
    double lo = 0, hi = 1; // the ends of the axis, lo < hi (both > 0 when logarithmic)
    std::vector<Tick> ticks;

    // Where `value` lies between lo (0) and hi (1), beyond them outside.
    // Non-positive values on a logarithmic axis are -infinity.
    double fraction(double value) const;
};

// The step of 1, 2 or 5 times a power of ten that cuts `span` into at most
// `maxIntervals` parts, with as many parts as that allows. span > 0.
double niceStep(double span, int maxIntervals);

// A logarithmic axis over [min, max] (both > 0). With `expand` the ends go
// out to whole decades; without, the axis is exactly [min, max]. At most
// `maxDecades` decades are shown: a wider range loses its lower end. At most
// about `maxLabels` labels. Labels use `separator` as decimal separator.
Axis logAxis(double min, double max, const QString &unit, bool expand, QChar separator, int maxLabels = 10,
             double maxDecades = 15);

// A linear axis over [min, max] in nice steps, at most `maxIntervals` of
// them. With `expand` the ends go out to whole steps; without, the axis is
// exactly [min, max] with ticks at the whole steps inside. min == max gets a
// range around the value.
Axis linearAxis(double min, double max, const QString &unit, bool expand, QChar separator, int maxIntervals = 8);

// The phase axis, -90° to 90° with a line every `stepDegrees` (30 or 45).
Axis phaseAxis(int stepDegrees, QChar separator);

// A label: the value with an SI prefix (f p n µ m k M G T) and the unit, as
// many decimals as `step` needs to tell neighbouring ticks apart, trailing
// zeros dropped: tickText(1500, "Hz", 500) is "1,5 kHz" with a comma as
// separator. Negative values get a real minus sign. "°" follows the number
// without a space.
QString tickText(double value, const QString &unit, double step, QChar separator);

// A component value with `digits` significant digits and an SI prefix,
// trailing zeros dropped: "4,7 nF", "1 kΩ".
QString siText(double value, const QString &unit, int digits, QChar separator);

} // namespace plot
