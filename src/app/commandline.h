#pragma once
// The options a Linux program answers on a terminal, handled before any
// window system is touched, so that they work without a display.

#include <cstdio>

namespace kal {

// The exit code of `kalvaro --help` and the like.
inline constexpr int CommandLineUsageError = 2;
// handleCommandLine()'s answer when the window should start.
inline constexpr int CommandLineStartWindow = -1;

// Reads the program's arguments. --help and --version write to `out` and
// give 0; an unknown option or a stray argument writes a message to `err`
// and gives CommandLineUsageError. Without arguments, or with only the
// toolkit's own options (-platform, -style, ...), it writes nothing and gives
// CommandLineStartWindow. Texts are German when the messages locale is.
int handleCommandLine(int argc, const char *const *argv, std::FILE *out, std::FILE *err);

} // namespace kal
