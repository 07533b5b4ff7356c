// The general error handler: the full-stop rule, one box per failed event,
// and failures of nested handlers ending the outer handler of a cascade.

#include "testsupport.h"

#include "controls/zdxScrollBar.h"
#include "core/platform/errors.h"
#include "platform/errorhandler.h"

// Checks how an exception that leaves an event handler turns into a message box. Table rows cover
// the closing full stop, while throwing lambdas run through kal::handleEvent with a local
// MessageBoxCatcher recording what is shown. The slider supplies the nested step: its setters call
// OnChange before they return, so an exception thrown there passes back through the setter into
// the outer handler.
class TestErrorHandler : public QObject
{
    Q_OBJECT

private slots:
    void fullStop_data()
    {
        // clang-format off
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // The ending decides, not the quotes at the front: this text ends in a letter and gains a
        // stop, while 'x' ends in an apostrophe and gains none.
        QTest::newRow("letter gets a stop") << "'' ist kein gültiger Fließkommawert" << "'' ist kein gültiger Fließkommawert.";
        QTest::newRow("exclamation keeps") << "zu klein !" << "zu klein !";
        QTest::newRow("stop keeps") << "Fehler." << "Fehler.";
        QTest::newRow("blank keeps") << "Fehler " << "Fehler ";
        QTest::newRow("apostrophe keeps") << "'x'" << "'x'";
        QTest::newRow("slash gets one") << "a/" << "a/.";
        QTest::newRow("digit gets one") << "Fehler 1" << "Fehler 1.";
        QTest::newRow("empty stays empty") << "" << "";
        // clang-format on
    }
    void fullStop()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(kal::withFullStop(message), shown);
    }

    void outermostFailureShowsOneBox()
    {
        MessageBoxCatcher boxes;
        QWidget owner;
        bool after = false;
        kal::handleEvent(&owner, [&] {
            throw kal::EZeroDivide();
            after = true;
        });
        QVERIFY(!after);
        // Comparing the whole list also proves that exactly one box appeared.
        QCOMPARE(boxes.texts(), QStringList{"Gleitkommadivision durch Null."});
        QCOMPARE(boxes.boxes.front().title, QStringLiteral("Kalvaro"));
        QCOMPARE(boxes.boxes.front().icon, QMessageBox::Critical);
    }

    // A handler that sets a slider's Min, whose change handler fails: the
    // failure ends the outer handler too, and one box reports it.
    void nestedFailureEndsTheCascade()
    {
        MessageBoxCatcher boxes;
        QWidget owner;
        auto *slider = new TzdxScrollBar(&owner);
        slider->setRange(0, 10);
        // Position 0 lies below the later minimum of 3, so SetMin(3) has to move the slider and
        // thereby fires OnChange.
        slider->setValue(0);
        int changes = 0;
        slider->OnChange = [&] {
            ++changes;
            throw kal::EConvertError(QStringLiteral("'x' ist kein gültiger Fließkommawert"));
        };
        bool outerWentOn = false;
        kal::handleEvent(&owner, [&] {
            slider->SetMin(3);
            outerWentOn = true;
        });
        QCOMPARE(changes, 1);
        // The move to 3 stands although OnChange threw; the failure does not roll it back.
        QCOMPARE(slider->Position(), 3);
        QVERIFY(!outerWentOn);
        QCOMPARE(boxes.texts(), QStringList{"'x' ist kein gültiger Fließkommawert."});
    }

    void positionSetterSemantics()
    {
        TzdxScrollBar slider;
        slider.setRange(1, 109);
        slider.setValue(10);
        int changes = 0;
        // Attached after the setup, so only the calls below are counted.
        slider.OnChange = [&] { ++changes; };
        slider.SetPosition(10);
        QCOMPARE(changes, 0);
        // 500 is clamped to the maximum of 109, which counts as one change from 10.
        slider.SetPosition(500);
        QCOMPARE(slider.Position(), 109);
        QCOMPARE(changes, 1);
        slider.SetMin(0); // lowering the minimum moves nothing
        QCOMPARE(changes, 1);
        // The position, 109, exceeds the new maximum, so it is pulled down to 50 and OnChange
        // fires a second time.
        slider.SetMax(50);
        QCOMPARE(slider.Position(), 50);
        QCOMPARE(changes, 2);
        // Limits that would cross are refused: -1 is below Min 0, and 51 is above Max 50. Both old
        // limits must survive the exception.
        QVERIFY_THROWS_EXCEPTION(kal::EInvalidOperation, slider.SetMax(-1));
        QVERIFY_THROWS_EXCEPTION(kal::EInvalidOperation, slider.SetMin(51));
        QCOMPARE(slider.Min(), 0);
        QCOMPARE(slider.Max(), 50);
    }
};

// Widgets need the QApplication this macro creates.
QTEST_MAIN(TestErrorHandler)
#include "tst_errorhandler.moc"
