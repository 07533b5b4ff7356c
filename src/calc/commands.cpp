#include "calc/commands.h"

#include "buildinfo.h"

#include "core/calc/analysis.h"
#include "core/calc/value.h"
#include "core/coil/inductance.h"
#include "core/platform/arith.h"
#include "core/platform/errors.h"
#include "core/platform/numtext.h"
#include "core/rcl/format.h"
#include "core/rcl/impedance.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace calc {
namespace {

using kal::calc::Quantity;

const char *const MainHelp = "Aufruf: kalvaro-calc BEFEHL [OPTIONEN]\n"
                             "Berechnungen von Kalvaro auf der Kommandozeile.\n"
                             "\n"
                             "Befehle:\n"
                             "  rcl        Impedanz von R, C, L bei einer Frequenz\n"
                             "  sweep      Impedanz über einen Frequenzbereich als CSV\n"
                             "  resonance  Resonanzfrequenz, oder C bzw. L zur Resonanz bei f\n"
                             "  coil       Induktivität einer einlagigen Luftspule, oder Windungen für ein Ziel-L\n"
                             "  loop       Induktivität einer Leiterschleife mit 1 Windung\n"
                             "  wire       Induktivität eines geraden Leiters\n"
                             "\n"
                             "  --help     diese Hilfe (jeder Befehl hat eine eigene: kalvaro-calc rcl --help)\n"
                             "  --version  Version\n"
                             "\n"
                             "Werte: Zahl mit SI-Vorsatz (p n u µ m k M G) und passender Einheit (Ohm, Ω, F, H, Hz),\n"
                             "z. B. 10k, 4,7nF, 100MHz, 1e-9, 4k7, 2n2. Längen in mm.\n"
                             "Exit-Status: 0 berechnet, 1 Berechnung abgelehnt, 2 Option oder Wert nicht lesbar.\n";

struct Command
{
    const char *name;
    const char *help;
    // Options with a value and their quantity; flags without one.
    std::map<std::string, Quantity> values;
    std::vector<std::string> flags;
};

const Command Rcl{"rcl",
                  "Aufruf: kalvaro-calc rcl [-R WERT] [-C WERT] [-L WERT] -f WERT [--series] [--json]\n"
                  "Impedanz der angegebenen Bauteile bei der Frequenz f: Betrag wie im Fenster, Real- und\n"
                  "Imaginärteil, Phase; mit C und L die Resonanzfrequenz, mit R, C und L Güte Q und Bandbreite.\n"
                  "  -R WERT     Widerstand (Ohm), z. B. 10k\n"
                  "  -C WERT     Kapazität (F), z. B. 10p\n"
                  "  -L WERT     Induktivität (H), z. B. 80nH\n"
                  "  -f WERT     Frequenz (Hz), z. B. 100MHz\n"
                  "  --series    Reihenschaltung (sonst parallel)\n"
                  "  --json      ein JSON-Objekt in SI-Einheiten: z_ohm, re_ohm, im_ohm, phase_deg, f0_hz, q,\n"
                  "              bandwidth_hz\n",
                  {{"-R", Quantity::Resistance},
                   {"-C", Quantity::Capacitance},
                   {"-L", Quantity::Inductance},
                   {"-f", Quantity::Frequency}},
                  {"--series", "--json"}};

const Command Sweep{"sweep",
                    "Aufruf: kalvaro-calc sweep [-R WERT] [-C WERT] [-L WERT] --from WERT --to WERT [--points N]\n"
                    "                           [--log] [--series]\n"
                    "Impedanz über den Frequenzbereich als CSV: Kopfzeile f_hz,z_ohm,phase_deg, dann eine Zeile\n"
                    "je Punkt, \".\" als Dezimalpunkt.\n"
                    "  --from WERT   erste Frequenz (Hz)\n"
                    "  --to WERT     letzte Frequenz (Hz)\n"
                    "  --points N    Anzahl Punkte, 2 bis 1000000 (Vorgabe 1000), beide Enden eingeschlossen\n"
                    "  --log         logarithmisch gestuft (sonst linear)\n"
                    "  --series      Reihenschaltung (sonst parallel)\n",
                    {{"-R", Quantity::Resistance},
                     {"-C", Quantity::Capacitance},
                     {"-L", Quantity::Inductance},
                     {"--from", Quantity::Frequency},
                     {"--to", Quantity::Frequency},
                     {"--points", Quantity::Count}},
                    {"--log", "--series"}};

const Command Resonance{"resonance",
                        "Aufruf: kalvaro-calc resonance (-L WERT -C WERT | -L WERT -f WERT | -C WERT -f WERT)"
                        " [--json]\n"
                        "Resonanzfrequenz von L und C, oder das C (das L), das mit dem gegebenen L (C) bei f\n"
                        "in Resonanz ist.\n"
                        "  -L WERT   Induktivität (H)\n"
                        "  -C WERT   Kapazität (F)\n"
                        "  -f WERT   Frequenz (Hz)\n"
                        "  --json    ein JSON-Objekt: f0_hz, c_farad oder l_henry\n",
                        {{"-L", Quantity::Inductance}, {"-C", Quantity::Capacitance}, {"-f", Quantity::Frequency}},
                        {"--json"}};

const Command Coil{"coil",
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
                   "                    auch turns, turns_whole, fits)\n",
                   {{"--da", Quantity::Length},
                    {"--di", Quantity::Length},
                    {"-n", Quantity::Count},
                    {"--length", Quantity::Length},
                    {"--target", Quantity::Inductance}},
                   {"--no-correction", "--json"}};

const Command Loop{"loop",
                   "Aufruf: kalvaro-calc loop --da MM --di MM [--json]\n"
                   "Induktivität einer Leiterschleife mit 1 Windung.\n"
                   "  --da MM   Durchmesser über dem Draht\n"
                   "  --di MM   Drahtdicke\n"
                   "  --json    ein JSON-Objekt: l_henry, wire_length_mm\n",
                   {{"--da", Quantity::Length}, {"--di", Quantity::Length}},
                   {"--json"}};

const Command Wire{"wire",
                   "Aufruf: kalvaro-calc wire --length MM --di MM [--json]\n"
                   "Induktivität eines geraden Leiters.\n"
                   "  --length MM   Länge des Leiters\n"
                   "  --di MM       Dicke des Leiters\n"
                   "  --json        ein JSON-Objekt: l_henry\n",
                   {{"--length", Quantity::Length}, {"--di", Quantity::Length}},
                   {"--json"}};

// A refused or failed calculation: the window's message.
struct Refusal
{
    QString message;
};
// An option or value that could not be read.
struct UsageError
{
    std::string message;
};

// What was read from one command line.
struct Arguments
{
    const Command *command = nullptr;
    std::map<std::string, kal::calc::ParsedValue> values;
    std::map<std::string, std::string> texts;
    std::vector<std::string> flags;
    bool help = false;

