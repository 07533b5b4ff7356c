#include "core/coil/shapes.h"

#include <cmath>

namespace kal::coil {

QString positiveRefusal(double value, const QString &name)
{
    if (std::isfinite(value) && value > 0)
        return {};
    return name + QStringLiteral(" muss endlich und größer als Null sein !");
}

QString turnsRefusal(double n)
{
    return positiveRefusal(n, QStringLiteral("Anzahl Windungen"));
}

QString targetRefusal(double target)
{
    return positiveRefusal(target, QStringLiteral("Ziel-Induktivität"));
}

const QString &outOfRangeRefusal()
{
    static const QString text = QStringLiteral("Induktivität liegt außerhalb des Zahlenbereichs !");
    return text;
}

const QString &unreachableRefusal()
{
    static const QString text = QStringLiteral("Ziel-Induktivität ist mit diesen Maßen nicht erreichbar !");
    return text;
}

bool finitePositive(double x)
{
    return std::isfinite(x) && x > 0;
}

TurnsForTarget squareLawTurns(double target, double perTurn2)
{
    TurnsForTarget t;
    if (t.refusal = targetRefusal(target); !t.refusal.isEmpty())
        return t;
    if (!finitePositive(perTurn2)) {
        t.refusal = outOfRangeRefusal();
        return t;
    }
    const double n = std::sqrt(target / perTurn2);
    if (!(n <= 1e15)) {
        t.refusal = unreachableRefusal();
        return t;
    }
    const double below = std::max(1.0, std::floor(n)), above = std::max(1.0, std::ceil(n));
    const double lBelow = below * below * perTurn2, lAbove = above * above * perTurn2;
    const bool takeAbove = std::fabs(lAbove - target) < std::fabs(lBelow - target);
    t.turns = n;
    t.turnsWhole = takeAbove ? above : below;
    t.L = takeAbove ? lAbove : lBelow;
    if (!finitePositive(t.L) || !finitePositive(t.turns)) {
        t = TurnsForTarget{};
        t.refusal = unreachableRefusal();
    }
    return t;
}

} // namespace kal::coil
