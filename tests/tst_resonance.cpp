// The "Fr" button of the real main window: the resonance becomes the working
// frequency, the frequency slider follows, the graph keeps or resets its
// shift and marks the resonance.

#include "testsupport.h"

#include "controls/edit.h"
#include "controls/zdxScrollBar.h"
#include "platform/image.h"
#include "platform/timer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

namespace {
int redCount(const QImage &img, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += (img.pixel(x, y) & 0xffffff) == 0xff0000;
    return n;
}
} // namespace

class TestResonance : public WindowTest
{
    Q_OBJECT

    // A circuit as the user would enter it, then one recalculation.
    void setCircuit(bool r, bool parallel, int fUnit, const QString &c, int cUnit, const QString &l, int lUnit)
    {
        form->CheckBox1->setChecked(r);
        form->CheckBox2->setChecked(true);
        form->CheckBox3->setChecked(true);
        (parallel ? form->RadioButton1 : form->RadioButton2)->setChecked(true);
        form->ComboBox1->setCurrentIndex(fUnit);
        form->ComboBox3->setCurrentIndex(cUnit);
        form->ComboBox5->setCurrentIndex(lUnit);
        form->Edit2->SetText(c);
        form->Edit5->SetText(l);
        QVERIFY(form->RecalcRCL(false));
        waitForDrawing();
        QCOMPARE(form->windowTitle(), QStringLiteral("Kalvaro"));
        QVERIFY(form->SpeedButton1->isEnabled());
    }
    void shiftBy(int columns)
    {
        form->GraphOffset = columns;
        form->GraphOffsetBase = columns;
    }
    void clickFr()
    {
        QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
        waitForDrawing();
    }

private slots:
    void init()
    {
        openWindow();
        waitForDrawing();
    }
    void cleanup() { closeWindow(); }

    void markAtTheResonance_data()
    {
        // clang-format off
        QTest::addColumn<QString>("inductance"); // microH, with C = 1 nF, unit KHz
        QTest::addColumn<int>("shift");
        QTest::addColumn<QString>("resonance"); // Edit6
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("shiftAfter");
        QTest::addColumn<int>("column");

        // 200 KHz with shift 10: Kr = 50 lies in the window, the shift stays.
        QTest::newRow("shift kept") << "633,2573977646111" << 10 << "200" << 29 << 10 << 40;
        // 300 KHz with shift 100: Kr = 75 is left of the window, back to 0.
        QTest::newRow("shift reset") << "281,4477323398272" << 100 << "300" << 39 << 0 << 75;
        // Without a shift, the mark sits at column 50.
        QTest::newRow("no shift") << "633,2573977646111" << 0 << "200" << 29 << 0 << 50;
        // clang-format on
    }

    void markAtTheResonance()
    {
        QFETCH(QString, inductance);
        QFETCH(int, shift);
        QFETCH(QString, resonance);
        QFETCH(int, slider);
        QFETCH(int, shiftAfter);
        QFETCH(int, column);

        setCircuit(false, true, 1, QStringLiteral("1"), 1, inductance, 1);
        QCOMPARE(form->Edit6->text(), resonance);
        QCOMPARE(form->Label7->text(), QStringLiteral("[ KHz ]"));
        shiftBy(shift);

        clickFr();
        QVERIFY(boxes->boxes.isEmpty());
        QCOMPARE(form->zdxScrollBar3->Position(), slider);
        QCOMPARE(form->Edit3->text(), resonance);
        QCOMPARE(form->GraphOffset, shiftAfter);
        QCOMPARE(form->GraphOffsetBase, shiftAfter);
        // C parallel to L without R: infinite at resonance.
        QCOMPARE(form->Edit4->text(), QStringLiteral("      oo"));

        // The resonance column holds the largest value: the circle sits on
        // the top of the curve, centred at x = column + 8.
        const QImage &img = form->Image1->picture();
        const int cx = column + 8;
        QCOMPARE(img.pixel(cx, 12) & 0xffffff, 0xffffffu);
        QCOMPARE(img.pixel(cx - 4, 12) & 0xffffff, 0xff0000u);
        QCOMPARE(img.pixel(cx + 3, 12) & 0xffffff, 0xff0000u);
        QCOMPARE(redCount(img, QRect(cx - 4, 8, 8, 8)), redCount(img, img.rect()));
    }

    void resultFieldKeepsTheValue_data()
    {
        // clang-format off
        QTest::addColumn<bool>("r");
        QTest::addColumn<bool>("parallel");
        QTest::newRow("series") << false << false;
        QTest::newRow("R switched on") << true << true;
        // clang-format on
    }

    void resultFieldKeepsTheValue()
    {
        QFETCH(bool, r);
        QFETCH(bool, parallel);
        setCircuit(r, parallel, 1, QStringLiteral("1"), 1, QStringLiteral("633,2573977646111"), 1);
        clickFr();
        QCOMPARE(form->Edit3->text(), QStringLiteral("200"));
        QVERIFY(form->Edit4->text() != QStringLiteral("      oo"));
        QVERIFY(!form->Edit4->text().trimmed().isEmpty());
    }

