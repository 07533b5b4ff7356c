// The window's pictures at device pixel ratio 1, pixel for pixel against the
// reference renderings in tests/data/pictures. A change of a drawing that is
// meant is renewed with KALVARO_UPDATE_REFERENCES=1 ./tst_pictures.

#include "pictures.h"

#include <QFile>

class TestPictures : public WindowTest
{
    Q_OBJECT

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void sameAsReference_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(pictures::All)); ++i)
            QTest::newRow(pictures::All[i].name) << i;
    }
    void sameAsReference()
    {
        QFETCH(int, row);
        const pictures::Shown &s = pictures::All[row];
        QCOMPARE(form->devicePixelRatioF(), 1.0);
        const QImage shown = pictures::show(*form, s);
        QVERIFY(boxes->boxes.isEmpty());
        QCOMPARE(shown.devicePixelRatio(), 1.0);
        // The widget shows the bitmap as it is.
        QCOMPARE(pictures::imageOf(*form, s.image)->grab().toImage().convertToFormat(QImage::Format_RGB32), shown);

        if (qEnvironmentVariableIntValue("KALVARO_UPDATE_REFERENCES") == 1) {
            QVERIFY(shown.save(pictures::referencePath(s.name)));
            qInfo("renewed %s", qPrintable(pictures::referencePath(s.name)));
            return;
        }
        const QImage expected = pictures::reference(s.name);
        QVERIFY2(!expected.isNull(), qPrintable(pictures::referencePath(s.name)));
        QCOMPARE(shown.size(), expected.size());
        QCOMPARE(shown, expected);
        // The pictures shipped with the program are those its drawing code draws.
        if (s.image != 1)
            QCOMPARE(pictures::drawnNow(s, 1).convertToFormat(QImage::Format_RGB32), expected);
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