    bool has(const std::string &option) const { return values.count(option) > 0; }
    bool flag(const std::string &f) const { return std::find(flags.begin(), flags.end(), f) != flags.end(); }
    double si(const std::string &option) const
    {
        return kal::calc::toSi(values.at(option), command->values.at(option));
    }
};

[[noreturn]] void usage(const Command &c, const std::string &message)
{
    throw UsageError{std::string("kalvaro-calc ") + c.name + ": " + message};
}

Arguments parse(const Command &c, const std::vector<std::string> &args)
{
    Arguments a;
    a.command = &c;
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string option = args[i];
        std::optional<std::string> value;
        if (option.starts_with("--") && option.find('=') != std::string::npos) {
            value = option.substr(option.find('=') + 1);
            option.resize(option.find('='));
        }
        if (option == "--help" || option == "-h") {
            a.help = true;
            continue;
        }
        if (std::find(c.flags.begin(), c.flags.end(), option) != c.flags.end() && !value) {
            a.flags.push_back(option);
            continue;
        }
        const auto known = c.values.find(option);
        if (known == c.values.end())
            usage(c, "unbekannte Option '" + args[i] + "'");
        if (!value) {
            if (i + 1 >= args.size())
                usage(c, option + ": Wert fehlt");
            value = args[++i];
        }
        const auto parsed = kal::calc::parseValue(*value, known->second);
        if (!parsed)
            usage(c, option + ": '" + *value + "' ist kein gültiger Wert");
        a.values[option] = *parsed;
        a.texts[option] = *value;
    }
    return a;
}

