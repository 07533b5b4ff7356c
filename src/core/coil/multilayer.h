#pragma once
// The multilayer air coil: n turns wound on a former of diameter `inner`,
// filling a rectangular cross-section of axial length `length` and radial
// depth `depth` (millimetres), the current spread evenly over it. Two
// models: the exact one (multilayer.cpp) and Wheeler's formula (wheeler.h).

#include "core/coil/shapes.h"

namespace kal::coil {

struct MultilayerGeometry
{
    double inner = 0;  // former diameter
    double length = 0; // axial length b of the winding
    double depth = 0;  // radial depth c of the winding
};

enum class MultilayerModel { Exact, Wheeler };

struct MultilayerResult
{
    QString refusal;       // empty when accepted
    double L = 0;          // henries
    double perTurn2 = 0;   // L / n², henries
    double meanRadius = 0; // a = inner/2 + depth/2, mm
};

struct MultilayerTurns
{
    TurnsForTarget turns;
    double meanRadius = 0; // mm
};

// The largest ratio between the mean radius, the length and the depth that
// is accepted: beyond it a "winding" is a wire or a foil, and the exact
// model's panels would grow without bound.
inline constexpr double MultilayerMaxRatio = 1e6;

// a = inner/2 + depth/2, mm, without overflow or underflow on the way.
double multilayerMeanRadius(const MultilayerGeometry &g);

// Checks the geometry (and n) and computes L with the chosen model.
MultilayerResult multilayerInductance(const MultilayerGeometry &g, double n, MultilayerModel model);
// The turns that give `target` henries, the geometry fixed.
MultilayerTurns multilayerTurns(const MultilayerGeometry &g, double target, MultilayerModel model);

// The refusal of a geometry (empty when accepted).
QString multilayerRefusal(const MultilayerGeometry &g);

// The exact L / n² in henries of an accepted geometry, with `order`
// Gauss-Legendre points per direction and panel (the default reaches a
// relative error below 1e-6; the tests show the convergence).
inline constexpr int MultilayerDefaultOrder = 8;
double multilayerExactPerTurn2(const MultilayerGeometry &g, int order = MultilayerDefaultOrder);

// Maxwell's mutual inductance of two coaxial circles of radii r1, r2 a
// distance u apart, divided by mu0 (so in the unit of the lengths).
double circlesMutualOverMu0(double r1, double r2, double u);

} // namespace kal::coil
