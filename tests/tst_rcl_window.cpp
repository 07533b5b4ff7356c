// The R/C/L section of the real main window, driven as a user drives it.

#include "testsupport.h"

#include "controls/edit.h"
#include "controls/zdxScrollBar.h"
#include "platform/image.h"
#include "platform/timer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

class TestRclWindow : public WindowTest
{
    Q_OBJECT

    // A user's choice in a drop-down list: focus it and step with the arrow keys.
    static void choose(QComboBox *combo, int index)
    {
        combo->setFocus();
        while (combo->currentIndex() < index)
            QTest::keyClick(combo, Qt::Key_Down);
        while (combo->currentIndex() > index)
            QTest::keyClick(combo, Qt::Key_Up);
    }
    static void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2)); }
    static void stepSlider(TzdxScrollBar *s, int steps)
    {
        s->setFocus();
        for (int i = 0; i < std::abs(steps); ++i)
            QTest::keyClick(s, steps > 0 ? Qt::Key_Right : Qt::Key_Left);
    }

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void defaultStart()
    {
        QVERIFY(boxes->boxes.isEmpty());
        QCOMPARE(form->windowTitle(), QStringLiteral("Kalvaro"));
        QCOMPARE(form->Edit1->text(), QStringLiteral("10"));
        QCOMPARE(form->Edit2->text(), QStringLiteral("10"));
        QCOMPARE(form->Edit3->text(), QStringLiteral("100"));
        QCOMPARE(form->Edit5->text(), QStringLiteral("80"));
        QCOMPARE(form->ComboBox2->currentText(), QStringLiteral("[KOhm]"));
        QCOMPARE(form->ComboBox1->currentText(), QStringLiteral("[ MHz ]"));
        QCOMPARE(form->GroupBox1->title(), QStringLiteral("RC : Scheinwiderstand Rs"));
        QCOMPARE(form->Edit4->text(), QStringLiteral("159,13"));
        QCOMPARE(form->Label5->text(), QStringLiteral("[ Ohm ]"));
        QCOMPARE(form->Label4->text(), QStringLiteral("Rs"));
        QVERIFY(!form->SpeedButton1->isEnabled());
        QVERIFY(!form->Label7->isEnabled());
        QVERIFY(!form->Edit6->isEnabled());
        QCOMPARE(form->Edit6->text(), QStringLiteral("0"));
        QVERIFY(form->RadioButton1->isEnabled());
        QVERIFY(form->Timer1->Enabled() || form->Timer1->startCount() > 0);
        QCOMPARE(form->size(), QSize(574, 505));
        QCOMPARE(form->minimumSize(), form->maximumSize());
    }

    void switchingLOnShowsResonance()
    {
        click(form->CheckBox3);
        QCOMPARE(form->GroupBox1->title(), QStringLiteral("RCL : Scheinwiderstand Rs"));
        QCOMPARE(form->Edit4->text(), QStringLiteral("73,467"));
        QCOMPARE(form->Label5->text(), QStringLiteral("[ Ohm ]"));
        QCOMPARE(form->Edit6->text(), QStringLiteral("177,94"));
        QCOMPARE(form->Label7->text(), QStringLiteral("[ MHz ]"));
        QVERIFY(form->SpeedButton1->isEnabled());
        QVERIFY(form->Edit6->isEnabled());

        click(form->RadioButton2);
        QCOMPARE(form->Edit4->text(), QStringLiteral("10,001"));
        QCOMPARE(form->Label5->text(), QStringLiteral("[ KOhm ]"));
        QCOMPARE(form->zdxScrollBar1->Min(), 0);

        choose(form->ComboBox1, 3); // GHz
        QCOMPARE(form->Label7->text(), QStringLiteral("[ MHz ]"));
        QVERIFY(!form->SpeedButton1->isEnabled());
        QVERIFY(form->Edit6->isEnabled());
        QVERIFY(boxes->boxes.isEmpty());
    }

    void componentCaptions_data()
    {
        // clang-format off
        QTest::addColumn<bool>("r");
        QTest::addColumn<bool>("c");
        QTest::addColumn<bool>("l");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("axis");
        QTest::addColumn<bool>("connection");
        QTest::newRow("none") << false << false << false << "RCL : Scheinwiderstand Rs" << "Rs" << false;
        QTest::newRow("R") << true << false << false << "R : Widerstand R" << "R" << false;
        QTest::newRow("C") << false << true << false << "C : Blindwiderstand Rb" << "Rb" << false;
        QTest::newRow("L") << false << false << true << "L : Blindwiderstand Rb" << "Rb" << false;
        QTest::newRow("RC") << true << true << false << "RC : Scheinwiderstand Rs" << "Rs" << true;
        QTest::newRow("RL") << true << false << true << "RL : Scheinwiderstand Rs" << "Rs" << true;
        QTest::newRow("CL") << false << true << true << "CL : Scheinwiderstand Rs" << "Rs" << true;
        QTest::newRow("RCL") << true << true << true << "RCL : Scheinwiderstand Rs" << "Rs" << true;
        // clang-format on
    }
    void componentCaptions()
    {
        QFETCH(bool, r);
        QFETCH(bool, c);
        QFETCH(bool, l);
        QFETCH(QString, title);
        QFETCH(QString, axis);
        QFETCH(bool, connection);
        const std::pair<QCheckBox *, bool> want[] = {{form->CheckBox1, r}, {form->CheckBox2, c}, {form->CheckBox3, l}};
        for (auto [box, on] : want)
            if (box->isChecked() != on)
                click(box);
        QCOMPARE(form->GroupBox1->title(), title);
        QCOMPARE(form->Label4->text(), axis);
        QCOMPARE(form->RadioButton1->isEnabled(), connection);
        QCOMPARE(form->RadioButton2->isEnabled(), connection);
        // A switched-off component keeps its row usable.
        QVERIFY(form->Edit1->isEnabled() && form->zdxScrollBar2->isEnabled() && form->ComboBox5->isEnabled());
        QVERIFY(boxes->boxes.isEmpty());
        if (!r && !c && !l)
            QCOMPARE(form->Edit4->text(), QStringLiteral("0"));
    }

    void inputChecksShowTheirMessage_data()
    {
        // clang-format off
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("series");
        QTest::addColumn<bool>("lOn");
        QTest::addColumn<QString>("message");
        QTest::newRow("parallel R 0") << "Edit1" << false << false << "Bei RCL-Parallelschaltung darf R nicht Null sein !";
        QTest::newRow("parallel C 0") << "Edit2" << false << false << "C darf nicht Null sein !";
        QTest::newRow("parallel F 0") << "Edit3" << false << false << "F darf nicht Null sein !";
        QTest::newRow("parallel L 0") << "Edit5" << false << true << "Bei RCL-Parallelschaltung darf L nicht Null sein !";
        QTest::newRow("series C 0") << "Edit2" << true << false << "C darf nicht Null sein !";
        QTest::newRow("series F 0") << "Edit3" << true << false << "Bei RCL-Reihenschaltung darf F nicht Null sein !";
        // clang-format on
    }
    void inputChecksShowTheirMessage()
    {
        QFETCH(QString, field);
        QFETCH(bool, series);
        QFETCH(bool, lOn);
        QFETCH(QString, message);
        if (lOn)
            click(form->CheckBox3);
        if (series)
            click(form->RadioButton2);
        const QString before = form->Edit4->text();
        form->GraphOffset = 7;
        boxes->clear();

        form->findChild<TEdit *>(field)->setText(QStringLiteral("0"));
        choose(form->ComboBox2, 0); // a unit change recalculates

        QCOMPARE(boxes->texts(), QStringList{message});
        const BoxRecord box = boxes->boxes.front();
        QCOMPARE(box.title, QStringLiteral("Kalvaro"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QVERIFY(box.modal);
        QCOMPARE(form->Edit4->text(), before);
        QVERIFY(!form->Timer1->Enabled());
        QCOMPARE(form->GraphOffset, 0);
        QCOMPARE(form->windowTitle(), QStringLiteral("Kalvaro"));
    }

    // A switched-off component's zero field no longer turns R||C or R||L
    // into plain R (formerly "10" KOhm here); the graph uses the same values.
    void parallelIgnoresSwitchedOffField_data()
    {
        // clang-format off
        QTest::addColumn<bool>("rl");          // R||L instead of the start-up R||C
        QTest::addColumn<QString>("zeroField"); // the switched-off component's field
        QTest::addColumn<QString>("zero");      // typed into it
        QTest::addColumn<QString>("formerly");
        QTest::addColumn<QString>("value");
        // 10 KOhm || 10 pF at 100 MHz: XC = 159,155 Ohm, 1/sqrt(1e-8 + 1/XC^2) = 159,135.
        QTest::newRow("R||C, L field 0") << false << "Edit5" << "0" << "10" << "159,13";
        QTest::newRow("R||C, L field 0,0") << false << "Edit5" << "0,0" << "10" << "159,13";
        // 10 KOhm || 80 nH at 100 MHz: XL = 50,2655 Ohm, 1/sqrt(1e-8 + 1/XL^2) = 50,2648.
        QTest::newRow("R||L, C field 0") << true << "Edit2" << "0" << "10" << "50,265";
        // clang-format on
    }
    void parallelIgnoresSwitchedOffField()
    {
        QFETCH(bool, rl);
        QFETCH(QString, zeroField);
        QFETCH(QString, zero);
        QFETCH(QString, formerly);
        QFETCH(QString, value);
        if (rl) {
            click(form->CheckBox2);
            click(form->CheckBox3);
        }
        waitForDrawing();
        const QString valueBefore = form->Edit4->text();
        const QString rangeBefore = form->Label1->text();
        const QImage graphBefore = form->Image1->picture();
        QCOMPARE(valueBefore, value);

        TEdit *field = form->findChild<TEdit *>(zeroField);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, zero);
        QCOMPARE(field->text(), zero);
        QTest::keyClick(field, Qt::Key_Return);
        waitForDrawing();
        QVERIFY(boxes->boxes.isEmpty());
        QCOMPARE(form->Label5->text(), QStringLiteral("[ Ohm ]"));
        QVERIFY(form->Edit4->text() != formerly);
        QCOMPARE(form->Edit4->text(), value);
        QCOMPARE(form->Label1->text(), rangeBefore);
        QCOMPARE(form->Image1->picture(), graphBefore);
        QCOMPARE(form->windowTitle(), QStringLiteral("Kalvaro"));
    }

    void notANumberReachesTheGeneralHandler_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::newRow("letters") << "abc";
        QTest::newRow("empty") << "";
        QTest::newRow("minus inside") << "1-2";
        // clang-format on
    }
    void notANumberReachesTheGeneralHandler()
    {
        QFETCH(QString, text);
        const QString before = form->Edit4->text();
        form->Edit2->setText(text);
        click(form->CheckBox3);
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("'%1' ist kein gültiger Fließkommawert.").arg(text)});
        QCOMPARE(form->Edit4->text(), before);
        QVERIFY(!form->Timer1->Enabled());
    }

    void failureInsideTheRecalculationShowsInTheCaption()
    {
        // Series C and L with L = 0: the resonance divides by zero.
        click(form->CheckBox3);
        click(form->RadioButton2);
        form->Edit5->setText(QStringLiteral("0"));
        choose(form->ComboBox5, 1);
        QVERIFY(boxes->boxes.isEmpty());
        QCOMPARE(form->windowTitle(), QStringLiteral(" Fehler Berechnung"));
        QVERIFY(!form->Timer1->Enabled());
        // An unread field that is not a number fails the same way (R is
        // not checked in series).
        form->Edit5->setText(QStringLiteral("80"));
        form->Edit1->setText(QStringLiteral("x"));
        choose(form->ComboBox5, 0);
        QVERIFY(boxes->boxes.isEmpty());
        QCOMPARE(form->windowTitle(), QStringLiteral(" Fehler Berechnung"));
        // The next good recalculation puts the product name back.
        form->Edit1->setText(QStringLiteral("10"));
        choose(form->ComboBox5, 1);
        QCOMPARE(form->windowTitle(), QStringLiteral("Kalvaro"));
    }

    void seriesToParallelCascade()
    {
        click(form->RadioButton2);
        QCOMPARE(form->zdxScrollBar1->Min(), 0);
        form->zdxScrollBar1->SetPosition(0);
        QCOMPARE(form->Edit1->text(), QStringLiteral("0"));
        const int starts = form->Timer1->startCount();
        click(form->RadioButton1);
        QCOMPARE(form->zdxScrollBar1->Position(), 1);
        QCOMPARE(form->Edit1->text(), QStringLiteral("1"));
        // Once from the slider, once from the connection change.
        QCOMPARE(form->Timer1->startCount(), starts + 2);
        QCOMPARE(form->focusWidget(), form->Edit4);
        QVERIFY(boxes->boxes.isEmpty());
    }

    void failureInACascadeEndsTheOuterHandlerWithOneBox()
    {
        click(form->RadioButton2);
        form->zdxScrollBar1->SetPosition(0);
        form->Edit2->setText(QStringLiteral("abc"));
        boxes->clear();
        const int starts = form->Timer1->startCount();
        click(form->RadioButton1);
        QCOMPARE(boxes->texts(), QStringList{"'abc' ist kein gültiger Fließkommawert."});
        QCOMPARE(form->zdxScrollBar1->Position(), 1);
        // The connection handler ended with the slider's failure: no focus
        // change to the result, no second recalculation.
        QVERIFY(form->focusWidget() != form->Edit4);
        QCOMPARE(form->Timer1->startCount(), starts);
    }

    void unitChangeFocusesTheResult()
    {
        form->Edit1->setFocus();
        choose(form->ComboBox3, 1);
        QCOMPARE(form->focusWidget(), form->Edit4);
        // 10 nF at 100 MHz: 0,159 Ohm beside 10 KOhm.
        QCOMPARE(form->Edit4->text(), QStringLiteral("0,1592"));
    }

    void sliders_data()
    {
        // clang-format off
        QTest::addColumn<QString>("slider");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("keepsShift");
        QTest::newRow("F 19 to 20") << "zdxScrollBar3" << "Edit3" << 19 << 1 << "110" << true;
        QTest::newRow("R 11 to 10") << "zdxScrollBar1" << "Edit1" << 11 << -1 << "10" << false;
        QTest::newRow("R 10 to 9") << "zdxScrollBar1" << "Edit1" << 10 << -1 << "9" << false;
        QTest::newRow("C to the end") << "zdxScrollBar2" << "Edit2" << 108 << 5 << "1000" << false;
        QTest::newRow("L 17 to 18") << "zdxScrollBar4" << "Edit5" << 17 << 1 << "90" << false;
        // clang-format on
    }
    void sliders()
    {
        QFETCH(QString, slider);
        QFETCH(QString, field);
        QFETCH(int, from);
        QFETCH(int, steps);
        QFETCH(QString, text);
        QFETCH(bool, keepsShift);
        auto *s = form->findChild<TzdxScrollBar *>(slider);
        s->SetPosition(from);
        form->GraphOffset = 5;
        form->GraphOffsetBase = 5;
        stepSlider(s, steps);
        QCOMPARE(form->findChild<TEdit *>(field)->text(), text);
        QCOMPARE(form->GraphOffset, keepsShift ? 5 : 0);
        QCOMPARE(form->GraphOffsetBase, keepsShift ? 5 : 0);
        QVERIFY(form->Timer1->Enabled());
    }

    void typedValueStaysUntilTheSliderMoves()
    {
        form->Edit2->setText(QStringLiteral("12,5"));
        choose(form->ComboBox3, 1);
        QCOMPARE(form->zdxScrollBar2->Position(), 10);
        QCOMPARE(form->Edit2->text(), QStringLiteral("12,5"));
        stepSlider(form->zdxScrollBar2, 1);
        QCOMPARE(form->Edit2->text(), QStringLiteral("20"));
    }

    void timerFoldsABurstIntoOneExpiry()
    {
        QTRY_VERIFY(!form->Timer1->Enabled());
        const int starts = form->Timer1->startCount();
        form->Timer1->SetEnabled(true);
        form->Timer1->SetEnabled(true);
        form->Timer1->SetEnabled(true);
        QCOMPARE(form->Timer1->startCount(), starts + 1);
    }

    void beendenClosesTheWindow()
    {
        click(form->Button1);
        QVERIFY(!form->isVisible());
    }
};

QTEST_MAIN(TestRclWindow)
#include "tst_rcl_window.moc"