    void sliderFollowsTheNumber_data()
    {
        // clang-format off
        QTest::addColumn<QString>("inductance"); // milliH, with C = 1000 microF, unit Hz
        QTest::addColumn<QString>("resonance");
        QTest::addColumn<int>("slider");
        QTest::newRow("5 Hz") << "1013,2118364233778" << "5" << 5;
        // The knob stands at 50; the field gets the exact text afterwards.
        QTest::newRow("55 Hz") << "8,373651540689073" << "55" << 14;
        QTest::newRow("177,94 Hz, rounded to 178") << "0,8000187838" << "177,94" << 26;
        // clang-format on
    }

    void sliderFollowsTheNumber()
    {
        QFETCH(QString, inductance);
        QFETCH(QString, resonance);
        QFETCH(int, slider);
        setCircuit(true, true, 0, QStringLiteral("1000"), 2, inductance, 2);
        QCOMPARE(form->Edit6->text(), resonance);
        clickFr();
        QCOMPARE(form->zdxScrollBar3->Position(), slider);
        QCOMPARE(form->Edit3->text(), resonance);
    }

    // Just below 1000 units the resonance display has already moved to the
    // next unit ("0,9995" [ KHz ] for 999,5 Hz). "Fr" reads the resonance in
    // the frequency list's unit; copying the display's text made the working
    // frequency 1000 times too small and put the mark at column 0.
    void resonanceAtTheTopOfAUnit_data()
    {
        // clang-format off
        QTest::addColumn<int>("fUnit");
        QTest::addColumn<QString>("c");
        QTest::addColumn<int>("cUnit");
        QTest::addColumn<QString>("l");
        QTest::addColumn<int>("lUnit");
        QTest::addColumn<QString>("shown");     // Edit6
        QTest::addColumn<QString>("shownUnit"); // Label7
        QTest::addColumn<QString>("frequency"); // Edit3 afterwards (formerly the shown text)
        QTest::addColumn<int>("slider");        // formerly 1
        // L = 1 / ((2 pi f)^2 C) for the resonance f.
        QTest::newRow("999,5 Hz") << 0 << "1000" << 2 << "0,02535564521689" << 2 << "0,9995" << "[ KHz ]" << "999,5" << 109;
        QTest::newRow("999,3 Hz") << 0 << "1000" << 2 << "0,0253657955951779" << 2 << "0,9993" << "[ KHz ]" << "999,3" << 108;
        QTest::newRow("999,9996 KHz") << 1 << "1" << 1 << "25330,3161748333" << 0 << "1" << "[ MHz ]" << "1000" << 109;
        QTest::newRow("999,9999996 MHz") << 2 << "1" << 0 << "25,3302959308487" << 0 << "1" << "[ GHz ]" << "1000" << 109;
        // clang-format on
    }
    void resonanceAtTheTopOfAUnit()
    {
        QFETCH(int, fUnit);
        QFETCH(QString, c);
        QFETCH(int, cUnit);
        QFETCH(QString, l);
        QFETCH(int, lUnit);
        QFETCH(QString, shown);
        QFETCH(QString, shownUnit);
        QFETCH(QString, frequency);
        QFETCH(int, slider);

        setCircuit(false, true, fUnit, c, cUnit, l, lUnit);
        QCOMPARE(form->Edit6->text(), shown);
        QCOMPARE(form->Label7->text(), shownUnit);
        clickFr();
        QVERIFY(boxes->boxes.isEmpty());
        QVERIFY(form->Edit3->text() != shown);
        QCOMPARE(form->Edit3->text(), frequency);
        QCOMPARE(form->zdxScrollBar3->Position(), slider);
        QCOMPARE(form->GraphOffset, 0);
        QCOMPARE(form->Edit4->text(), QStringLiteral("      oo"));
        // The resonance lies at 249,8 to 250 pixel-column steps: the mark is
        // drawn around the last column (x = 258), nowhere else.
        const QImage &img = form->Image1->picture();
        const int inMark = redCount(img, QRect(258 - 4, 0, 8, img.height()));
        QVERIFY(inMark > 0);
        QCOMPARE(redCount(img, img.rect()), inMark);
    }

    void resonanceTextNotANumber()
    {
        // Edit6 is only ever written with a number; were it not, the failure
        // goes to the general handler before anything moves.
        const int before = form->zdxScrollBar3->Position();
        form->Edit6->SetText(QStringLiteral("x"));
        form->runHandler([this] { form->SpeedButton1Click(); });
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("'x' ist kein gültiger Fließkommawert.")});
        QCOMPARE(form->zdxScrollBar3->Position(), before);
        QCOMPARE(form->Edit3->text(), QStringLiteral("100"));
    }
};

QTEST_MAIN(TestResonance)
#include "tst_resonance.moc"
