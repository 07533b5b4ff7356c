#pragma once
// The physical constants of the coil models, in SI units.

namespace kal::coil {

// The vacuum permeability as the published inductance formulas use it
// (Grover 1946, Mohan et al. 1999): 4 pi 1e-7 H/m, within 6e-10 of CODATA
// 2018. The window keeps its own shorter constant (inductance.h).
inline constexpr double VacuumPermeability = 4e-7 * 3.14159265358979323846;
// The vacuum permittivity, CODATA 2018, in F/m.
inline constexpr double VacuumPermittivity = 8.8541878128e-12;
inline constexpr double SpeedOfLight = 299792458.0;

} // namespace kal::coil
