// H. A. Wheeler, "Simple inductance formulas for radio coils", Proc. IRE 16
// (1928), p. 1398, the multilayer formula: L [µH] = 0.8 a² n² / (6a + 9b + 10c)
// with the mean radius a, the length b and the depth c of the winding in
// inches. Wheeler gives about 1 % for the usual shapes (the three terms of
// the denominator comparable); the exact model shows how far it strays.

#include "core/coil/wheeler.h"

namespace kal::coil {

double wheelerMultilayerPerTurn2(const MultilayerGeometry &g)
{
    constexpr double mmPerInch = 25.4;
    const double a = multilayerMeanRadius(g) / mmPerInch;
    const double b = g.length / mmPerInch, c = g.depth / mmPerInch;
    return 0.8 * a * (a / (6 * a + 9 * b + 10 * c)) * 1e-6;
}

} // namespace kal::coil
