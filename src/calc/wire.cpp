// kalvaro-calc wire: the straight conductor.

#include "calc/cli.h"

namespace calc {
namespace {

std::string runWire(const Arguments &a, Outcome &)
{
    require(a, {"--length", "--di"});
    kal::coil::CoilGeometry g;
    g.lw = a.si("--length");
    g.di = a.si("--di");
    const kal::coil::InductanceResult r = kal::coil::evaluateInductance(kal::coil::StraightConductor, false, g);
    refuseIfFailed(r);
    if (a.flag("--json")) {
        Json j;
        j.add("l_henry", r.L);
        return j.text();
    }
    return line(inductanceLine(r.L));
}

} // namespace

const Command Wire{"wire",
                   QT_TRANSLATE_NOOP("Calc", "Aufruf: kalvaro-calc wire --length MM --di MM [--json]\n"
                                             "Induktivität eines geraden Leiters.\n"
                                             "  --length MM   Länge des Leiters\n"
                                             "  --di MM       Dicke des Leiters\n"
                                             "  --json        ein JSON-Objekt: l_henry\n"),
                   {{"--length", Quantity::Length}, {"--di", Quantity::Length}},
                   {"--json"},
                   runWire};

} // namespace calc
