#include "platform/version.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

namespace kal {

// The fixed part is handed out as raw record bytes.
static_assert(std::endian::native == std::endian::little,
              "the version record is little-endian like the machines we build for");

namespace {

std::uint32_t readU16(const unsigned char *p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}

std::uint32_t readU32(const unsigned char *p)
{
    return readU16(p) | readU16(p + 2) << 16;
}

// A string entry of a record: offsets into the record.
struct Entry
{
    std::string_view key;
    std::size_t valueOffset = 0;
    std::size_t valueSize = 0;
};

// Walks the string table of a record whose header has been checked. Calls
// visit(entry) for each entry and returns false when the table runs past the
// record or does not end where the record does.
template<typename Visit>
bool walkStrings(const unsigned char *record, std::size_t size, Visit visit)
{
    std::size_t at = VersionHeaderSize + VersionFixedSize + 4;
    if (at + 2 > size)
        return false;
    const std::uint32_t count = readU16(record + at);
    at += 2;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (at + 2 > size)
            return false;
        const std::size_t keySize = readU16(record + at);
        at += 2;
        if (keySize > size - at)
            return false;
        const std::string_view key(reinterpret_cast<const char *>(record + at), keySize);
        at += keySize;
        if (at + 2 > size)
            return false;
        const std::size_t valueSize = readU16(record + at);
        at += 2;
        if (valueSize > size - at)
            return false;
        visit(Entry{key, at, valueSize});
        at += valueSize;
    }
    return at == size;
}

// The size of a valid record at p (avail bytes readable there), or nothing.
std::optional<std::uint32_t> validRecordAt(const unsigned char *p, std::size_t avail)
{
    constexpr std::size_t minimum = VersionHeaderSize + VersionFixedSize + 3 * 2;
    if (avail < minimum || !std::equal(VersionMagic.begin(), VersionMagic.end(), p))
        return std::nullopt;
    const std::uint32_t size = readU32(p + 16);
    if (size < minimum || size > VersionMaxRecordSize || size > avail)
        return std::nullopt;
    if (readU32(p + 20) != fnv1a(p + VersionHeaderSize, size - VersionHeaderSize))
        return std::nullopt;
    if (readU32(p + VersionHeaderSize) != VersionSignature)
        return std::nullopt;
    if (!walkStrings(p, size, [](const Entry &) {}))
        return std::nullopt;
    return size;
}

// Finds the first valid record in the file and hands it to use(p, size).
template<typename Use>
bool withRecord(const QString &fileName, Use use)
{
    if (fileName.isEmpty() || QFileInfo(fileName).isDir())
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 fileSize = file.size();
    if (fileSize <= 0)
        return false;

    // Map the file where we can; fall back to reading it (pipes, odd files).
    QByteArray copy;
    const unsigned char *data = file.map(0, fileSize);
    std::size_t size = static_cast<std::size_t>(fileSize);
    if (!data) {
        copy = file.readAll();
        data = reinterpret_cast<const unsigned char *>(copy.constData());
        size = static_cast<std::size_t>(copy.size());
    }

    const unsigned char *end = data + size;
    const unsigned char *p = data;
    while (true) {
        p = std::search(p, end, VersionMagic.begin(), VersionMagic.end());
        if (p == end)
            return false;
        if (const auto recordSize = validRecordAt(p, static_cast<std::size_t>(end - p))) {
            use(p, *recordSize);
            return true;
        }
        ++p;
    }
}

} // namespace

QByteArray versionRecord(const VersionInfo &info)
{
    QByteArray out(static_cast<qsizetype>(versionRecordSize(info)), '\0');
    writeVersionRecord(info, {reinterpret_cast<unsigned char *>(out.data()), static_cast<std::size_t>(out.size())});
    return out;
}

std::uint32_t fileVersionInfoSize(const QString &fileName)
{
    std::uint32_t found = 0;
    withRecord(fileName, [&](const unsigned char *, std::uint32_t size) { found = size; });
    return found;
}

bool fileVersionInfo(const QString &fileName, std::uint32_t length, void *data)
{
    if (!data)
        return false;
    bool copied = false;
    withRecord(fileName, [&](const unsigned char *record, std::uint32_t size) {
        if (size <= length) {
            std::memcpy(data, record, size);
            copied = true;
        }
    });
    return copied;
}

bool verQueryValue(const void *block, std::uint32_t blockLength, const QString &subBlock, const void **buffer,
                   std::uint32_t *length)
{
    if (!block || !buffer || !length)
        return false;
    const auto *record = static_cast<const unsigned char *>(block);
    const auto size = validRecordAt(record, blockLength);
    if (!size)
        return false;

    if (subBlock == u"\\") {
        *buffer = record + VersionHeaderSize;
        *length = VersionFixedSize;
        return true;
    }
    const std::size_t langAt = VersionHeaderSize + VersionFixedSize;
    if (subBlock.compare(u"\\VarFileInfo\\Translation", Qt::CaseInsensitive) == 0) {
        *buffer = record + langAt;
        *length = 4;
        return true;
    }

    const QString prefix = QStringLiteral("\\StringFileInfo\\");
    if (!subBlock.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    const QString rest = subBlock.mid(prefix.size());
    const qsizetype slash = rest.indexOf(u'\\');
    if (slash != 8)
        return false;
    bool ok = false;
    const std::uint32_t translation = rest.left(8).toUInt(&ok, 16);
    const std::uint32_t ours = readU16(record + langAt) << 16 | readU16(record + langAt + 2);
    if (!ok || translation != ours)
        return false;
    const QByteArray name = rest.mid(9).toUtf8();
    const std::string_view wanted(name.constData(), static_cast<std::size_t>(name.size()));

    bool found = false;
    walkStrings(record, *size, [&](const Entry &entry) {
        if (!found && entry.key == wanted) {
            *buffer = record + entry.valueOffset;
            *length = static_cast<std::uint32_t>(entry.valueSize);
            found = true;
        }
    });
    return found;
}

} // namespace kal
