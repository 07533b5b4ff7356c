// The exact inductance of a multilayer coil with the current spread evenly
// over its rectangular cross-section: Maxwell's mutual inductance of two
// coaxial circles (J. C. Maxwell, A Treatise on Electricity and Magnetism,
// 1873, vol. 2, art. 701),
//   M = mu0 sqrt(r1 r2) [(2/k - k) K(k) - (2/k) E(k)],
//   k² = 4 r1 r2 / ((r1 + r2)² + (z1 - z2)²),
// integrated twice over the cross-section:
//   L = n² / (b c)² ∫∫∫∫ M dr1 dz1 dr2 dz2.
// The checks are Brooks' coil (L = 0.025491 c n² µH, c in cm; Brooks 1931,
// in F. W. Grover, Inductance Calculations, 1946) and the current sheet of
// Nagaoka (Grover, table 36) for a vanishing depth.
//
// The quadruple integral is reduced and split so that Gauss-Legendre
// converges fast everywhere:
// - M depends on z1 - z2 only: ∫∫ f(z1 - z2) dz1 dz2 = 2 ∫_0^b (b - u) f(u) du;
// - r1, r2 become s = (r1 + r2)/2 and delta = r1 - r2 (M is symmetric, so
//   delta >= 0 and a factor 2); for each s, delta runs over [0, Δ(s)] with
//   Δ = 2 min(s - r_inner, r_outer - s), linear on either half of [r_inner,
//   r_outer];
// - the logarithmic singularity of coincident circles sits at the corner
//   delta = u = 0 of each (delta, u) rectangle. A square of side h = min(Δ, b)
//   around it is integrated in polar coordinates (two triangles), where the
//   area element rho d(rho) tames the logarithm, and the leading term
//   -s ln(rho) of M/mu0 is subtracted and integrated analytically, leaving a
//   remainder of order rho² ln(rho);
// - the rest of the rectangle is cut into panels that double in size away
//   from the corner, so a long or a flat winding costs a few panels more.
// Lengths are scaled by the mean radius a; L = mu0 a n² J with J of the shape
// alone.

#include "core/coil/multilayer.h"

