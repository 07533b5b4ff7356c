#include "platform/shell.h"

#include "buildinfo.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace kal {
namespace {
FileOpener &fileOpener()
{
    static FileOpener instance;
    return instance;
}
} // namespace

QString programFolder()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator();
}

QStringList readmeCandidates()
{
    const QString docFolder =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + u'/' + QStringLiteral(KALVARO_DOC_FROM_BINDIR));
    return {programFolder() + ReadmeName, QDir::toNativeSeparators(docFolder + u'/' + ReadmeName)};
}

QString findReadme()
{
    for (const QString &path : readmeCandidates()) {
        const QFileInfo info(path);
        if (info.isFile() && info.isReadable())
            return path;
    }
    return {};
}

bool openTextFile(const QString &path)
{
    const QUrl url = QUrl::fromLocalFile(path);
    if (fileOpener())
        return fileOpener()(url);
    return QDesktopServices::openUrl(url);
}

void openAddress(const QString &address)
{
    QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

void setFileOpener(FileOpener opener)
{
    fileOpener() = std::move(opener);
}

} // namespace kal
