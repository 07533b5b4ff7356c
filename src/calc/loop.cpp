// kalvaro-calc loop: the one-turn loop.

#include "calc/cli.h"

namespace calc {
namespace {

std::string runLoop(const Arguments &a, Outcome &)
{
    require(a, {"--da", "--di"});
    kal::coil::CoilGeometry g;
    g.da = a.si("--da");
    g.di = a.si("--di");
    const kal::coil::InductanceResult r = kal::coil::evaluateInductance(kal::coil::Loop, false, g);
    refuseIfFailed(r);
    if (a.flag("--json")) {
        Json j;
        j.add("l_henry", r.L);
        j.add("wire_length_mm", r.lw);
        return j.text();
    }
    const QString wire = kal::coil::wireLengthText(r.lw);
    return line(inductanceLine(r.L)) + line(kal::translate("Calc", "Drahtlänge = %1 mm").arg(wire));
}

} // namespace

const Command Loop{"loop",
                   QT_TRANSLATE_NOOP("Calc", "Aufruf: kalvaro-calc loop --da MM --di MM [--json]\n"
                                             "Induktivität einer Leiterschleife mit 1 Windung.\n"
                                             "  --da MM   Durchmesser über dem Draht\n"
                                             "  --di MM   Drahtdicke\n"
                                             "  --json    ein JSON-Objekt: l_henry, wire_length_mm\n"),
                   {{"--da", Quantity::Length}, {"--di", Quantity::Length}},
                   {"--json"},
                   runLoop};

} // namespace calc
