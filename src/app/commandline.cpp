#include "app/commandline.h"

#include "buildinfo.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

namespace kal {
namespace {

// Options that QGuiApplication and QApplication take out of argv themselves.
constexpr std::array<std::string_view, 15> QtOptionsWithValue = {"platform",        "platformpluginpath",
                                                                 "platformtheme",   "plugin",
                                                                 "qwindowgeometry", "geometry",
                                                                 "qwindowicon",     "icon",
                                                                 "qwindowtitle",    "title",
                                                                 "display",         "name",
                                                                 "style",           "stylesheet",
                                                                 "session"};
constexpr std::array<std::string_view, 5> QtFlags = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

template<std::size_t N>
bool contains(const std::array<std::string_view, N> &list, std::string_view word)
{
    return std::ranges::find(list, word) != list.end();
}

// The language of messages as POSIX chooses it: LC_ALL, LC_MESSAGES, LANG.
bool germanMessages()
{
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char *value = std::getenv(name);
        if (value && *value)
            return std::string_view(value).substr(0, 2) == "de";
    }
    return false;
}

std::string helpText(bool german)
{
    if (german)
        return "Aufruf: kalvaro [Option]\n"
               "Impedanz und Resonanzfrequenz von RCL-Gliedern und die Induktivität von\n"
               "Luftspulen berechnen. Ohne Option öffnet sich das Fenster.\n"
               "\n"
               "Optionen:\n"
               "  -h, --help     diese Hilfe zeigen und beenden\n"
               "  -v, --version  die Version zeigen und beenden\n"
               "\n"
               "Dazu gelten die Optionen von Qt, etwa -platform NAME und -style NAME.\n";
    return "Usage: kalvaro [option]\n"
           "Computes the impedance and resonance frequency of RCL circuits and the\n"
           "inductance of air-core coils. Without an option the window opens.\n"
           "\n"
           "Options:\n"
           "  -h, --help     show this help and exit\n"
           "  -v, --version  show the version and exit\n"
           "\n"
           "Qt's own options apply too, such as -platform NAME and -style NAME.\n";
}

int usageError(std::FILE *err, bool german, const std::string &what)
{
    const std::string text =
        "kalvaro: " + what + '\n' + (german ? "Mehr dazu mit \"kalvaro --help\".\n" : "Try \"kalvaro --help\".\n");
    std::fputs(text.c_str(), err);
    return CommandLineUsageError;
}

} // namespace

int handleCommandLine(int argc, const char *const *argv, std::FILE *out, std::FILE *err)
{
    if (argc <= 1)
        return CommandLineStartWindow;

    const bool german = germanMessages();
    bool help = false;
    bool version = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i] ? argv[i] : "";
        if (arg == "-h" || arg == "--help") {
            help = true;
            continue;
        }
        if (arg == "-v" || arg == "--version") {
            version = true;
            continue;
        }
        if (arg.size() < 2 || arg[0] != '-')
            return usageError(
                err, german, (german ? "unerwartetes Argument \"" : "unexpected argument \"") + std::string(arg) + '"');

        // Qt's options take one or two dashes; a value follows as the next
        // argument or, for -style and -stylesheet, after "=".
        std::string_view name = arg.substr(arg[1] == '-' ? 2 : 1);
        const std::size_t equals = name.find('=');
        const bool inlineValue = equals != std::string_view::npos;
        if (inlineValue)
            name = name.substr(0, equals);
        if (contains(QtOptionsWithValue, name)) {
            if (!inlineValue && ++i >= argc)
                return usageError(err, german,
                                  (german ? "Option \"" : "option \"") + std::string(arg)
                                      + (german ? "\" braucht einen Wert" : "\" needs a value"));
            continue;
        }
        if (!inlineValue && contains(QtFlags, name))
            continue;
        return usageError(err, german,
                          (german ? "unbekannte Option \"" : "unknown option \"") + std::string(arg) + '"');
    }

    if (help)
        std::fputs(helpText(german).c_str(), out);
    else if (version)
        std::fputs("kalvaro " KALVARO_VERSION "\n", out);
    else
        return CommandLineStartWindow;
    std::fflush(out);
    return 0;
}

} // namespace kal
