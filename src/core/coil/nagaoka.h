#pragma once
// Nagaoka's coefficient of a current-sheet solenoid, from Lorenz's exact
// formula with the complete elliptic integrals (H. Nagaoka, "The inductance
// coefficients of solenoids", J. Coll. Sci. Tokyo 27, 1909; as given by
// F. W. Grover, Inductance Calculations, 1946, table 36):
//
//   K = 4 / (3 pi k') [ (k'^2 / k^2) (K(k) - E(k)) + E(k) - k ],
//   k^2 = D^2 / (D^2 + l^2),  k' = l / sqrt(D^2 + l^2).
//
// The closed form cancels at both ends (K - E for long coils, E - k for short
// ones); the functions below are arranged so that none of them does.

namespace kal::coil {

// The complete elliptic integrals of the first and second kind, K(k) and
// E(k), of modulus k (not of the parameter m = k^2), given both k^2 and the
// complementary modulus k' = sqrt(1 - k^2) so that neither has to be formed
// by a subtraction. kMinusE is K - E, exact also for small k.
struct CompleteElliptic
{
    double K = 0;
    double E = 0;
    double kMinusE = 0;
};
CompleteElliptic completeElliptic(double kSquared, double kPrime);

// Nagaoka's coefficient for a coil of mean diameter D and length l (any one
// unit; only their ratio matters). Both must be positive and finite; the
// relative error is below 1e-12 for D/l from 1e-7 to 1e7.
double nagaokaCoefficient(double diameter, double length);

} // namespace kal::coil