void require(const Arguments &a, std::initializer_list<const char *> options)
{
    for (const char *o : options)
        if (!a.has(o))
            usage(*a.command, std::string(o) + " fehlt");
}

// Output helpers -------------------------------------------------------

std::string utf8(const QString &s)
{
    return s.toStdString();
}

std::string line(const QString &s)
{
    return utf8(s) + '\n';
}

QString unitText(const sErg &r)
{
    return r.Wert + u' ' + r.Einheit;
}

// A signed value in the ohm formatter's units.
QString signedOhm(double x)
{
    const sErg r = rcl::FormatOhm(std::fabs(x));
    return (x < 0 ? QStringLiteral("-") : QString()) + unitText(r);
}

class Json
{
public:
    void add(const char *key, double v)
    {
        char buf[40];
        char *end = kal::calc::writeNumber(buf, v);
        item(key) += std::string(buf, end);
    }
    void add(const char *key, bool v) { item(key) += v ? "true" : "false"; }
    std::string text() const { return m_text + "}\n"; }

private:
    std::string &item(const char *key)
    {
        m_text += m_text.empty() ? "{" : ",";
        m_text += std::string("\"") + key + "\":";
        return m_text;
    }
    std::string m_text;
};

// The value of a field that the window's checks read: the number as typed
// (only whether it is zero matters).
QString fieldText(const Arguments &a, const char *option)
{
    return a.has(option) ? kal::floatToText(a.values.at(option).number) : QStringLiteral("0");
}

rcl::Circuit circuitOf(const Arguments &a)
{
    return {a.has("-R"), a.has("-C"), a.has("-L"), !a.flag("--series")};
}

void checkInputs(const Arguments &a, const rcl::Circuit &circuit, const QString &frequencyText)
{
    const QString refused =
        rcl::firstFailedCheck(circuit, {fieldText(a, "-R"), fieldText(a, "-C"), fieldText(a, "-L"), frequencyText});
    if (!refused.isEmpty())
        throw Refusal{refused};
}

double valueOr0(const Arguments &a, const char *option)
{
    return a.has(option) ? a.si(option) : 0.0;
}

// rcl ------------------------------------------------------------------

