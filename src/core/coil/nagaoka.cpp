#include "core/coil/nagaoka.h"

#include <cmath>
#include <numbers>

namespace kal::coil {
namespace {

// E(k) - 1 for a modulus close to 1, from the series in the complementary
// modulus (Abramowitz & Stegun 1964, ch. 17, the expansions about m = 1):
//   E = 1 + sum_j c_j k'^(2j) (ln(4/k') - d_j),
//   c_j = [(2j-1)!!/(2j)!!]^2 2j/(2j-1),
//   d_j = sum_{i<j} 2/((2i-1) 2i) + 1/((2j-1) 2j).
// Used for k'^2 < 0.1, where it converges to double precision in 16 terms.
double ellipticEMinusOne(double kPrimeSquared, double kPrime)
{
    const double logTerm = std::log(4.0 / kPrime);
    double a = 1.0; // (2j-1)!!/(2j)!!
    double s = 0.0; // sum_{i<j} 2/((2i-1) 2i)
    double power = 1.0;
    double sum = 0.0;
    for (int j = 1; j <= 60; ++j) {
        const double twoJ = 2.0 * j;
        a *= (twoJ - 1.0) / twoJ;
        power *= kPrimeSquared;
        const double c = a * a * twoJ / (twoJ - 1.0);
        const double d = s + 1.0 / ((twoJ - 1.0) * twoJ);
        const double term = c * power * (logTerm - d);
        sum += term;
        if (std::fabs(term) <= 1e-17 * std::fabs(sum))
            break;
        s += 2.0 / ((twoJ - 1.0) * twoJ);
    }
    return sum;
}

} // namespace

// The arithmetic-geometric mean (A&S 1964, 17.6): K = pi / (2 a_N) and
// K - E = K sum_{n>=0} 2^(n-1) c_n^2 with c_0 = k. The c_n are formed as
// c_1 = k^2 / (2 (1 + k')) and c_(n+1) = c_n^2 / (4 a_(n+1)) instead of
// (a_n - b_n) / 2, so K - E keeps its digits when k is small.
CompleteElliptic completeElliptic(double kSquared, double kPrime)
{
    double a = 0.5 * (1.0 + kPrime);
    double b = std::sqrt(kPrime);
    double c = kSquared / (2.0 * (1.0 + kPrime));
    double weight = 1.0;
    double sum = 0.5 * kSquared + c * c;
    for (int i = 0; i < 64 && c > 1e-17 * a; ++i) {
        const double next = 0.5 * (a + b);
        b = std::sqrt(a * b);
        c = c * c / (4.0 * next);
        a = next;
        weight *= 2.0;
        sum += weight * c * c;
    }
    CompleteElliptic r;
    r.K = std::numbers::pi / (2.0 * a);
    r.kMinusE = r.K * sum;
    r.E = r.K - r.kMinusE;
    return r;
}

double nagaokaCoefficient(double diameter, double length)
{
    const double x = diameter / length;
    constexpr double pi = std::numbers::pi;
    // Beyond 1e8 either way k^2 or k'^2 would lose its last digits to the
    // sum D^2 + l^2; the leading terms of the asymptotic series are exact to
    // double precision there (Grover 1946, the series for short and for long
    // solenoids beside table 36).
    if (x < 1e-8)
        return 1.0 - 4.0 * x / (3.0 * pi) + x * x / 8.0;
    if (x > 1e8) {
        const double logTerm = std::log(4.0 * x);
        return 2.0 / (pi * x) * (logTerm - 0.5 + (logTerm + 0.25) / (8.0 * x * x));
    }
    const double h = std::hypot(diameter, length);
    const double k = diameter / h;
    const double kPrime = length / h;
    const double kSquared = k * k;
    const double kPrimeSquared = kPrime * kPrime;
    const CompleteElliptic e = completeElliptic(kSquared, kPrime);
    // E - k, the other cancelling difference, from E - 1 and 1 - k for short
    // coils (k close to 1).
    const double eMinusK =
        kPrimeSquared < 0.1 ? ellipticEMinusOne(kPrimeSquared, kPrime) + kPrimeSquared / (1.0 + k) : e.E - k;
    const double bracket = kPrimeSquared / kSquared * e.kMinusE + eMinusK;
    return 4.0 / (3.0 * pi * kPrime) * bracket;
}

} // namespace kal::coil
