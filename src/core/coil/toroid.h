#pragma once
// A toroid wound evenly all round its core (toroid.cpp): rectangular or
// circular cross-section between an inner and an outer diameter (mm) with a
// relative permeability, or a core given by its inductance factor AL.

#include "core/coil/shapes.h"

namespace kal::coil {

struct ToroidCore
{
    enum class Kind { Rectangular, Round, InductanceFactor };
    Kind kind = Kind::Rectangular;
    double inner = 0, outer = 0; // diameters, mm
    double height = 0;           // mm, rectangular section only
    double mur = 1;              // relative permeability (not with AL)
    double al = 0;               // henries per turn², AL core only
};

struct ToroidResult
{
    QString refusal; // empty when accepted
    double L = 0;    // henries
    double al = 0;   // the core's L per turn², henries
};

// The refusal of a core (empty when accepted).
QString toroidRefusal(const ToroidCore &core);
// L / n² of an accepted core, henries.
double toroidPerTurn2(const ToroidCore &core);

ToroidResult toroidInductance(const ToroidCore &core, double n);
TurnsForTarget toroidTurns(const ToroidCore &core, double target);

} // namespace kal::coil
