// Unscrambling hexadecimal text with a key, and the about text the program
// carries in that form.

#include "about/infotext.h"
#include "about/scramble.h"
#include "app/pas_Kalvaro.h"

#include <QRegularExpression>
#include <QTest>

class TestUnscramble : public QObject
{
    Q_OBJECT

private slots:
    void unscramble_data()
    {
        // clang-format off
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        // 'A' is 0x41, 'B' 0x42, 'C' 0x43.
        QTest::newRow("empty source") << ""
                                      << "AB"
                                      << "";
        QTest::newRow("empty key") << "0003"
                                   << ""
                                   << "";
        QTest::newRow("one character") << "0"
                                       << "AB"
                                       << "";
        QTest::newRow("one pair") << "00"
                                  << "AB"
                                  << "A";
        QTest::newRow("key moves on") << "0003"
                                      << "AB"
                                      << "AA";
        QTest::newRow("key wraps") << "000000000000"
                                   << "ABC"
                                   << "ABCABC";
        QTest::newRow("key longer than source") << "0000"
                                                << "ABCDEFG"
                                                << "AB";
        QTest::newRow("upper-case digits") << "2B2C"
                                           << "AB"
                                           << "jn";
        QTest::newRow("lower-case digits") << "2b2c"
                                           << "AB"
                                           << "jn";
        QTest::newRow("mixed case in a pair") << "2b2C"
                                              << "AB"
                                              << "jn";
        QTest::newRow("odd length: last character ignored") << "00000"
                                                            << "A"
                                                            << "AA";
        QTest::newRow("third pair not hexadecimal") << "0000G10000"
                                                    << "A"
                                                    << "AA";
        QTest::newRow("bad second digit") << "00"
                                             "1G"
                                             "00"
                                          << "A"
                                          << "A";
        QTest::newRow("bad first pair") << "ZZ0000"
                                        << "A"
                                        << "";
        QTest::newRow("blank in a pair") << "00 100"
                                         << "A"
                                         << "A";
        QTest::newRow("sign in a pair") << "00+100"
                                        << "A"
                                        << "A";
        QTest::newRow("0x prefix is no pair") << "0x41"
                                              << "A"
                                              << "";
        QTest::newRow("code above 127") << "A8"
                                        << "A" << QString(QChar(0xE9));
        QTest::newRow("code 255") << "BE"
                                  << "A" << QString(QChar(0xFF));
        QTest::newRow("zero byte") << "41"
                                   << "A" << QString(QChar(0));
        QTest::newRow("key above 127") << "00" << QString(QChar(0xE4)) << QString(QChar(0xE4));
        // clang-format on
    }

    void unscramble()
    {
        QFETCH(QString, source);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(kal::unscrambleText(source, key), expected);
    }

    void formUsesItsKey()
    {
        TForm1 form;
        // FormCreate assembled the key: 10 + 14 single-byte characters.
        QCOMPARE(form.InfoTextKey.size(), 24);
        QCOMPARE(form.InfoTextKey, QString::fromLatin1(InfoTextKeyHead) + QString::fromLatin1(InfoTextKeyTail));
        QCOMPARE(qstrlen(InfoTextKeyHead), 10u);
        QCOMPARE(qstrlen(InfoTextKeyTail), 14u);

        form.InfoTextKey = QStringLiteral("AB");
        QCOMPARE(form.UnscrambleText(QStringLiteral("0003")), QStringLiteral("AA"));
        form.InfoTextKey.clear();
        QCOMPARE(form.UnscrambleText(QStringLiteral("0003")), QString());
    }

    void aboutText()
    {
        const QString scrambled = QString::fromLatin1(InfoText);
        QCOMPARE(scrambled.size(), 1900);
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-Fa-f]*$")).match(scrambled).hasMatch());

        TForm1 form;
        const QString text = form.UnscrambleText(scrambled);
        // Every pair is used: nothing stops the unscrambling early.
        QCOMPARE(text.size(), 950);
        for (QChar c : text)
            QVERIFY2(c.unicode() <= 0xFF && (c.unicode() >= 0x20 || c == u'\n'), "single-byte printable text");

        // Four paragraphs of 2, 4, 4 and 4 lines between empty lines.
        const QStringList lines = text.split(u'\n');
        QCOMPARE(lines.size(), 17);
        QList<int> paragraphs{0};
        for (const QString &line : lines) {
            if (line.isEmpty())
                paragraphs.append(0);
            else
                ++paragraphs.last();
        }
        QCOMPARE(paragraphs, (QList<int>{2, 4, 4, 4}));

        // The notice of rights is indented and names the year and the maker.
        QVERIFY(lines[0].startsWith(QStringLiteral("  ")));
        QVERIFY(lines[1].startsWith(QStringLiteral("  ")));
        QVERIFY(lines[0].contains(QStringLiteral("2026")));
        QVERIFY(lines[0].contains(QStringLiteral("Kalvaro")));
        QVERIFY(lines[3].contains(QStringLiteral("Freeware")));

        const QStringList description{
            QStringLiteral("Mit diesem Programm können Impedanz und Resonanz-Frequenz von"),
            QStringLiteral("RCL-Schaltkreisen berechnet und grafisch veranschaulicht werden."),
            QStringLiteral("Zusätzlich kann die Induktivität von einlagigen Zylinderspulen und von"),
            QStringLiteral("Leiterschleifen und geraden Leitern einfach ermittelt werden."),
        };
        QCOMPARE(lines.mid(8, 4), description);
    }
};

QTEST_MAIN(TestUnscramble)
#include "tst_unscramble.moc"
