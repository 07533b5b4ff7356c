#pragma once
// The program's version block: a marked record of our own format that an
// executable carries in its read-only data, and three calls to find it in a
// file on disk, copy it out and look values up in the copy.
//
// Record layout (all integers little-endian):
//   magic       16 bytes  VersionMagic
//   size        u32       bytes of the whole record, header included
//   checksum    u32       FNV-1a over the bytes after the header
//   fixed part  7 x u32   signature, file version MS/LS, product version
//                         MS/LS, flags, file type
//   language    u16       0x0407 for German (Germany)
//   charset     u16       65001: the strings are UTF-8
//   count       u16       number of strings
//   strings     count x (u16 key length, key, u16 value length, value)
//
// A version "a.b.c.d" is stored as MS = a << 16 | b, LS = c << 16 | d.
// The magic alone does not make a record: the reader's own copy of it lies in
// every program that links this code, so size and checksum must agree too.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace kal {

inline constexpr std::array<unsigned char, 16> VersionMagic = {0x89, 'K', 'a', 'l', 'v', 'a', 'r', 'o',
                                                               'V',  'e', 'r', 's', 'i', 'o', 'n', 0x1a};
inline constexpr std::uint32_t VersionSignature = 0xFEEF04BDu;
inline constexpr std::uint32_t VersionFileTypeApp = 1;
inline constexpr std::uint16_t VersionLanguageGerman = 0x0407;
inline constexpr std::uint16_t VersionCharsetUtf8 = 65001;
inline constexpr std::size_t VersionHeaderSize = 16 + 4 + 4;
inline constexpr std::size_t VersionFixedSize = 7 * 4;
// Larger "records" are taken for chance matches.
inline constexpr std::uint32_t VersionMaxRecordSize = 64 * 1024;

// The fixed part, as verQueryValue() hands it out for the sub-block "\".
struct FixedFileInfo
{
    std::uint32_t signature = 0;
    std::uint32_t fileVersionMS = 0, fileVersionLS = 0;
    std::uint32_t productVersionMS = 0, productVersionLS = 0;
    std::uint32_t fileFlags = 0;
    std::uint32_t fileType = 0;
};
static_assert(sizeof(FixedFileInfo) == VersionFixedSize);

struct VersionString
{
    std::string_view key;
    std::string_view value; // UTF-8
};

struct VersionInfo
{
    std::array<std::uint16_t, 4> fileVersion{};
    std::array<std::uint16_t, 4> productVersion{};
    std::uint32_t fileFlags = 0;
    std::uint32_t fileType = VersionFileTypeApp;
    std::uint16_t language = VersionLanguageGerman;
    std::uint16_t charset = VersionCharsetUtf8;
    std::span<const VersionString> strings;
};

constexpr std::uint32_t fnv1a(const unsigned char *data, std::size_t size)
{
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= data[i];
        hash *= 16777619u;
    }
    return hash;
}

constexpr std::size_t versionRecordSize(const VersionInfo &info)
{
    std::size_t size = VersionHeaderSize + VersionFixedSize + 3 * 2;
    for (const VersionString &s : info.strings)
        size += 2 + s.key.size() + 2 + s.value.size();
    return size;
}

// Writes the record into `out`, which holds exactly versionRecordSize(info)
// bytes; usable at compile time, so that a program can carry it as a constant.
constexpr void writeVersionRecord(const VersionInfo &info, std::span<unsigned char> out)
{
    std::size_t at = 0;
    auto u8 = [&](unsigned value) { out[at++] = static_cast<unsigned char>(value & 0xffu); };
    auto u16 = [&](std::uint32_t value) {
        u8(value);
        u8(value >> 8);
    };
    auto u32 = [&](std::uint32_t value) {
        u16(value & 0xffffu);
        u16(value >> 16);
    };
    auto bytes = [&](std::string_view text) {
        u16(static_cast<std::uint32_t>(text.size()));
        for (char c : text)
            u8(static_cast<unsigned char>(c));
    };
    auto pack = [](std::uint16_t hi, std::uint16_t lo) { return static_cast<std::uint32_t>(hi) << 16 | lo; };

    for (unsigned char c : VersionMagic)
        u8(c);
    u32(static_cast<std::uint32_t>(out.size()));
    u32(0); // checksum, filled in below
    u32(VersionSignature);
    u32(pack(info.fileVersion[0], info.fileVersion[1]));
    u32(pack(info.fileVersion[2], info.fileVersion[3]));
    u32(pack(info.productVersion[0], info.productVersion[1]));
    u32(pack(info.productVersion[2], info.productVersion[3]));
    u32(info.fileFlags);
    u32(info.fileType);
    u16(info.language);
    u16(info.charset);
    u16(static_cast<std::uint32_t>(info.strings.size()));
    for (const VersionString &s : info.strings) {
        bytes(s.key);
        bytes(s.value);
    }
    const std::uint32_t sum = fnv1a(out.data() + VersionHeaderSize, out.size() - VersionHeaderSize);
    at = 20;
    u32(sum);
}

// The record as a constant. N must be versionRecordSize(info).
template<std::size_t N>
constexpr std::array<unsigned char, N> makeVersionRecord(const VersionInfo &info)
{
    static_assert(N <= VersionMaxRecordSize);
    std::array<unsigned char, N> out{};
    writeVersionRecord(info, out);
    return out;
}

// The same record at run time (for writing files that carry one).
QByteArray versionRecord(const VersionInfo &info);

// Size in bytes of the version record in the named file; 0 when the file
// cannot be read or carries no valid record.
std::uint32_t fileVersionInfoSize(const QString &fileName);

// Copies the file's version record into data, which holds length bytes.
// False when the file has no record any more or it does not fit.
bool fileVersionInfo(const QString &fileName, std::uint32_t length, void *data);

// Looks up a value in a record that fileVersionInfo() filled in:
//   "\"                                    the fixed part (FixedFileInfo bytes)
//   "\VarFileInfo\Translation"             language and charset, two u16
//   "\StringFileInfo\0407FDE9\ProductName" a string (UTF-8, no terminator)
// The language/charset part of a string path is hexadecimal, either case.
// On success *buffer points into block and *length is the value's size.
bool verQueryValue(const void *block, std::uint32_t blockLength, const QString &subBlock, const void **buffer,
                   std::uint32_t *length);

} // namespace kal
