// The window on a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2): the
// graph and the coil pictures are drawn at the ratio, not enlarged from the
// ratio-1 rendering, and keep their places and sizes in logical pixels.

#include "pictures.h"

#include "app/icon.h"

#include <QApplication>
#include <QIcon>

namespace {

// How many 2 x 2 blocks of the image are not one colour. An image enlarged
// from half its size by repeating pixels has none.
int mixedBlocks(const QImage &image)
{
    int n = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb c = image.pixel(x, y);
            n += image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c || image.pixel(x + 1, y + 1) != c;
        }
    return n;
}

// The bounding box of the dark pixels, in the image's logical pixels.
QRectF inkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    const qreal r = image.devicePixelRatio();
    return QRectF(box.x() / r, box.y() / r, box.width() / r, box.height() / r);
}

} // namespace

class TestPicturesHiDpi : public WindowTest
{
    Q_OBJECT

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void drawnAtRatioTwo_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(pictures::All)); ++i)
            QTest::newRow(pictures::All[i].name) << i;
    }
    void drawnAtRatioTwo()
    {
        QFETCH(int, row);
        const pictures::Shown &s = pictures::All[row];
        QCOMPARE(form->devicePixelRatioF(), 2.0);
        const QImage shown = pictures::show(*form, s);
        QVERIFY(boxes->boxes.isEmpty());
        const QImage reference = pictures::reference(s.name);
        QVERIFY2(!reference.isNull(), qPrintable(pictures::referencePath(s.name)));

        // Same place and size on screen, twice the pixels.
        kal::TImage *image = pictures::imageOf(*form, s.image);
        QCOMPARE(image->size(), reference.size());
        QCOMPARE(shown.devicePixelRatio(), 2.0);
        QCOMPARE(shown.size(), reference.size() * 2);
        // The widget shows the bitmap pixel for pixel.
        const QImage grabbed = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(grabbed.size(), shown.size());
        QCOMPARE(grabbed, shown);

        // Not the ratio-1 picture enlarged: that has every 2 x 2 block in one colour.
        QVERIFY2(mixedBlocks(shown) > 20, qPrintable(QString::number(mixedBlocks(shown))));
        // Yet the same drawing: its ink covers the same box within a pixel.
        const QRectF at2 = inkBox(shown), at1 = inkBox(reference);
        QVERIFY2(std::abs(at2.left() - at1.left()) <= 1 && std::abs(at2.top() - at1.top()) <= 1
                     && std::abs(at2.right() - at1.right()) <= 1 && std::abs(at2.bottom() - at1.bottom()) <= 1,
                 qPrintable(QStringLiteral("ink at ratio 2 %1,%2 %3x%4, at ratio 1 %5,%6 %7x%8")
                                .arg(at2.x())
                                .arg(at2.y())
                                .arg(at2.width())
                                .arg(at2.height())
                                .arg(at1.x())
                                .arg(at1.y())
                                .arg(at1.width())
                                .arg(at1.height())));
        if (s.image != 1)
            QCOMPARE(pictures::drawnNow(s, 2).convertToFormat(QImage::Format_RGB32), shown);
    }

    void iconHasPixelsForRatioTwo()
    {
        // Pixel art: the icon carries its own 64-pixel image for 32 logical
        // pixels at ratio 2, so nothing is scaled (and blurred) on the way.
        const QPixmap pm = kal::programIcon().pixmap(QSize(32, 32), 2.0);
        QCOMPARE(pm.size(), QSize(64, 64));
        QCOMPARE(form->windowIcon().pixmap(QSize(32, 32), 2.0).toImage(), pm.toImage());
    }
};

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestPicturesHiDpi test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pictures_hidpi.moc"
