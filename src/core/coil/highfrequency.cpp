#include "core/coil/highfrequency.h"

#include "core/coil/rosa.h"

#include <cmath>
#include <numbers>

namespace kal::coil {

double loopInductanceHf(double meanDiameter, double wireDiameter)
{
    const double R = 0.5e-3 * meanDiameter, a = 0.5e-3 * wireDiameter;
    return VacuumPermeability * R * (std::log(8.0 * R / a) - 2.0);
}

double wireInductanceHf(double wireLength, double wireDiameter)
{
    const double l = 1e-3 * wireLength;
    return VacuumPermeability * l / (2.0 * std::numbers::pi) * (std::log(4.0 * wireLength / wireDiameter) - 1.0);
}

} // namespace kal::coil
