// The window's pictures at device pixel ratio 1, pixel for pixel against the
// reference renderings in tests/data/pictures. A change of a drawing that is
// meant is renewed with KALVARO_UPDATE_REFERENCES=1 ./tst_pictures.

#include "pictures.h"

#include "controls/zdxScrollBar.h"
#include "platform/groupboxpaint.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>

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

    // After changes the window repaints only what changed; what it then
    // shows must be what a full repaint of it shows.
    void redrawLeavesNoTrace_data()
    {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("withL");
        QTest::newRow("frequency-up") << QStringLiteral("zdxScrollBar3") << 60 << false;
        QTest::newRow("frequency-down-RCL") << QStringLiteral("zdxScrollBar3") << 2 << true;
        QTest::newRow("resistance-shorter-caption") << QStringLiteral("zdxScrollBar1") << 1 << false;
        QTest::newRow("resistance-longer-caption") << QStringLiteral("zdxScrollBar1") << 109 << false;
        QTest::newRow("coil-diameter") << QStringLiteral("zdxScrollBar5") << 40 << false;
        QTest::newRow("coil-turns") << QStringLiteral("zdxScrollBar7") << 300 << false;
    }
    void redrawLeavesNoTrace()
    {
        QFETCH(QString, slider);
        QFETCH(int, position);
        QFETCH(bool, withL);
        pictures::show(*form, pictures::All[withL ? 8 : 7]);
        auto *s = form->findChild<TzdxScrollBar *>(slider);
        QVERIFY(s);
        // Two steps, so a caption both grows and shrinks on the way.
        s->setSliderPosition(position);
        QTRY_VERIFY_WITH_TIMEOUT(!form->Timer1->Enabled(), 5000);
        s->setSliderPosition((position + s->minimum()) / 2);
        QTRY_VERIFY_WITH_TIMEOUT(!form->Timer1->Enabled(), 5000);
        QCoreApplication::processEvents();
        QVERIFY(boxes->boxes.isEmpty());

        const QImage onScreen =
            form->screen()->grabWindow(form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage repainted = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(onScreen.size(), repainted.size());
        QCOMPARE(onScreen, repainted);
    }

    // A group box skips repaints that touch neither its frame nor its
    // caption; a control that changes over either must still get them drawn.
    void groupBoxRepaintsFrameAndCaption_data()
    {
        QTest::addColumn<QRect>("place");
        QTest::newRow("over-caption") << QRect(12, 0, 60, 14);
        QTest::newRow("over-left-frame") << QRect(0, 40, 30, 14);
        QTest::newRow("over-bottom-frame") << QRect(50, 88, 60, 14);
        QTest::newRow("over-right-frame") << QRect(170, 40, 30, 14);
        QTest::newRow("inside") << QRect(40, 40, 60, 14);
    }
    void groupBoxRepaintsFrameAndCaption()
    {
        QFETCH(QRect, place);
        QWidget window;
        window.setStyle(form->style());
        window.resize(220, 120);
        auto *box = new QGroupBox(QStringLiteral("Gruppe mit Titel"), &window);
        box->setStyle(form->style());
        box->setGeometry(10, 10, 190, 100);
        kal::paintOnlyFrameAndCaption(box);
        auto *label = new QLabel(QStringLiteral("WWWWWWWW"), box);
        label->setGeometry(place);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        label->setText(QStringLiteral("i"));
        label->resize(4, place.height());
        QCoreApplication::processEvents();

        const QImage onScreen =
            window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage repainted = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(onScreen, repainted);
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
