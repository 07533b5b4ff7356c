// One version everywhere: the version in project() of CMakeLists.txt is the
// one that the program's version block, `kalvaro --version`, the package, the
// AppStream data, the changelog and the manual page give.

#include "about/fileversion.h"
#include "buildinfo.h"
#include "platform/version.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <functional>
#include <vector>

namespace {

// An unreadable file gives a marker text instead of an error, so the later comparison fails with
// the path in its output. Such a text never equals a version of digits and dots.
QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<cannot read %1>").arg(path);
    return QString::fromUtf8(f.readAll());
}

// First capture of `pattern` in the file, or a text that names the miss.
QString capture(const QString &path, const QString &pattern)
{
    // With MultilineOption, "^" matches at the start of each line, so a pattern can find its line
    // anywhere in the file. "\A" still matches only at the very start of the text, which ties the
    // changelog pattern to the top entry.
    const QRegularExpressionMatch m =
        QRegularExpression(pattern, QRegularExpression::MultilineOption).match(readText(path));
    return m.hasMatch() ? m.captured(1) : QStringLiteral("<no match in %1>").arg(path);
}

QString source(const char *name)
{
    return QStringLiteral(KALVARO_SOURCE_DIR "/") + QLatin1String(name);
}

QString binary(const char *name)
{
    return QStringLiteral(KALVARO_BINARY_DIR "/") + QLatin1String(name);
}

// The <release> versions of the AppStream file, in file order, with dates.
QList<QPair<QString, QString>> releases()
{
    QFile f(source("packaging/org.example.Kalvaro.metainfo.xml"));
    QList<QPair<QString, QString>> out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&f);
    // atEnd() also turns true after a parse error, so a malformed file ends the loop and leaves
    // the releases read up to that point.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"release")
            out.append({xml.attributes().value(QStringLiteral("version")).toString(),
                        xml.attributes().value(QStringLiteral("date")).toString()});
    }
    return out;
}

QString stringValue(const QString &file, const QString &key)
{
    // The size comes first because the block must be allocated before it can be filled. A size of
    // 0 means there is no block to read.
    const std::uint32_t size = kal::fileVersionInfoSize(file);
    QByteArray block(static_cast<qsizetype>(size), '\0');
    if (size == 0 || !kal::fileVersionInfo(file, size, block.data()))
        return QStringLiteral("<no version block>");
    const void *value = nullptr;
    std::uint32_t length = 0;
    if (!kal::verQueryValue(block.constData(), size, QStringLiteral("\\StringFileInfo\\0407FDE9\\") + key, &value,
                            &length))
        return QStringLiteral("<no %1>").arg(key);
    // The text is taken at its full reported length, so a terminating NUL counted in it would stay
    // in the string and fail the comparison. The copy is made while block still exists.
    return QString::fromUtf8(static_cast<const char *>(value), length);
}

QString programVersionOutput()
{
    QProcess p;
    p.start(QStringLiteral(KALVARO_PROGRAM), {QStringLiteral("--version")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<kalvaro --version failed>");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().remove(QStringLiteral("kalvaro "));
}

// A stripped copy of the program, as the package ships it.
QString strippedProgramVersion()
{
    // Being static, the directory lasts until the process ends and is then deleted together with
    // the copy.
    static QTemporaryDir dir;
    const QString strip = QStandardPaths::findExecutable(QStringLiteral("strip"));
    if (strip.isEmpty())
        return QStringLiteral("<no strip>");
    const QString copy = dir.filePath(QStringLiteral("kalvaro"));
    QFile::remove(copy);
    // execute() returns a negative value when strip cannot start or crashes, so the test against 0
    // covers those cases as well as an error exit.
    if (QProcess::execute(strip, {QStringLiteral("-o"), copy, QStringLiteral(KALVARO_PROGRAM)}) != 0)
        return QStringLiteral("<strip failed>");
    return kal::fileVersionText(copy);
}

} // namespace

class TestReleaseVersion : public QObject
{
    Q_OBJECT

    QString expected;

private slots:
    void initTestCase()
    {
        // The expected value is read from the source tree and not from KALVARO_VERSION, which
        // makes the configured header one of the checked rows.
        expected = capture(source("CMakeLists.txt"), QStringLiteral("project\\(Kalvaro VERSION ([0-9.]+)"));
        // Exactly four numeric parts are required. A marker text from capture() fails here too,
        // and Qt Test then skips the test functions, so nothing is compared with a broken
        // expectation.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(expected).hasMatch(),
                 qPrintable(expected));
    }

    // Each row's value is computed here, before the first agrees() call. A source that cannot be
    // read puts its marker text into its own row, so the other rows are still compared.
    void agrees_data()
    {
        QTest::addColumn<QString>("actual");

        const QString program = QStringLiteral(KALVARO_PROGRAM);
        const QString cpack = binary("CPackConfig.cmake");
        const auto rel = releases();
        // clang-format off
        QTest::newRow("configured header") << QStringLiteral(KALVARO_VERSION);
        QTest::newRow("kalvaro --version") << programVersionOutput();
        QTest::newRow("file version block") << kal::fileVersionText(program);
        QTest::newRow("block FileVersion") << stringValue(program, QStringLiteral("FileVersion"));
        QTest::newRow("block ProductVersion") << stringValue(program, QStringLiteral("ProductVersion"));
        QTest::newRow("stripped program") << strippedProgramVersion();
        QTest::newRow("package version") << capture(cpack, QStringLiteral("^set\\(CPACK_PACKAGE_VERSION \"([^\"]*)\""));
        QTest::newRow("Debian version") << capture(cpack, QStringLiteral("^set\\(CPACK_DEBIAN_PACKAGE_VERSION \"([^\"]*)\""));
        // This is the first release in file order, not the highest number; a new release added
        // below an older one fails the row.
        QTest::newRow("AppStream newest release") << (rel.isEmpty() ? QStringLiteral("<no release>") : rel.first().first);
        QTest::newRow("changelog newest entry") << capture(source("packaging/changelog"), QStringLiteral("\\Akalvaro \\(([^)]*)\\)"));
        QTest::newRow("manual page") << capture(binary("man/kalvaro.1"), QStringLiteral("^\\.TH KALVARO 1 \"[^\"]*\" \"Kalvaro ([^\"]*)\""));
        // clang-format on
    }

    void agrees()
    {
        QFETCH(QString, actual);
        QCOMPARE(actual, expected);
    }

    // New releases go on top; the history stays.
    void releaseHistory()
    {
        const auto rel = releases();
        // At least two entries make first() and last() different releases, and keep both from
        // being called on an empty list.
        QVERIFY(rel.size() >= 2);
        // The date is a literal, so a new release needs a change here as well as in the AppStream
        // file.
        QCOMPARE(rel.first(), qMakePair(expected, QStringLiteral("2026-12-16")));
        QCOMPARE(rel.last(), qMakePair(QStringLiteral("1.0.0.0"), QStringLiteral("2026-12-16")));
        const QString changelog = readText(source("packaging/changelog"));
        // The leading line break means that the entry cannot be the first line of the changelog:
        // something newer has to stand above it.
        QVERIFY(changelog.contains(QStringLiteral("\nkalvaro (1.0.0.0) unstable;")));
    }
};

QTEST_GUILESS_MAIN(TestReleaseVersion)
#include "tst_release_version.moc"