std::string runRcl(const Arguments &a, Outcome &)
{
    require(a, {"-f"});
    const rcl::Circuit circuit = circuitOf(a);
    checkInputs(a, circuit, kal::floatToText(a.values.at("-f").number));

    // As the window: the plain frequency number and the factor of its unit.
    const kal::calc::ParsedValue f = a.values.at("-f");
    const double R = valueOr0(a, "-R");
    const double C = valueOr0(a, "-C");
    const double L = valueOr0(a, "-L");
    const double omega = rcl::angularFrequency(f.number, kal::calc::powerOfTen(f.exponent));
    const rcl::ImpedanceResult z = rcl::impedance(circuit, R, C, L, omega);
    if (z.failed)
        throw Refusal{QStringLiteral("RCL : Fehler Berechnung")};

    const kal::calc::Complex zc = kal::calc::complexImpedance(circuit, R, C, L, omega);
    const double phase = kal::calc::phaseDegrees(zc);
    const bool resonant = circuit.cOn && circuit.lOn;
    double f0 = 0, q = 0, bandwidth = 0;
    if (resonant)
        f0 = rcl::resonanceFrequency(L, C);
    // Q of a series circuit without resistance is infinite: left out.
    const bool hasQ = resonant && circuit.rOn && R != 0;
    if (hasQ) {
        q = kal::calc::qualityFactor(circuit.parallel, R, C, L);
        bandwidth = kal::toDouble(kal::fdiv(f0, q));
    }

    if (a.flag("--json")) {
        Json j;
        j.add("z_ohm", z.z);
        j.add("re_ohm", zc.re);
        j.add("im_ohm", zc.im);
        j.add("phase_deg", phase);
        if (resonant)
            j.add("f0_hz", f0);
        if (hasQ) {
            j.add("q", q);
            j.add("bandwidth_hz", bandwidth);
        }
        return j.text();
    }
    std::string out = line(rcl::resultName(circuit) + QStringLiteral(" = ") + unitText(rcl::FormatOhm(z.z)));
    out += line(QStringLiteral("Re Z = ") + signedOhm(zc.re));
    out += line(QStringLiteral("Im Z = ") + signedOhm(zc.im));
    out += line(QStringLiteral("Phase = ") + kal::floatToText(phase, 5) + QStringLiteral(" Grad"));
    if (resonant)
        out += line(QStringLiteral("f0 = ") + unitText(rcl::FormatHertz(f0)));
    if (hasQ) {
        out += line(QStringLiteral("Güte Q = ") + kal::floatToText(q, 5));
        out += line(QStringLiteral("Bandbreite = ") + unitText(rcl::FormatHertz(bandwidth)));
    }
    return out;
}

// sweep ----------------------------------------------------------------

std::string runSweep(const Arguments &a, Outcome &o)
{
    require(a, {"--from", "--to"});
    int points = 1000;
    if (a.has("--points")) {
        const double n = a.values.at("--points").number;
        if (!(n >= 2 && n <= 1000000 && n == std::floor(n)))
            usage(*a.command, "--points: '" + a.texts.at("--points") + "' ist keine ganze Zahl von 2 bis 1000000");
        points = static_cast<int>(n);
    }
    const bool logarithmic = a.flag("--log");
    const double from = a.si("--from");
    const double to = a.si("--to");
    for (const char *o : {"--from", "--to"})
        if (logarithmic && !(a.si(o) > 0))
            usage(*a.command, std::string(o) + ": '" + a.texts.at(o) + "' muss für --log größer als Null sein");

    std::vector<double> f = kal::calc::sweepFrequencies(from, to, points, logarithmic);
    const rcl::Circuit circuit = circuitOf(a);
    bool zeroFrequency = false;
    for (double x : f)
        zeroFrequency = zeroFrequency || x == 0;
    checkInputs(a, circuit, zeroFrequency ? QStringLiteral("0") : QStringLiteral("1"));

    const double R = valueOr0(a, "-R");
    const double C = valueOr0(a, "-C");
    const double L = valueOr0(a, "-L");
    // Everything is computed before a byte is written: a failure at the last
    // point leaves no partial table behind.
    std::vector<double> z, phase;
    z.reserve(f.size());
    phase.reserve(f.size());
    for (std::size_t i = 0; i < f.size(); ++i) {
        const double omega = rcl::angularFrequency(f[i], 1);
        const rcl::ImpedanceResult r = rcl::impedance(circuit, R, C, L, omega);
        if (r.failed)
            throw Refusal{QStringLiteral("RCL : Fehler Berechnung")};
        z.push_back(r.z);
        phase.push_back(kal::calc::phaseDegrees(kal::calc::complexImpedance(circuit, R, C, L, omega)));
    }
    // Written in pieces: the table of a million points is some 70 MB of text.
    o.table = [f = std::move(f), z = std::move(z), phase = std::move(phase)](std::FILE *out) {
        std::vector<char> buf(1 << 16);
        char *p = buf.data();
        char *const limit = buf.data() + buf.size() - 3 * 32;
        for (std::size_t i = 0; i < f.size(); ++i) {
            p = kal::calc::writeNumber(p, f[i]);
            *p++ = ',';
            p = kal::calc::writeNumber(p, z[i]);
            *p++ = ',';
            p = kal::calc::writeNumber(p, phase[i]);
            *p++ = '\n';
            if (p >= limit) {
                std::fwrite(buf.data(), 1, static_cast<std::size_t>(p - buf.data()), out);
                p = buf.data();
            }
        }
        std::fwrite(buf.data(), 1, static_cast<std::size_t>(p - buf.data()), out);
    };
    return "f_hz,z_ohm,phase_deg\n";
}