#include "core/coil/wheeler.h"
#include "core/platform/translation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace kal::coil {
namespace {

struct GaussRule
{
    std::vector<double> x, w; // nodes and weights on [0, 1]
};

// Gauss-Legendre rule of n points (Newton's method on the Legendre
// polynomial), mapped to [0, 1].
GaussRule makeRule(int n)
{
    GaussRule r;
    r.x.resize(n);
    r.w.resize(n);
    for (int i = 0; i < (n + 1) / 2; ++i) {
        double z = std::cos(std::numbers::pi * (i + 0.75) / (n + 0.5));
        double dp = 1;
        for (int iteration = 0; iteration < 100; ++iteration) {
            double p0 = 1, p1 = z;
            for (int j = 2; j <= n; ++j) {
                const double p2 = ((2 * j - 1) * z * p1 - (j - 1) * p0) / j;
                p0 = p1;
                p1 = p2;
            }
            if (n == 1)
                p0 = 1;
            dp = n * (z * p1 - p0) / (z * z - 1);
            const double step = p1 / dp;
            z -= step;
            if (std::fabs(step) < 1e-16)
                break;
        }
        const double w = 2 / ((1 - z * z) * dp * dp);
        r.x[i] = (1 - z) / 2;
        r.x[n - 1 - i] = (1 + z) / 2;
        r.w[i] = r.w[n - 1 - i] = w / 2;
    }
    return r;
}

constexpr int MaxOrder = 48;

const GaussRule &rule(int n)
{
    static const std::array<GaussRule, MaxOrder + 1> rules = [] {
        std::array<GaussRule, MaxOrder + 1> all;
        for (int i = 1; i <= MaxOrder; ++i)
            all[i] = makeRule(i);
        return all;
    }();
    return rules[std::clamp(n, 1, MaxOrder)];
}

// ∫∫ (b - u) M/mu0 over delta in [d0, d1], u in [u0, u1] at one s.
double panel(const GaussRule &g, double s, double b, double d0, double d1, double u0, double u1)
{
    const double dd = d1 - d0, du = u1 - u0;
    double sum = 0;
    for (std::size_t i = 0; i < g.x.size(); ++i) {
        const double delta = d0 + dd * g.x[i];
        double inner = 0;
        for (std::size_t j = 0; j < g.x.size(); ++j) {
            const double u = u0 + du * g.x[j];
            inner += g.w[j] * (b - u) * circlesMutualOverMu0(s + delta / 2, s - delta / 2, u);
        }
        sum += g.w[i] * inner;
    }
    return sum * dd * du;
}

// ∫_0^R rho (b - rho sin) ln(rho) d(rho).
double cornerLogIntegral(double R, double b, double sinTheta)
{
    const double lnR = std::log(R);
    return b * R * R * (lnR / 2 - 0.25) - sinTheta * R * R * R * (lnR / 3 - 1.0 / 9);
}

// The square [0, h]² at the singular corner, in polar coordinates.
double corner(const GaussRule &g, double s, double b, double h)
{
    const double quarter = std::numbers::pi / 4;
    double sum = 0;
    for (int half = 0; half < 2; ++half) {
        for (std::size_t i = 0; i < g.x.size(); ++i) {
            const double theta = quarter * (half + g.x[i]);
            const double sinT = std::sin(theta), cosT = std::cos(theta);
            const double R = h / (half == 0 ? cosT : sinT);
            double ray = 0;
            for (std::size_t j = 0; j < g.x.size(); ++j) {
                const double rho = R * g.x[j];
                const double delta = rho * cosT, u = rho * sinT;
                const double remainder = circlesMutualOverMu0(s + delta / 2, s - delta / 2, u) + s * std::log(rho);
                ray += g.w[j] * rho * (b - u) * remainder;
            }
            sum += g.w[i] * (ray * R - s * cornerLogIntegral(R, b, sinT));
        }
    }
    return sum * quarter;
}

// Each panel is this much longer than its distance from the singular corner:
// the logarithm's branch point then lies far enough outside it for the Gauss
// rule (its image under the panel's map is -2).
constexpr double PanelGrowth = 3;

// ∫_0^Δ d(delta) ∫_0^b du (b - u) M/mu0 at one s.
double section(const GaussRule &g, double s, double Delta, double b)
{
    const double h = std::min(Delta, b);
    if (!(h > 0)) // a section of no width (s rounded onto an end)
        return 0;
    double sum = corner(g, s, b, h);
    for (double x = h; x < Delta; x *= PanelGrowth)
        sum += panel(g, s, b, x, std::min(PanelGrowth * x, Delta), 0, h);
    for (double x = h; x < b; x *= PanelGrowth)
        sum += panel(g, s, b, 0, h, x, std::min(PanelGrowth * x, b));
    return sum;
}

} // namespace

double circlesMutualOverMu0(double r1, double r2, double u)
{
    // M/mu0 = sqrt(r1 r2) (2/k) [(1 - k²/2) K - E] = sqrt((r1 + r2)² + u²) K S
    // with S = sum_{n>=1} 2^(n-1) c_n² of the arithmetic-geometric mean of 1
    // and k' (A&S 17.6), which is (1 - k²/2) - E/K: no cancellation for
    // distant circles (small k), and k' comes from the geometry, not from
    // 1 - k², for close ones.
    const double sum = r1 + r2, diff = r1 - r2;
    const double d2 = sum * sum + u * u;
    const double k2 = 4 * r1 * r2 / d2;
    const double kp = std::sqrt((diff * diff + u * u) / d2);
    double a = (1 + kp) / 2, b = std::sqrt(kp);
    double c = k2 / (2 * (1 + kp)); // c1 = (1 - k')/2
    double series = c * c, weight = 1;
    for (int i = 0; i < 40 && c > 1e-17 * a; ++i) {
        const double next = (a + b) / 2;
        b = std::sqrt(a * b);
        c = c * c / (4 * next);
        a = next;
        weight *= 2;
        series += weight * c * c;
    }
    const double K = std::numbers::pi / (2 * a);
    return std::sqrt(d2) * K * series;
}

