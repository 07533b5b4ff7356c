#pragma once
// Self-capacitance and self-resonance of a single-layer solenoid, after
// D. W. Knight, "The self-resonance and self-capacitance of solenoid coils:
// applicable theory, models and calculation methods" (2016):
// - the lumped self-capacitance C_L, eq. 9.14 (air outside, a former of
//   relative permittivity er inside);
// - the self-resonant frequency of the free coil from the sheet-helix model,
//   the half-wave resonance of the winding as a helical transmission line
//   (section 11 and the accompanying calculator's velocity factor).
// Lengths in metres, capacitances in farads, frequencies in hertz.

#include "core/coil/constants.h"

namespace kal::coil {

// Knight's C_L = D [ C_TD / cos^2 psi + C_IAE ], sin psi = p / (pi D),
// x = l / D, with k_ct = 1 / K - 1 (K Nagaoka's coefficient):
//   C_TD = (4 e0 / pi) x [1 + k_ct (1 + er) / 2],
//   C_IAE = 2 e0 (er + 1) / ln(1 + pi^2 x).
// Needs p < pi D (a pitch below the circumference); NaN otherwise.
double selfCapacitance(double meanDiameter, double length, double pitch, double formerEr);

// The velocity factor of the wave along the winding (fraction of c), the root
// of z = atan(b / z) / a by Newton's method from the sheet-helix velocity v_h.
double helicalVelocityFactor(double lengthOverDiameter, double formerEr);

// SRF = VF c / (2 wire length), the winding's half-wave resonance.
double helicalSelfResonance(double meanDiameter, double length, double wireLength, double formerEr);

// The lumped estimate 1 / (2 pi sqrt(L C_L)); it lies 10-35 % below the
// helical one, as Knight explains (C_L is not constant up to resonance).
double lumpedSelfResonance(double inductance, double selfCapacitance);

} // namespace kal::coil
