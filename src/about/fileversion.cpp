#include "about/fileversion.h"

#include "platform/version.h"

#include <QCoreApplication>

#include <cstring>
#include <vector>

namespace kal {

namespace {
bool blankOrControl(QChar c)
{
    return c.unicode() <= 0x20;
}

bool isBlankName(const QString &name)
{
    for (QChar c : name)
        if (!blankOrControl(c))
            return false;
    return true;
}
} // namespace

QString fileVersionText(const QString &fileName)
{
    const QString name = isBlankName(fileName) ? QCoreApplication::applicationFilePath() : fileName;

    const std::uint32_t size = fileVersionInfoSize(name);
    if (size == 0)
        return NoVersionText;
    std::vector<unsigned char> buffer(size);
    // The file may have changed since the size was taken: any later failure
    // is treated as a file without version information.
    if (!fileVersionInfo(name, size, buffer.data()))
        return NoVersionText;
    const void *value = nullptr;
    std::uint32_t length = 0;
    if (!verQueryValue(buffer.data(), size, QStringLiteral("\\"), &value, &length) || length < sizeof(FixedFileInfo))
        return NoVersionText;
    FixedFileInfo fixed;
    std::memcpy(&fixed, value, sizeof fixed);

    return QStringLiteral("%1.%2.%3.%4")
        .arg(fixed.fileVersionMS >> 16)
        .arg(fixed.fileVersionMS & 0xffffu)
        .arg(fixed.fileVersionLS >> 16)
        .arg(fixed.fileVersionLS & 0xffffu);
}

} // namespace kal
