// The version block: building it, finding it in files on disk, reading values
// from it, and the version text the about window shows.

#include "about/fileversion.h"
#include "buildinfo.h"
#include "platform/version.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <vector>

namespace {

// This test program carries a block of its own, so that a blank file name
// (the running program) has something to find.
constexpr kal::VersionString SelfStrings[] = {{"ProductName", "Selbsttest"}};
constexpr kal::VersionInfo SelfVersion{
    {7, 6, 5, 4}, {1, 1, 1, 1}, 0, kal::VersionFileTypeApp, kal::VersionLanguageGerman, kal::VersionCharsetUtf8,
    SelfStrings};
[[gnu::used, gnu::retain]] const auto selfVersionBlock =
    kal::makeVersionRecord<kal::versionRecordSize(SelfVersion)>(SelfVersion);

constexpr kal::VersionString FixtureStrings[] = {
    {"FileDescription", "Berechnungen zu RCL-Gliedern (Elektronik)"},
    {"InternalName", ""},
    {"ProductName", "Kalvaro"},
};

QByteArray record(std::array<std::uint16_t, 4> file, std::array<std::uint16_t, 4> product = {9, 9, 9, 9})
{
    kal::VersionInfo info;
    info.fileVersion = file;
    info.productVersion = product;
    info.strings = FixtureStrings;
    return kal::versionRecord(info);
}

// Bytes that look like a program around the block: no marker in them.
QByteArray filler(int size, char seed)
{
    QByteArray out(size, '\0');
    for (int i = 0; i < size; ++i)
        out[i] = static_cast<char>((i * 31 + seed) & 0x7f);
    return out;
}

QByteArray magic()
{
    return QByteArray(reinterpret_cast<const char *>(kal::VersionMagic.data()), kal::VersionMagic.size());
}

QByteArray withByteChanged(QByteArray data, qsizetype at)
{
    data[at] = static_cast<char>(data[at] ^ 0x01);
    return data;
}

QByteArray withSizeField(QByteArray data, std::uint32_t size)
{
    for (int i = 0; i < 4; ++i)
        data[16 + i] = static_cast<char>((size >> (8 * i)) & 0xff);
    return data;
}

// A record whose string count disagrees with its table, with a checksum
// that fits, so that only the table walk can refuse it.
QByteArray withStringCount(QByteArray data, std::uint16_t count)
{
    const qsizetype at = kal::VersionHeaderSize + kal::VersionFixedSize + 4;
    data[at] = static_cast<char>(count & 0xff);
    data[at + 1] = static_cast<char>(count >> 8);
    const auto *raw = reinterpret_cast<const unsigned char *>(data.constData());
    const std::uint32_t sum = kal::fnv1a(raw + kal::VersionHeaderSize, data.size() - kal::VersionHeaderSize);
    for (int i = 0; i < 4; ++i)
        data[20 + i] = static_cast<char>((sum >> (8 * i)) & 0xff);
    return data;
}

QString ownVersionText()
{
    return QStringLiteral("7.6.5.4");
}

} // namespace

class TestVersion : public QObject
{
    Q_OBJECT

private slots:
    // The text the about window shows for a file without a version block,
    // checked against the constant the code uses.
    void noVersionText() { QCOMPARE(kal::NoVersionText, QStringLiteral("No version specification")); }

    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void builders_agree()
    {
        // The fixtures below are written by the run-time builder; programs
        // carry the compile-time one. They must be the same format.
        const QByteArray runtime = kal::versionRecord(SelfVersion);
        QCOMPARE(runtime, QByteArray(reinterpret_cast<const char *>(selfVersionBlock.data()),
                                     static_cast<qsizetype>(selfVersionBlock.size())));
    }

    void versionText_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");

