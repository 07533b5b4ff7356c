#pragma once
// The version block that the kalvaro executable carries (see
// platform/version.h for the format). versionblock.cpp puts it into the
// program; the about window reads it back from the program file.

#include "buildinfo.h"
#include "platform/version.h"

namespace kal {

inline constexpr VersionString ProgramVersionStrings[] = {
    {"CompanyName", "Kalvaro"},
    {"FileDescription", "Berechnungen zu RCL-Gliedern (Elektronik)"},
    {"FileVersion", KALVARO_VERSION},
    {"InternalName", ""},
    {"LegalCopyright", "Copyright \xC2\xA9 2026 Kalvaro"},
    {"LegalTrademarks", "https://www.example.org/kalvaro/"},
    {"OriginalFilename", "kalvaro"},
    {"ProductName", "Kalvaro"},
    {"ProductVersion", KALVARO_VERSION},
    {"Comments", ""},
};

// One version for file and product, the project's (CMake's project()).
inline constexpr std::array<std::uint16_t, 4> ProgramVersionNumbers = {KALVARO_VERSION_MAJOR, KALVARO_VERSION_MINOR,
                                                                       KALVARO_VERSION_PATCH, KALVARO_VERSION_TWEAK};

inline constexpr VersionInfo ProgramVersion{ProgramVersionNumbers, ProgramVersionNumbers, 0,
                                            VersionFileTypeApp,    VersionLanguageGerman, VersionCharsetUtf8,
                                            ProgramVersionStrings};

inline constexpr auto ProgramVersionRecord = makeVersionRecord<versionRecordSize(ProgramVersion)>(ProgramVersion);

} // namespace kal
