#pragma once
// The version block that the kalvaro executable carries (see
// platform/version.h for the format). versionblock.cpp puts it into the
// program; the about window reads it back from the program file.

#include "platform/version.h"

namespace kal {

inline constexpr VersionString ProgramVersionStrings[] = {
    {"CompanyName", "Kalvaro"},
    {"FileDescription", "Berechnungen zu RCL-Gliedern (Elektronik)"},
    {"FileVersion", "1.0.0.0"},
    {"InternalName", ""},
    {"LegalCopyright", "Copyright \xC2\xA9 2026 Kalvaro"},
    {"LegalTrademarks", "https://www.example.org/kalvaro/"},
    {"OriginalFilename", "kalvaro"},
    {"ProductName", "Kalvaro"},
    {"ProductVersion", "1.0.0.0"},
    {"Comments", ""},
};

inline constexpr VersionInfo ProgramVersion{{1, 0, 0, 0},         {1, 0, 0, 0},          0,
                                            VersionFileTypeApp,   VersionLanguageGerman, VersionCharsetUtf8,
                                            ProgramVersionStrings};

inline constexpr auto ProgramVersionRecord = makeVersionRecord<versionRecordSize(ProgramVersion)>(ProgramVersion);

} // namespace kal