double multilayerExactPerTurn2(const MultilayerGeometry &g, int order)
{
    const GaussRule &gauss = rule(order);
    const double a = multilayerMeanRadius(g);
    const double b = g.length / a, c = g.depth / a;
    const double rInner = g.inner / 2 / a, rOuter = rInner + c;
    double sum = 0;
    // Δ(s) is linear on either half of the radial range and vanishes at its
    // ends, where the section of a flat winding behaves like Δ ln Δ; s runs
    // as the square of the Gauss variable from there, which smooths that out.
    for (int half = 0; half < 2; ++half) {
        const double end = half == 0 ? rInner : rOuter, width = 1.0 - end;
        double part = 0;
        for (std::size_t i = 0; i < gauss.x.size(); ++i) {
            const double t = gauss.x[i];
            const double s = end + width * t * t;
            const double Delta = 2 * std::min(s - rInner, rOuter - s);
            part += gauss.w[i] * 2 * t * section(gauss, s, Delta, b);
        }
        sum += part * std::fabs(width);
    }
    const double J = 4 * sum / (b * c) / (b * c);
    return VacuumPermeability * a * 1e-3 * J;
}

double multilayerMeanRadius(const MultilayerGeometry &g)
{
    const double sum = g.inner + g.depth;
    return std::isfinite(sum) ? sum / 2 : g.inner / 2 + g.depth / 2;
}

QString multilayerRefusal(const MultilayerGeometry &g)
{
    for (const auto &[value, name] : {std::pair{g.inner, QT_TRANSLATE_NOOP("kal::coil", "Innendurchmesser")},
                                      std::pair{g.length, QT_TRANSLATE_NOOP("kal::coil", "Wickellänge")},
                                      std::pair{g.depth, QT_TRANSLATE_NOOP("kal::coil", "Wickelhöhe")}}) {
        if (QString refusal = positiveRefusal(value, name); !refusal.isEmpty())
            return refusal;
    }
    const double a = multilayerMeanRadius(g);
    const double largest = std::max({a, g.length, g.depth}), smallest = std::min({a, g.length, g.depth});
    if (!std::isfinite(a) || largest / smallest > MultilayerMaxRatio)
        return kal::translate("kal::coil", "Maße der Wicklung zu ungleich (Verhältnis über 1 : 1000000) !");
    return {};
}

namespace {

MultilayerResult perTurn2(const MultilayerGeometry &g, MultilayerModel model)
{
    MultilayerResult r;
    if (r.refusal = multilayerRefusal(g); !r.refusal.isEmpty())
        return r;
    r.meanRadius = multilayerMeanRadius(g);
    r.perTurn2 = model == MultilayerModel::Exact ? multilayerExactPerTurn2(g) : wheelerMultilayerPerTurn2(g);
    if (!finitePositive(r.perTurn2))
        return MultilayerResult{outOfRangeRefusal()};
    return r;
}

} // namespace

MultilayerResult multilayerInductance(const MultilayerGeometry &g, double n, MultilayerModel model)
{
    // The inputs first, then the arithmetic.
    if (QString refusal = multilayerRefusal(g); !refusal.isEmpty())
        return MultilayerResult{refusal};
    if (QString refusal = turnsRefusal(n); !refusal.isEmpty())
        return MultilayerResult{refusal};
    MultilayerResult r = perTurn2(g, model);
    if (!r.refusal.isEmpty())
        return r;
    r.L = r.perTurn2 * n * n;
    if (!finitePositive(r.L))
        return MultilayerResult{outOfRangeRefusal()};
    return r;
}

MultilayerTurns multilayerTurns(const MultilayerGeometry &g, double target, MultilayerModel model)
{
    MultilayerTurns t;
    const MultilayerResult one = perTurn2(g, model);
    if (!one.refusal.isEmpty()) {
        t.turns.refusal = one.refusal;
        return t;
    }
    t.turns = squareLawTurns(target, one.perTurn2);
    t.meanRadius = one.meanRadius;
    return t;
}

} // namespace kal::coil