        QTest::newRow("empty file") << QByteArray() << kal::NoVersionText;
        QTest::newRow("no block") << filler(5000, 3) << kal::NoVersionText;
        QTest::newRow("1.0.0.0") << filler(3000, 1) + record({1, 0, 0, 0}) + filler(500, 2) << "1.0.0.0";
        QTest::newRow("10.2.0.15") << filler(3000, 1) + record({10, 2, 0, 15}) + filler(500, 2) << "10.2.0.15";
        QTest::newRow("largest parts") << record({65535, 65535, 65535, 65535}) << "65535.65535.65535.65535";
        QTest::newRow("zero") << filler(10, 4) + record({0, 0, 0, 0}) << "0.0.0.0";
        QTest::newRow("file, not product version") << record({2, 0, 0, 1}, {3, 4, 5, 6}) << "2.0.0.1";
        QTest::newRow("block at the very start") << record({4, 3, 2, 1}) + filler(100, 5) << "4.3.2.1";
        QTest::newRow("block at the very end") << filler(100, 5) + record({4, 3, 2, 1}) << "4.3.2.1";
        QTest::newRow("marker alone") << filler(100, 6) + magic() + filler(400, 7) << kal::NoVersionText;
        QTest::newRow("decoy marker before the block")
            << filler(100, 6) + magic() + filler(60, 7) + record({3, 4, 5, 6}) << "3.4.5.6";
        QTest::newRow("checksum wrong") << filler(50, 1) + withByteChanged(record({1, 0, 0, 0}), 60)
                                        << kal::NoVersionText;
        QTest::newRow("string table runs past the record")
            << filler(50, 1) + withStringCount(record({1, 0, 0, 0}), 4) << kal::NoVersionText;
        QTest::newRow("string table ends early")
            << filler(50, 1) + withStringCount(record({1, 0, 0, 0}), 2) << kal::NoVersionText;
        QTest::newRow("cut short") << filler(50, 1) + record({1, 0, 0, 0}).chopped(10) << kal::NoVersionText;
        QTest::newRow("size beyond the file")
            << filler(50, 1) + withSizeField(record({1, 0, 0, 0}), 100000) << kal::NoVersionText;
        QTest::newRow("size too small") << withSizeField(record({1, 0, 0, 0}), 30) << kal::NoVersionText;
        // clang-format on
    }

    void versionText()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        const QString path = write(content);
        QCOMPARE(kal::fileVersionText(path), expected);
    }

    void fileNames_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");

        const QString fixture = write(record({10, 2, 0, 15}));
        QTest::newRow("fixture") << fixture << "10.2.0.15";
        QTest::newRow("empty name: running program") << QString() << ownVersionText();
        QTest::newRow("blanks: running program") << "   " << ownVersionText();
        QTest::newRow("blanks and control characters") << " \t\r\n " << ownVersionText();
        QTest::newRow("leading blank kept") << u' ' + fixture << kal::NoVersionText;
        QTest::newRow("trailing blank kept") << fixture + u' ' << kal::NoVersionText;
        QTest::newRow("missing file") << m_dir.filePath(QStringLiteral("fehlt.bin")) << kal::NoVersionText;
        QTest::newRow("folder") << m_dir.path() << kal::NoVersionText;
        // clang-format on
    }

    void fileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(kal::fileVersionText(name), expected);
    }

    void theProgramCarriesItsBlock()
    {
        // The linker must keep the unreferenced block in the real executable.
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../kalvaro");
        if (!QFile::exists(program))
            QSKIP("the kalvaro executable is not built beside the tests");
        QCOMPARE(kal::fileVersionText(program), QStringLiteral(KALVARO_VERSION));
        QCOMPARE(stringValue(program, QStringLiteral("ProductName")), QStringLiteral("Kalvaro"));
        QCOMPARE(stringValue(program, QStringLiteral("FileDescription")),
                 QStringLiteral("Berechnungen zu RCL-Gliedern (Elektronik)"));
        QCOMPARE(stringValue(program, QStringLiteral("OriginalFilename")), QStringLiteral("kalvaro"));
    }

    void query_data()
    {
        // clang-format off
        QTest::addColumn<QString>("subBlock");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QByteArray>("value");

        QByteArray fixed;
        for (std::uint32_t v :
             {kal::VersionSignature, 0x000A0002u, 0x0000000Fu, 0x00030004u, 0x00050006u, 0u, kal::VersionFileTypeApp})
            fixed.append(reinterpret_cast<const char *>(&v), 4);
        QTest::newRow("fixed part") << "\\" << true << fixed;
        QTest::newRow("translation") << "\\VarFileInfo\\Translation" << true << QByteArray("\x07\x04\xE9\xFD", 4);
        QTest::newRow("string") << "\\StringFileInfo\\0407FDE9\\ProductName" << true << QByteArray("Kalvaro");
        QTest::newRow("string, lower-case hex")
            << "\\StringFileInfo\\0407fde9\\ProductName" << true << QByteArray("Kalvaro");
        QTest::newRow("empty string") << "\\StringFileInfo\\0407FDE9\\InternalName" << true << QByteArray();
        QTest::newRow("other translation") << "\\StringFileInfo\\040904E4\\ProductName" << false << QByteArray();
        QTest::newRow("unknown name") << "\\StringFileInfo\\0407FDE9\\CompanyName" << false << QByteArray();
        QTest::newRow("name prefix only") << "\\StringFileInfo\\0407FDE9\\Product" << false << QByteArray();
        QTest::newRow("no translation") << "\\StringFileInfo\\ProductName" << false << QByteArray();
        QTest::newRow("empty path") << "" << false << QByteArray();
        // clang-format on
    }

    void query()
    {
        QFETCH(QString, subBlock);
        QFETCH(bool, found);
        QFETCH(QByteArray, value);

        const QString path = write(filler(64, 9) + record({10, 2, 0, 15}, {3, 4, 5, 6}));
        const std::uint32_t size = kal::fileVersionInfoSize(path);
        QCOMPARE(size, static_cast<std::uint32_t>(record({10, 2, 0, 15}).size()));
        std::vector<unsigned char> block(size);
        QVERIFY(kal::fileVersionInfo(path, size, block.data()));

        const void *buffer = nullptr;
        std::uint32_t length = 0;
        QCOMPARE(kal::verQueryValue(block.data(), size, subBlock, &buffer, &length), found);
        if (found)
            QCOMPARE(QByteArray(static_cast<const char *>(buffer), length), value);
    }

    void readFailures()
    {
        const QString path = write(record({1, 2, 3, 4}));
        const std::uint32_t size = kal::fileVersionInfoSize(path);
        QVERIFY(size > 0);
        std::vector<unsigned char> block(size);
        // A buffer too small for the record is refused, not overrun.
        QVERIFY(!kal::fileVersionInfo(path, size - 1, block.data()));
        QVERIFY(!kal::fileVersionInfo(m_dir.filePath(QStringLiteral("fehlt.bin")), size, block.data()));
        QVERIFY(kal::fileVersionInfo(path, size, block.data()));

        // A query on a block that is shorter than its record says is refused.
        const void *buffer = nullptr;
        std::uint32_t length = 0;
        QVERIFY(!kal::verQueryValue(block.data(), size - 1, QStringLiteral("\\"), &buffer, &length));
        QVERIFY(kal::verQueryValue(block.data(), size, QStringLiteral("\\"), &buffer, &length));
    }

private:
    QString write(const QByteArray &content)
    {
        const QString path = m_dir.filePath(QStringLiteral("fixture%1.bin").arg(m_files++));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    static QString stringValue(const QString &path, const QString &name)
    {
        const std::uint32_t size = kal::fileVersionInfoSize(path);
        std::vector<unsigned char> block(size);
        if (size == 0 || !kal::fileVersionInfo(path, size, block.data()))
            return {};
        const void *buffer = nullptr;
        std::uint32_t length = 0;
        if (!kal::verQueryValue(block.data(), size, QStringLiteral("\\StringFileInfo\\0407FDE9\\") + name, &buffer,
                                &length))
            return {};
        return QString::fromUtf8(static_cast<const char *>(buffer), length);
    }

    QTemporaryDir m_dir;
    int m_files = 0;
};

QTEST_GUILESS_MAIN(TestVersion)
#include "tst_version.moc"
