// The program's icon: the drawing the windows show and the files the desktop
// installs must be the same picture, black on white.

#include "about/unit_about.h"
#include "app/icon.h"
#include "testsupport.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

QString iconFile(const QString &name)
{
    return QStringLiteral(KALVARO_SOURCE_DIR "/icons/") + name;
}

QImage normalized(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestAboutIcon : public QObject
{
    Q_OBJECT

private slots:
    void drawing()
    {
        const QIcon icon = kal::programIcon();
        QVERIFY(!icon.isNull());
        QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
        const QImage image = normalized(icon.pixmap(QSize(32, 32)).toImage());
        QCOMPARE(image.size(), QSize(32, 32));

        int black = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QRgb p = image.pixel(x, y);
                QVERIFY2(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255),
                         qPrintable(QStringLiteral("pixel %1,%2 is neither black nor white").arg(x).arg(y)));
                black += p == qRgb(0, 0, 0);
            }
        }
        QVERIFY(black > 0);
        // White background: nothing touches the corners.
        for (QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
            QCOMPARE(image.pixel(corner), qRgb(255, 255, 255));

        // The larger sizes are the same pixels, not a blurred scaling.
        const QImage large = normalized(icon.pixmap(QSize(64, 64)).toImage());
        QCOMPARE(large.size(), QSize(64, 64));
        QCOMPARE(normalized(large.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation)), image);
    }

    void desktopFiles()
    {
        QImage png(iconFile(QStringLiteral("kalvaro.png")));
        QVERIFY2(!png.isNull(), "icons/kalvaro.png is missing or unreadable");
        QCOMPARE(normalized(png), normalized(kal::programIcon().pixmap(QSize(32, 32)).toImage()));

        QFile svg(iconFile(QStringLiteral("kalvaro.svg")));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&svg);
        QVERIFY(xml.readNextStartElement());
        QCOMPARE(xml.name(), QStringLiteral("svg"));
        QCOMPARE(xml.attributes().value(QStringLiteral("viewBox")), QStringLiteral("0 0 32 32"));
        while (!xml.atEnd())
            xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    }

    void windowsCarryIt()
    {
        const QImage expected = normalized(kal::programIcon().pixmap(QSize(32, 32)).toImage());
        auto form = makeShownForm();
        QCOMPARE(normalized(form->windowIcon().pixmap(QSize(32, 32)).toImage()), expected);
        Tabout window(form.get());
        QCOMPARE(normalized(window.windowIcon().pixmap(QSize(32, 32)).toImage()), expected);
    }
};

QTEST_MAIN(TestAboutIcon)
#include "tst_about_icon.moc"
