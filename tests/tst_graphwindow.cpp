// The impedance graph drawn by the real main window: pixels of Image1, the
// range line in Label1, the one-shot redraw timer and the failure captions.

#include "testsupport.h"

#include "controls/edit.h"
#include "controls/zdxScrollBar.h"
#include "core/graph/sampling.h"
#include "platform/image.h"
#include "platform/timer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// Counts the paint events of a widget: one per drawing of the graph.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

enum Colour { White, Black, Blue, Red, Other };

Colour colourAt(const QImage &img, int x, int y)
{
    switch (img.pixel(x, y) & 0xffffff) {
    case 0xffffff:
        return White;
    case 0x000000:
        return Black;
    case 0x0000ff:
        return Blue;
    case 0xff0000:
        return Red;
    default:
        return Other;
    }
}

int countColour(const QImage &img, Colour c, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += colourAt(img, x, y) == c;
    return n;
}

} // namespace

class TestGraphWindow : public WindowTest
{
    Q_OBJECT

    static void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2)); }
    // Lets the redraw timer expire and the drawing run.
    const QImage &picture() const { return form->Image1->picture(); }
    void setSwitches(bool r, bool c, bool l)
    {
        // A real click on each switch that must change.
        for (auto [box, on] : {std::pair{form->CheckBox1, r}, {form->CheckBox2, c}, {form->CheckBox3, l}})
            if (box->isChecked() != on)
                click(box);
        waitForDrawing();
    }
    void setFrequencyText(const QString &text)
    {
        form->Edit3->SetText(text);
        form->RecalcRCL(true);
        waitForDrawing();
    }