// resonance ------------------------------------------------------------

std::string runResonance(const Arguments &a, Outcome &)
{
    const int given = int(a.has("-L")) + int(a.has("-C")) + int(a.has("-f"));
    if (given != 2)
        usage(*a.command, "genau zwei von -L, -C, -f angeben");
    const bool json = a.flag("--json");
    if (!a.has("-f")) {
        const double f0 = rcl::resonanceFrequency(a.si("-L"), a.si("-C"));
        if (json) {
            Json j;
            j.add("f0_hz", f0);
            return j.text();
        }
        return line(QStringLiteral("f0 = ") + unitText(rcl::FormatHertz(f0)));
    }
    const double f = a.si("-f");
    if (a.has("-L")) {
        const double C = kal::calc::resonantPartner(a.si("-L"), f);
        if (json) {
            Json j;
            j.add("c_farad", C);
            return j.text();
        }
        // In the units of the window's capacitance list.
        const char *unit = C < 1e-9 ? "pF" : C < 1e-6 ? "nF" : "microF";
        const double scale = C < 1e-9 ? 1e12 : C < 1e-6 ? 1e9 : 1e6;
        return line(QStringLiteral("C = ") + kal::floatToText(kal::toDouble(static_cast<kal::Extended>(C) * scale), 5)
                    + u' ' + QString::fromLatin1(unit));
    }
    const double L = kal::calc::resonantPartner(a.si("-C"), f);
    if (json) {
        Json j;
        j.add("l_henry", L);
        return j.text();
    }
    return line(QStringLiteral("L = ") + unitText(kal::coil::FormatHenry(L)));
}

// coil, loop, wire -----------------------------------------------------

double mm(const Arguments &a, const char *option)
{
    return a.si(option);
}

// The inductance line as the window shows it.
QString inductanceLine(double L)
{
    return QStringLiteral("L = ") + unitText(kal::coil::FormatHenry(L));
}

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
    out += line(QStringLiteral("Drahtlänge = ") + wire + QStringLiteral(" mm"));
    out += line(QStringLiteral("L / D = ") + quotient);
    out += line(QStringLiteral("k = ") + k);
    if (correction && r.toleranceExceeded)
        out += line(QStringLiteral("Fehlertoleranz über 1 %"));
    return out;
}

void refuseIfFailed(const kal::coil::InductanceResult &r)
{
    if (r.status != kal::coil::InductanceResult::Status::Ok)
        throw Refusal{r.message};
}

std::string runCoil(const Arguments &a, Outcome &)
{
    require(a, {"--da", "--di", "--length"});
    if (a.has("-n") == a.has("--target"))
        usage(*a.command, "genau eins von -n, --target angeben");
    const bool correction = !a.flag("--no-correction");
    kal::coil::CoilGeometry g;
    g.da = mm(a, "--da");
    g.di = mm(a, "--di");
    g.l = mm(a, "--length");
    if (a.has("-n")) {
        g.n = a.si("-n");
        const kal::coil::InductanceResult r = kal::coil::evaluateInductance(kal::coil::AirCoil, correction, g);
        refuseIfFailed(r);
        return coilOutput(a, r, g.l, correction, {}, nullptr);
    }
    const double target = a.si("--target");
    if (!(target > 0))
        usage(*a.command, "--target: '" + a.texts.at("--target") + "' muss größer als Null sein");
    kal::coil::meanDiameter(g.da, g.di);
    refuseIfFailed(kal::coil::checkAirCoil(g, false));
    const kal::calc::TurnsResult t = kal::calc::turnsForInductance(target, g.da, g.di, g.l, correction);
    std::string extra = line(QStringLiteral("Windungen = ") + kal::floatToText(t.turns, 6));
    extra += line(QStringLiteral("ganze Windungen = ") + kal::floatToText(t.turnsWhole));
    extra += line(t.fits ? QStringLiteral("passt auf die Spulenlänge: ja")
                         : QStringLiteral("passt auf die Spulenlänge: nein"));
    return coilOutput(a, t.atWhole, g.l, correction, extra, &t);
}

