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

QString readmeName()
{
    // The translation names the read-me of its own language.
    return QCoreApplication::translate("kal::shell", "Liesmich.txt");
}

QString programFolder()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator();
}

QStringList readmeCandidates()
{
    const QString docFolder =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + u'/' + QStringLiteral(KALVARO_DOC_FROM_BINDIR));
    const QString name = readmeName();
    return {programFolder() + name, QDir::toNativeSeparators(docFolder + u'/' + name)};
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
