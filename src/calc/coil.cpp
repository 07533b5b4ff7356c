// kalvaro-calc coil: the single-layer air coil, or the turns for a target inductance.

#include "calc/cli.h"

#include "core/calc/analysis.h"
#include "core/platform/arith.h"
#include "core/platform/numtext.h"

namespace calc {
namespace {

std::string coilOutput(const Arguments &a, const kal::coil::InductanceResult &r, double l, bool correction,
                       const std::string &extraText, const kal::calc::TurnsResult *turns)
{
    if (a.flag("--json")) {
        Json j;
        j.add("l_henry", r.L);
        j.add("wire_length_mm", r.lw);
        j.add("l_over_d", kal::toDouble(kal::fdiv(l, r.D)));
        j.add("k", r.k);
        if (turns) {
            j.add("turns", turns->turns);
            j.add("turns_whole", turns->turnsWhole);
            j.add("fits", turns->fits);
        }
        return j.text();
    }
    // Formed in the window's order: a rounding failure stops here as there.
    const QString wire = kal::coil::wireLengthText(r.lw);
    const QString quotient = kal::coil::quotientText(l, r.D);
    const QString k = kal::coil::correctionFactorText(r.k);
    std::string out = line(inductanceLine(r.L));
    out += extraText;
    out += line(kal::translate("Calc", "Drahtlänge = %1 mm").arg(wire));
    out += line(QStringLiteral("L / D = ") + quotient);
    out += line(QStringLiteral("k = ") + k);
    if (correction && r.toleranceExceeded)
        out += line(kal::translate("Calc", "Fehlertoleranz über 1 %"));
    return out;
}

std::string runCoil(const Arguments &a, Outcome &)
{
    require(a, {"--da", "--di", "--length"});
    oneOf(a, {"-n", "--target"}, true);
    const bool correction = !a.flag("--no-correction");
    kal::coil::CoilGeometry g;
    g.da = a.si("--da");
    g.di = a.si("--di");
    g.l = a.si("--length");
    if (a.has("-n")) {
        g.n = a.si("-n");
        const kal::coil::InductanceResult r = kal::coil::evaluateInductance(kal::coil::AirCoil, correction, g);
        refuseIfFailed(r);
        return coilOutput(a, r, g.l, correction, {}, nullptr);
    }
    const double target = a.si("--target");
    if (!(target > 0))
        usage(*a.command, kal::translate("Calc", "--target: '%1' muss größer als Null sein")
                              .arg(QString::fromStdString(a.texts.at("--target"))));
    kal::coil::meanDiameter(g.da, g.di);
    refuseIfFailed(kal::coil::checkAirCoil(g, false));
    const kal::calc::TurnsResult t = kal::calc::turnsForInductance(target, g.da, g.di, g.l, correction);
    std::string extra = line(kal::translate("Calc", "Windungen = %1").arg(kal::floatToText(t.turns, 6)));
    extra += line(kal::translate("Calc", "ganze Windungen = %1").arg(kal::floatToText(t.turnsWhole)));
    extra += line(t.fits ? kal::translate("Calc", "passt auf die Spulenlänge: ja")
                         : kal::translate("Calc", "passt auf die Spulenlänge: nein"));
    return coilOutput(a, t.atWhole, g.l, correction, extra, &t);
}

} // namespace

const Command Coil{
    "coil",
    QT_TRANSLATE_NOOP("Calc",
                      "Aufruf: kalvaro-calc coil --da MM --di MM -n N --length MM [--no-correction] [--json]\n"
                      "       kalvaro-calc coil --da MM --di MM --length MM --target WERT [--no-correction] [--json]\n"
                      "Induktivität einer einlagigen Luftspule, oder die Windungszahl, die das Ziel erreicht.\n"
                      "  --da MM           Durchmesser über dem Draht\n"
                      "  --di MM           Drahtdicke\n"
                      "  -n N              Anzahl der Windungen\n"
                      "  --length MM       Länge der Spule\n"
                      "  --target WERT     gewünschte Induktivität (H), z. B. 1uH\n"
                      "  --no-correction   ohne die Korrektur für kurze Spulen\n"
                      "  --json            ein JSON-Objekt: l_henry, wire_length_mm, l_over_d, k (mit --target\n"
                      "                    auch turns, turns_whole, fits)\n"),
    {{"--da", Quantity::Length},
     {"--di", Quantity::Length},
     {"-n", Quantity::Count},
     {"--length", Quantity::Length},
     {"--target", Quantity::Inductance}},
    {"--no-correction", "--json"},
    runCoil};

} // namespace calc
