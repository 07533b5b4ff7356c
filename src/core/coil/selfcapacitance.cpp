#include "core/coil/selfcapacitance.h"

#include "core/coil/nagaoka.h"

#include <cmath>
#include <numbers>

namespace kal::coil {
namespace {

constexpr double pi = std::numbers::pi;

struct BesselProducts
{
    double i0k0 = 0; // I0(x) K0(x)
    double i1k1 = 0; // I1(x) K1(x)
};

// I_nu(x) K_nu(x) ~ 1/(2x) [1 - (1/2)(mu - 1)/(2x)^2 + (1*3/(2*4))(mu - 1)(mu - 9)/(2x)^4 - ...],
// mu = 4 nu^2 (NIST DLMF, section 10.40), for large x where I overflows and K
// underflows although their product is tame.
double besselProductSeries(double nu, double x)
{
    const double mu = 4.0 * nu * nu;
    const double inv = 1.0 / (4.0 * x * x);
    double term = 1.0, sum = 1.0;
    for (int k = 1; k < 30; ++k) {
        const double odd = 2.0 * k - 1.0;
        term *= -(odd / (2.0 * k)) * (mu - odd * odd) * inv;
        sum += term;
        if (std::fabs(term) < 1e-17)
            break;
    }
    return sum / (2.0 * x);
}

BesselProducts besselProducts(double x)
{
    if (x > 40.0)
        return {besselProductSeries(0, x), besselProductSeries(1, x)};
    return {std::cyl_bessel_i(0.0, x) * std::cyl_bessel_k(0.0, x),
            std::cyl_bessel_i(1.0, x) * std::cyl_bessel_k(1.0, x)};
}

} // namespace

double selfCapacitance(double meanDiameter, double length, double pitch, double formerEr)
{
    const double x = length / meanDiameter;
    const double sinPsi = pitch / (pi * meanDiameter);
    const double cos2Psi = 1.0 - sinPsi * sinPsi;
    if (!(cos2Psi > 0))
        return std::nan("");
    const double kct = 1.0 / nagaokaCoefficient(meanDiameter, length) - 1.0;
    const double ctd = 4.0 * VacuumPermittivity / pi * x * (1.0 + kct * (1.0 + formerEr) / 2.0);
    const double ciae = 2.0 * VacuumPermittivity * (formerEr + 1.0) / std::log(1.0 + pi * pi * x);
    return meanDiameter * (ctd / cos2Psi + ciae);
}

double helicalVelocityFactor(double lengthOverDiameter, double formerEr)
{
    const double lambda = lengthOverDiameter;
    constexpr double ex = 1.0;         // the permittivity outside: air
    constexpr double e0 = 8.854187818; // pF/m, as in Knight's calculator
    const double kL = nagaokaCoefficient(1.0, lambda);
    const double x = pi / (2.0 * lambda) + 0.117 * std::exp(-22.0 * std::exp(-0.75 * lambda));
    const BesselProducts b = besselProducts(x);
    const double eRad = ex / 2.0 * (1.0 + kL + formerEr / ex * (1.0 - kL));
    const double v0 = 1.0 / std::sqrt(eRad);
    // Ollendorff's function: the sheet helix's phase velocity.
    const double vh = v0 * std::sqrt(b.i0k0 / b.i1k1);
    const double cff = 2.0 * e0 * eRad / (1.0 + std::log(1.0 + lambda));
    const double caf = e0 * (formerEr + ex) / std::acosh(1.015 + lambda * lambda);
    const double z0 = v0 * 59.9584916 * std::sqrt(2.0 * b.i0k0 * b.i1k1);
    const double bb = 1e6 * lambda / (299.792458 * pi * (cff + caf) * z0);
    const double a = pi / (2.0 * vh);
    // f(z) = a z - atan(b / z) rises monotonically in z > 0, so Newton's
    // method from v_h converges to its one root.
    double z = vh;
    for (int i = 0; i < 50; ++i) {
        const double f = a * z - std::atan(bb / z);
        const double slope = a + bb / (z * z + bb * bb);
        const double step = f / slope;
        z -= step;
        if (!(z > 0))
            z = 0.5 * (z + step); // stay in z > 0 (halve towards the last point)
        if (std::fabs(step) <= 1e-15 * z)
            break;
    }
    return z;
}

double helicalSelfResonance(double meanDiameter, double length, double wireLength, double formerEr)
{
    return helicalVelocityFactor(length / meanDiameter, formerEr) * SpeedOfLight / (2.0 * wireLength);
}

double lumpedSelfResonance(double inductance, double selfCapacitance)
{
    return 1.0 / (2.0 * pi * std::sqrt(inductance * selfCapacitance));
}

} // namespace kal::coil