std::string runLoop(const Arguments &a, Outcome &)
{
    require(a, {"--da", "--di"});
    kal::coil::CoilGeometry g;
    g.da = mm(a, "--da");
    g.di = mm(a, "--di");
    const kal::coil::InductanceResult r = kal::coil::evaluateInductance(kal::coil::Loop, false, g);
    refuseIfFailed(r);
    if (a.flag("--json")) {
        Json j;
        j.add("l_henry", r.L);
        j.add("wire_length_mm", r.lw);
        return j.text();
    }
    const QString wire = kal::coil::wireLengthText(r.lw);
    return line(inductanceLine(r.L)) + line(QStringLiteral("Drahtlänge = ") + wire + QStringLiteral(" mm"));
}

std::string runWire(const Arguments &a, Outcome &)
{
    require(a, {"--length", "--di"});
    kal::coil::CoilGeometry g;
    g.lw = mm(a, "--length");
    g.di = mm(a, "--di");
    const kal::coil::InductanceResult r = kal::coil::evaluateInductance(kal::coil::StraightConductor, false, g);
    refuseIfFailed(r);
    if (a.flag("--json")) {
        Json j;
        j.add("l_henry", r.L);
        return j.text();
    }
    return line(inductanceLine(r.L));
}

struct Entry
{
    const Command *command;
    std::string (*run)(const Arguments &, Outcome &);
};
const Entry Commands[] = {{&Rcl, runRcl},   {&Sweep, runSweep}, {&Resonance, runResonance},
                          {&Coil, runCoil}, {&Loop, runLoop},   {&Wire, runWire}};

} // namespace

Outcome run(const std::vector<std::string> &args)
{
    Outcome o;
    if (args.empty()) {
        o.status = BadUsage;
        o.err = "kalvaro-calc: Befehl fehlt (kalvaro-calc --help)\n";
        return o;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        o.out = MainHelp;
        return o;
    }
    if (args[0] == "--version") {
        o.out = std::string("kalvaro-calc ") + KALVARO_VERSION + "\n";
        return o;
    }
    const Entry *entry = nullptr;
    for (const Entry &e : Commands)
        if (args[0] == e.command->name)
            entry = &e;
    if (!entry) {
        o.status = BadUsage;
        o.err = "kalvaro-calc: unbekannter Befehl '" + args[0] + "' (kalvaro-calc --help)\n";
        return o;
    }
    try {
        const Arguments a = parse(*entry->command, args);
        if (a.help) {
            o.out = entry->command->help;
            return o;
        }
        try {
            o.out = entry->run(a, o);
        } catch (const Refusal &r) {
            o.status = Refused;
            o.err = utf8(r.message) + '\n';
        } catch (const kal::EMathError &e) {
            // The R/C/L calculations catch their failures and name them in
            // the caption; the inductance ones reach the general error box.
            o.status = Refused;
            const bool rclSection = entry->command == &Rcl || entry->command == &Sweep || entry->command == &Resonance;
            o.err = rclSection ? std::string("Fehler Berechnung\n") : utf8(kal::withFullStop(e.message())) + '\n';
        }
    } catch (const UsageError &e) {
        o.status = BadUsage;
        o.err = e.message + '\n';
    }
    if (o.status != Done) {
        o.out.clear();
        o.table = nullptr;
    }
    return o;
}

} // namespace calc
