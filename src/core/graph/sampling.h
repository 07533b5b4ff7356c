#pragma once
// The impedance graph's arithmetic, free of widgets: sampling the window of
// 1000 frequencies, the resonance correction, the scale, the polyline of 251
// vertices and the column of the working-frequency mark. The window paints
// what these functions return; see graph/drawgraph.cpp.
//
// The phases are separate because the drawing interleaves them with effects
// that must survive a later failure: a sampling failure ends the drawing
// before anything is painted, a failure of the unguarded steps (resonance
// column, scale, mark) leaves what was painted so far.

#include "core/rcl/impedance.h"

#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace graph {

inline constexpr int Columns = 251;      // plotted pixel columns 0..250
inline constexpr int SampleCount = 1000; // fine samples per window
using Samples = std::array<double, Columns>;

// Everything one drawing reads from the window and the module state.
struct GraphInput
{
    rcl::Circuit circuit;
    double R = 0, C = 0, L = 0;   // ohms, farads, henries
    int unitIndex = 0;            // ComboBox1: 0 Hz, 1 KHz, 2 MHz, 3 GHz
    std::int32_t graphOffset = 0; // shift in pixel columns
    double resonanceFreq = 0;     // hertz
};

// Outcome of sampling and correction.
struct SampleResult
{
    double zmin = 1e100;
    double zmax = 0;
    std::int32_t maxColumn = -1;
    // An arithmetic failure ended the sampling (" Fehler Grafik Berechnung").
    bool failed = false;
    // The impedance formula caught a failure of its own in some sample
    // (" RCL : Fehler Berechnung"), before any sampling failure.
    bool impedanceFailed = false;
    // The same, for the impedance of the resonance correction.
    bool correctionImpedanceFailed = false;
};

// Unit text of the frequency list ("Hz" ... "GHz", empty for other indices).
QString unitText(int unitIndex);

// The name of the vertical axis: "R" for R alone, "Rb" for C or L alone
// without R, otherwise "Rs".
QString axisName(const rcl::Circuit &circuit);

// Sampling: the impedance at n = 4 * graphOffset + i, i = 1..1000. Column
// i div 4 receives the sample of i = 1 (column 0) or of i divisible by 4.
// Zmin takes every value not >= it, Zmax every value strictly above it (a tie
// keeps the earlier column). An arithmetic failure (also an integer overflow
// of n) sets `failed` and ends the loop; `samples` then holds what was
// written so far.
SampleResult sampleImpedance(const GraphInput &in, Samples &samples);

// Resonance correction (C and L both on, resonance inside the unshifted
// window and not left of the shifted one): the impedance 0.001 Hz below the
// resonance becomes Zmax (parallel) or Zmin (series). Then Zmin's start value
// becomes 0 and Zmax is written into its column. Not guarded: a rounding or
// integer failure throws kal::EMathError.
void correctAndPlaceMaximum(const GraphInput &in, SampleResult &result, Samples &samples);

// The range line of Label1: "f = 41 - 1040 MHz, Rs = 10 KOhm - 10 KOhm".
QString rangeCaption(std::int32_t graphOffset, int unitIndex, const QString &axis, double zmin, double zmax);

// Vertical pixels per ohm: (height - 16) / zmax, or 0 when zmax is not
// positive. Throws kal::EMathError when the quotient exceeds the double range.
double graphScale(int height, double zmax);

// The y of a curve vertex before its +8 offset: round((height - 16) -
// scale * z) + 4. Throws kal::EMathError when it does not fit 32 bits.
std::int32_t vertexY(int height, double scale, double z);

struct Curve
{
    std::vector<QPoint> vertices; // (k + 8, y + 8) for the columns computed
    // Index of the column whose vertex failed (" Fehler Grafik Ausgabe"), or -1.
    int failedColumn = -1;
};

// The polyline; a failing column ends it, the earlier vertices stay.
Curve curve(int height, double scale, const Samples &samples);

// The column of the working frequency fm (in the list's unit):
// round(fm * 0.25 - graphOffset). Throws kal::EMathError when it does not fit.
std::int32_t markColumn(double fm, std::int32_t graphOffset);
inline bool markVisible(std::int32_t column)
{
    return column >= 0 && column <= Columns - 1;
}

// The "Fr" button: the slider position for the resonance number n (n for
// 0..9, n div 10 + 9 for 10..1000, else the slider's Max) ...
std::int32_t resonanceSliderPosition(std::int32_t n, std::int32_t sliderMax);
// ... the resonance as a number in the list's unit, f / U with 5 significant
// digits: the resonance display switches unit at 999 units, so near the top
// of a unit range its own text stands in the next larger unit ...
QString resonanceInUnit(double resonanceFreq, int unitIndex);
// ... the resonance frequency in pixel-column steps, round(f / (U * 4)) ...
std::int32_t resonanceColumn(double resonanceFreq, int unitIndex);
// ... and whether the shift may stay (graphOffset <= kr <= graphOffset + 1000).
bool keepShiftFor(std::int32_t kr, std::int32_t graphOffset);

} // namespace graph