private slots:
    void init()
    {
        openWindow();
        waitForDrawing();
    }
    void cleanup() { closeWindow(); }

    void defaultStartIsDrawn()
    {
        // R 10 KOhm parallel to C 10 pF, 1..1000 MHz: the range line agrees
        // with the sampling of the same circuit, and the picture has a curve.
        QCOMPARE(picture().size(), QSize(266, 176));
        QCOMPARE(form->Label1->text(), parallelRcRangeCaption(1e4, 1e-11));
        QVERIFY(form->Label1->text().startsWith(QStringLiteral("f = 1 - 1000 MHz, Rs = 15,9")));
        QVERIFY(form->Label1->width() >= form->Label1->sizeHint().width());
        // Column 0 holds the largest value, at the top.
        QCOMPARE(colourAt(picture(), 8, 12), Black);
        QCOMPARE(form->windowTitle(), QStringLiteral("Kalvaro"));
        QVERIFY(boxes->boxes.isEmpty());
    }

    void pixels_data()
    {
        // clang-format off
        QTest::addColumn<bool>("r");
        QTest::addColumn<bool>("c");
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<int>("lineY");   // the flat curve's row
        QTest::addColumn<int>("markX");   // circle centre, or -1 for none
        QTest::addColumn<QString>("label");

        QTest::newRow("R alone, mark at 100 MHz") << true << false << "100" << 12 << 33
                                                  << "f = 1 - 1000 MHz, R = 10 KOhm - 10 KOhm";
        QTest::newRow("R alone, mark at column 0") << true << false << "1" << 12 << 8
                                                   << "f = 1 - 1000 MHz, R = 10 KOhm - 10 KOhm";
        QTest::newRow("R alone, mark at column 250") << true << false << "1000" << 12 << 258
                                                     << "f = 1 - 1000 MHz, R = 10 KOhm - 10 KOhm";
        QTest::newRow("R alone, frequency right of the window") << true << false << "1010" << 12 << -1
                                                                << "f = 1 - 1000 MHz, R = 10 KOhm - 10 KOhm";
        QTest::newRow("nothing on, line at the bottom") << false << false << "100" << 172 << 33
                                                        << "f = 1 - 1000 MHz, Rs = 0 Ohm - 0 Ohm";
        // clang-format on
    }

    void pixels()
    {
        QFETCH(bool, r);
        QFETCH(bool, c);
        QFETCH(QString, frequency);
        QFETCH(int, lineY);
        QFETCH(int, markX);
        QFETCH(QString, label);

        setSwitches(r, c, false);
        setFrequencyText(frequency);
        const QImage &img = picture();
        QCOMPARE(form->Label1->text(), label);

        // Only the four colours of the drawing: nothing is smoothed.
        QCOMPARE(countColour(img, Other, img.rect()), 0);

        // The curve: one black row from x = 8 to x = 258, white around it,
        // except where the circle covers it (x from markX - 4 to markX + 3).
        auto underMark = [&](int x) { return markX >= 0 && x >= markX - 4 && x <= markX + 3; };
        for (int x = 8; x <= 258; ++x) {
            if (underMark(x))
                continue;
            QVERIFY2(colourAt(img, x, lineY) == Black, qPrintable(QStringLiteral("x %1").arg(x)));
            QVERIFY2(colourAt(img, x, lineY - 1) == White, qPrintable(QStringLiteral("x %1").arg(x)));
            QVERIFY2(colourAt(img, x, lineY + 1) == White, qPrintable(QStringLiteral("x %1").arg(x)));
        }
        QCOMPARE(colourAt(img, 7, lineY), White);
        QCOMPARE(colourAt(img, 259, lineY), White);

        if (markX < 0) {
            QCOMPARE(countColour(img, Red, img.rect()), 0);
        } else {
            // An 8-pixel circle from markX - 4 to markX + 3, red outline,
            // white inside over the curve.
            QCOMPARE(colourAt(img, markX, lineY), White);
            QCOMPARE(colourAt(img, markX - 1, lineY), White);
            QCOMPARE(colourAt(img, markX + 2, lineY), White);
            QCOMPARE(colourAt(img, markX - 4, lineY), Red);
            QCOMPARE(colourAt(img, markX + 3, lineY), Red);
            QCOMPARE(colourAt(img, markX, lineY - 4), Red);
            QCOMPARE(colourAt(img, markX, lineY + 3), Red);
            QCOMPARE(colourAt(img, markX, lineY - 5), White);
            if (lineY + 4 < img.height())
                QCOMPARE(colourAt(img, markX, lineY + 4), White);
            if (markX > 8)
                QCOMPARE(colourAt(img, markX - 5, lineY), Black);
            if (markX < 258)
                QCOMPARE(colourAt(img, markX + 4, lineY), Black);
            QCOMPARE(countColour(img, Red, QRect(markX - 4, lineY - 4, 8, 8)), countColour(img, Red, img.rect()));
        }

        // The axis names in blue: the vertical one at the top left, "f" at
        // the bottom right, each on a white box.
        QVERIFY(countColour(img, Blue, QRect(2, 0, 12, 12)) > 0);
        QVERIFY(countColour(img, Blue, QRect(260, 164, 6, 12)) > 0);
        QCOMPARE(countColour(img, Blue, QRect(20, 20, 200, 130)), 0);
    }

    void axisNameFollowsTheSwitches_data()
    {
        // clang-format off
        QTest::addColumn<bool>("r");
        QTest::addColumn<bool>("c");
        QTest::addColumn<bool>("l");
        QTest::addColumn<QString>("axis");
        QTest::newRow("R") << true << false << false << "R";
        QTest::newRow("C") << false << true << false << "Rb";
        QTest::newRow("L") << false << false << true << "Rb";
        QTest::newRow("CL") << false << true << true << "Rs";
        // clang-format on
    }

    void axisNameFollowsTheSwitches()
    {
        QFETCH(bool, r);
        QFETCH(bool, c);
        QFETCH(bool, l);
        QFETCH(QString, axis);
        setSwitches(r, c, l);
        QVERIFY2(form->Label1->text().contains(QStringLiteral(" MHz, ") + axis + QStringLiteral(" = ")),
                 qPrintable(form->Label1->text()));
        // The name is drawn: wider names cover more blue pixels than "R".
        QVERIFY(countColour(picture(), Blue, QRect(0, 0, 20, 12)) > 0);
    }

    void unitAndShiftInTheRangeLine_data()
    {
        // clang-format off
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("range");
        QTest::newRow("Hz") << 0 << 0 << "f = 1 - 1000 Hz, ";
        QTest::newRow("KHz, shift 10") << 1 << 10 << "f = 41 - 1040 KHz, ";
        QTest::newRow("MHz, shift 10") << 2 << 10 << "f = 41 - 1040 MHz, ";
        QTest::newRow("GHz") << 3 << 0 << "f = 1 - 1000 GHz, ";
        // clang-format on
    }

    void unitAndShiftInTheRangeLine()
    {
        QFETCH(int, unit);
        QFETCH(int, offset);
        QFETCH(QString, range);
        form->ComboBox1->setCurrentIndex(unit);
        form->RecalcRCL(false);
        waitForDrawing();
        // The shift as a drag leaves it; the timer draws with it.
        form->GraphOffset = offset;
        form->Timer1->SetEnabled(true);
        waitForDrawing();
        QVERIFY2(form->Label1->text().startsWith(range), qPrintable(form->Label1->text()));
    }

    void burstOfSliderMovesDrawsOnce()
    {
        // Fifty moves of the frequency slider, each a recalculation that
        // asks for a redraw: nothing is drawn during the burst, once after it.
        PaintCounter paints(form->Image1);
        form->zdxScrollBar3->setFocus();
        for (int i = 0; i < 50; ++i)
            QTest::keyClick(form->zdxScrollBar3, i % 2 ? Qt::Key_Left : Qt::Key_Right);
        QCOMPARE(form->zdxScrollBar3->Position(), 19);
        QVERIFY(form->Timer1->Enabled());
        QCOMPARE(paints.count, 0);
        waitForDrawing();
        QTest::qWait(50);
        QCOMPARE(paints.count, 1);
    }

    void timerEventDrawsFromTheStoredCircuit()
    {
        // The drawing uses the values of the last recalculation, not the
        // fields: a changed field without recalculation changes nothing.
        const QString before = form->Label1->text();
        form->Edit1->SetText(QStringLiteral("99"));
        form->Timer1->SetEnabled(true);
        waitForDrawing();
        QCOMPARE(form->Label1->text(), before);
        QVERIFY(!form->Timer1->Enabled());
    }

    void samplingFailureKeepsThePicture_data()
    {
        // clang-format off
        QTest::addColumn<QString>("resistance");
        QTest::addColumn<int>("offset");
        // R squared leaves the double range; the recalculation itself fails
        // first, the next shift of the graph draws with the stored value.
        QTest::newRow("huge resistance") << "1e200" << 1;
        // 4 * shift + i overflows.
        QTest::newRow("shift overflows") << "10" << 600000000;
        // clang-format on
    }

    void samplingFailureKeepsThePicture()
    {
        QFETCH(QString, resistance);
        QFETCH(int, offset);
        const QImage before = picture().copy();
        const QString label = form->Label1->text();
        PaintCounter paints(form->Image1);

        form->Edit1->SetText(resistance);
        form->RecalcRCL(true);
        form->GraphOffset = offset;
        form->Timer1->SetEnabled(true);
        waitForDrawing();

        QCOMPARE(form->windowTitle(), QStringLiteral(" Fehler Grafik Berechnung"));
        QCOMPARE(form->Label1->text(), label);
        QVERIFY(picture() == before);
        QCOMPARE(paints.count, 0);
        QVERIFY(boxes->boxes.isEmpty());

        // The next recalculation puts the product name back.
        form->Edit1->SetText(QStringLiteral("10"));
        form->RecalcRCL(false);
        QCOMPARE(form->windowTitle(), QStringLiteral("Kalvaro"));
    }

    void failureCaughtInsideTheImpedance()
    {
        // Parallel R and C with R = 0 (the checks refuse it as input; the
        // drawing gets it only from stored values): 1/R^2 fails inside the
        // impedance, every sample is 0 and the drawing completes.
        form->DrawGraph(0, 1e-11, 8e-8);
        QCOMPARE(form->windowTitle(), QStringLiteral(" RCL : Fehler Berechnung"));
        QCOMPARE(colourAt(picture(), 100, 172), Black);
        QCOMPARE(form->Label1->text(), QStringLiteral("f = 1 - 1000 MHz, Rs = 0 Ohm - 0 Ohm"));
    }

    void workingFrequencyNotANumber()
    {
        // R alone does not check F, so the field can hold text; the drawing
        // reads it for the mark and the general handler reports it.
        setSwitches(true, false, false);
        PaintCounter paints(form->Image1);
        form->Edit3->SetText(QStringLiteral("abc"));
        form->GraphOffset = 1;
        form->Timer1->SetEnabled(true);
        waitForDrawing();

        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("'abc' ist kein gültiger Fließkommawert.")});
        // The new picture is in the bitmap, without a mark, not yet repainted.
        QCOMPARE(form->Label1->text(), QStringLiteral("f = 5 - 1004 MHz, R = 10 KOhm - 10 KOhm"));
        QCOMPARE(colourAt(picture(), 100, 12), Black);
        QCOMPARE(countColour(picture(), Red, picture().rect()), 0);
        QCOMPARE(paints.count, 0);
    }

    void workingFrequencyTooLargeForAColumn()
    {
        // The mark's rounding does not fit 32 bits: a failure for the general handler.
        setSwitches(true, false, false);
        form->Edit3->SetText(QStringLiteral("1e12"));
        form->RecalcRCL(true);
        waitForDrawing();
        QCOMPARE(boxes->boxes.size(), 1);
        QCOMPARE(countColour(picture(), Red, picture().rect()), 0);
    }
};

QTEST_MAIN(TestGraphWindow)
#include "tst_graphwindow.moc"
