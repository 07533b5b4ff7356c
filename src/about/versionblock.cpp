// The program's own version block. Nothing refers to it: the about window
// finds it by reading the program file, so it must survive the compiler and
// the linker as unreferenced data.

#include "about/versiondata.h"

[[gnu::used, gnu::retain, gnu::section("kalvaro_version")]] const auto kalvaroVersionBlock = kal::ProgramVersionRecord;
