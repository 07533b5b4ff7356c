// Toroidal coils wound evenly all round the core. By Ampère's law the field
// inside is B = mu0 mur n I / (2 pi r) and none is outside, so the flux
// through the cross-section gives L exactly for a winding that covers the
// core (F. W. Grover, Inductance Calculations, 1946, chapter on toroidal
// coils; also Rosa and Grover, Bull. Bur. Stand. 8, 1912):
// - rectangular section, diameters d1 < d2, height h:
//     L = mu0 mur n² h ln(d2/d1) / (2 pi);
// - circular section between the two diameters, R = (d1 + d2)/4 the radius
//   of its centre, rho = (d2 - d1)/4 its own radius:
//     L = mu0 mur n² (R - sqrt(R² - rho²));
// - a core given by its inductance factor as core makers publish it:
//     L = AL n².

#include "core/coil/toroid.h"

#include "core/platform/translation.h"

#include <cmath>
#include <numbers>

namespace kal::coil {

QString toroidRefusal(const ToroidCore &core)
{
    using Kind = ToroidCore::Kind;
    if (core.kind == Kind::InductanceFactor)
        return positiveRefusal(core.al, QT_TRANSLATE_NOOP("kal::coil", "AL-Wert"));
    if (QString r = positiveRefusal(core.inner, QT_TRANSLATE_NOOP("kal::coil", "Innendurchmesser")); !r.isEmpty())
        return r;
    if (QString r = positiveRefusal(core.outer, QT_TRANSLATE_NOOP("kal::coil", "Außendurchmesser")); !r.isEmpty())
        return r;
    if (core.kind == Kind::Rectangular) {
        if (QString r = positiveRefusal(core.height, QT_TRANSLATE_NOOP("kal::coil", "Kernhöhe")); !r.isEmpty())
            return r;
    }
    if (!(core.inner < core.outer))
        return kal::translate("kal::coil", "Innendurchmesser muss kleiner als der Außendurchmesser sein !");
    if (!(std::isfinite(core.mur) && core.mur >= 1))
        return kal::translate("kal::coil", "Permeabilität µr muss endlich und mindestens 1 sein !");
    return {};
}

double toroidPerTurn2(const ToroidCore &core)
{
    using Kind = ToroidCore::Kind;
    switch (core.kind) {
    case Kind::InductanceFactor:
        return core.al;
    case Kind::Rectangular: {
        // ln(d2/d1) as log1p of the relative difference for a thin ring
        // (exact there), as a difference of logarithms for a wide one (no
        // overflow of the quotient).
        const double lnRatio = core.outer < 2 * core.inner ? std::log1p((core.outer - core.inner) / core.inner)
                                                           : std::log(core.outer) - std::log(core.inner);
        return VacuumPermeability * core.mur / (2 * std::numbers::pi) * (core.height * 1e-3) * lnRatio;
    }
    case Kind::Round: {
        const double R = core.inner / 4 + core.outer / 4, rho = core.outer / 4 - core.inner / 4;
        // R - sqrt(R² - rho²) = rho² / (R + sqrt(R² - rho²)) without the
        // cancellation of a thin section, and R² - rho² = (d1/2)(d2/2)
        // without that of a thin hole.
        const double depth = rho / (R + std::sqrt(core.inner / 2) * std::sqrt(core.outer / 2)) * rho;
        return VacuumPermeability * core.mur * (depth * 1e-3);
    }
    }
    return 0;
}

ToroidResult toroidInductance(const ToroidCore &core, double n)
{
    ToroidResult r;
    if (r.refusal = toroidRefusal(core); !r.refusal.isEmpty())
        return r;
    if (r.refusal = turnsRefusal(n); !r.refusal.isEmpty())
        return r;
    r.al = toroidPerTurn2(core);
    r.L = r.al * n * n;
    if (!finitePositive(r.al) || !finitePositive(r.L))
        return ToroidResult{outOfRangeRefusal()};
    return r;
}

TurnsForTarget toroidTurns(const ToroidCore &core, double target)
{
    if (QString refusal = toroidRefusal(core); !refusal.isEmpty())
        return TurnsForTarget{refusal};
    return squareLawTurns(target, toroidPerTurn2(core));
}

} // namespace kal::coil
