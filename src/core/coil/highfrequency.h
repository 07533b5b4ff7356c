#pragma once
// Inductance of a loop and of a straight wire at high frequency, when the
// current flows on the wire's surface and the wire holds no internal field:
// the low-frequency formulas of F. W. Grover, Inductance Calculations (1946),
// for the straight round wire, ln(4 l / d) - 3/4, and the thin circular ring,
// ln(8 R / a) - 7/4, without the internal inductance's 1/4 (mu0 / (8 pi) per
// metre of wire, which the skin effect removes):
//   loop of mean radius R and wire radius a:  mu0 R (ln(8 R / a) - 2),
//   straight wire of length l and diameter d: mu0 l / (2 pi) (ln(4 l / d) - 1).
// Lengths in mm, results in henries.

namespace kal::coil {

double loopInductanceHf(double meanDiameter, double wireDiameter);
double wireInductanceHf(double wireLength, double wireDiameter);

} // namespace kal::coil
