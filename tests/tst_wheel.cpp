// The mouse wheel: the slider's own rule (one position per notch of exactly
// 120, OnWheel afterwards) and the window's routing, which sends the wheel to
// the focused slider or, with the cursor over the graph, to the graph.

#include "testsupport.h"

#include "controls/edit.h"
#include "controls/zdxScrollBar.h"
#include "core/platform/errors.h"
#include "platform/image.h"
#include "platform/timer.h"

#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QWheelEvent>

using Strings = QStringList;

class TestWheel : public WindowTest
{
    Q_OBJECT

    QWidget *child(const QString &name) const
    {
        if (name.isEmpty())
            return nullptr;
        auto *w = form->findChild<QWidget *>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    // A wheel event as the window system delivers it: to the control under
    // the cursor, which sits at `pos` of `target`.
    static void wheel(QWidget *target, QPoint pos, QPoint angle)
    {
        const QPoint global = target->mapToGlobal(pos);
        QCursor::setPos(global);
        QWheelEvent e(QPointF(pos), QPointF(global), QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
        QApplication::sendEvent(target, &e);
    }
    QList<TzdxScrollBar *> sliders() const
    {
        return {form->zdxScrollBar1, form->zdxScrollBar2, form->zdxScrollBar3, form->zdxScrollBar4, form->zdxScrollBar5,
                form->zdxScrollBar6, form->zdxScrollBar7, form->zdxScrollBar8, form->zdxScrollBar9};
    }
    static void wheel(QWidget *target, QPoint pos, int delta) { wheel(target, pos, QPoint(0, delta)); }

private slots:
    void init()
    {
        openWindow();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        waitForDrawing();
    }
    void cleanup() { closeWindow(); }

    // --- The slider on its own ----------------------------------------------

    void sliderRule_data()
    {
        // clang-format off
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("smallChange");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("after");

        QTest::newRow("away from the user") << 1 << 109 << 10 << 1 << 120 << 9;
        QTest::newRow("towards the user") << 1 << 109 << 10 << 1 << -120 << 11;
        QTest::newRow("at Min") << 1 << 1000 << 1 << 1 << 120 << 1;
        QTest::newRow("at Max") << 1 << 50 << 50 << 1 << -120 << 50;
        QTest::newRow("away at Max") << 1 << 50 << 50 << 1 << 120 << 49;
        QTest::newRow("towards at Min") << 1 << 1000 << 1 << 1 << -120 << 2;
        QTest::newRow("SmallChange 5 still moves 1") << 1 << 155 << 10 << 5 << 120 << 9;
        QTest::newRow("two notches in one message") << 1 << 109 << 10 << 1 << 240 << 10;
        QTest::newRow("three notches back") << 1 << 109 << 10 << 1 << -360 << 10;
        QTest::newRow("high-resolution delta") << 1 << 109 << 10 << 1 << 15 << 10;
        QTest::newRow("121") << 1 << 109 << 10 << 1 << 121 << 10;
        QTest::newRow("-119") << 1 << 109 << 10 << 1 << -119 << 10;
        QTest::newRow("zero") << 1 << 109 << 10 << 1 << 0 << 10;
        // clang-format on
    }

    void sliderRule()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, position);
        QFETCH(int, smallChange);
        QFETCH(int, delta);
        QFETCH(int, after);

        TzdxScrollBar s;
        s.SetMax(max);
        s.SetMin(min);
        s.SetPosition(position);
        s.SetSmallChange(smallChange);
        QStringList log;
        s.OnChange = [&] { log << QStringLiteral("change %1").arg(s.Position()); };
        s.OnWheel = [&](QObject *sender, std::int16_t &w) {
            QCOMPARE(sender, &s);
            log << QStringLiteral("wheel %1").arg(w);
        };
        s.WMMouseWheel(std::int16_t(delta));
        QCOMPARE(s.Position(), after);
        // OnChange only on a real move, and before OnWheel, which always runs.
        QStringList expected;
        if (after != position)
            expected << QStringLiteral("change %1").arg(after);
        expected << QStringLiteral("wheel %1").arg(delta);
        QCOMPARE(log, expected);
    }

    void wheelHookCannotUndoTheMove()
    {
        TzdxScrollBar s;
        s.SetMax(109);
        s.SetMin(1);
        s.SetPosition(10);
        s.OnWheel = [](QObject *, std::int16_t &w) { w = -120; };
        s.WMMouseWheel(120);
        QCOMPARE(s.Position(), 9);
    }

    void failingChangeEndsTheWheelStep()
    {
        // The failure leaves the step for the general handler; OnWheel does
        // not run and the position already set stays.
        TzdxScrollBar s;
        s.SetMax(109);
        s.SetMin(1);
        s.SetPosition(10);
        bool wheelRan = false;
        s.OnChange = [] { throw kal::EZeroDivide(); };
        s.OnWheel = [&](QObject *, std::int16_t &) { wheelRan = true; };
        QVERIFY_THROWS_EXCEPTION(kal::EZeroDivide, s.WMMouseWheel(-120));
        QCOMPARE(s.Position(), 11);
        QVERIFY(!wheelRan);
    }

    void boundsAndPosition_data()
    {
        // clang-format off
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("changes");
        // Start: Min 1, Max 109, Position 10.
        QTest::newRow("Min above Position clamps") << "min" << 20 << 20 << 1;
        QTest::newRow("Min below Position") << "min" << 0 << 10 << 0;
        QTest::newRow("Max below Position clamps") << "max" << 5 << 5 << 1;
        QTest::newRow("Position beyond Max") << "position" << 500 << 109 << 1;
        QTest::newRow("Position below Min") << "position" << -3 << 1 << 1;
        QTest::newRow("same Position") << "position" << 10 << 10 << 0;
        // clang-format on
    }

    void boundsAndPosition()
    {
        QFETCH(QString, action);
        QFETCH(int, value);
        QFETCH(int, position);
        QFETCH(int, changes);
        TzdxScrollBar s;
        s.SetMax(109);
        s.SetMin(1);
        s.SetPosition(10);
        int n = 0;
        s.OnChange = [&] { ++n; };
        if (action == u"min")
            s.SetMin(value);
        else if (action == u"max")
            s.SetMax(value);
        else
            s.SetPosition(value);
        QCOMPARE(s.Position(), position);
        QCOMPARE(n, changes);
    }

    void maxBelowMinIsRefused()
    {
        TzdxScrollBar s;
        s.SetMax(109);
        s.SetMin(10);
        QVERIFY_THROWS_EXCEPTION(kal::Exception, s.SetMax(5));
        QCOMPARE(s.Max(), 109);
    }

    // --- Routing in the window ----------------------------------------------

    void routing_data()
    {
        // clang-format off
        QTest::addColumn<QString>("focus");  // control with the focus ("" keeps Panel1)
        QTest::addColumn<QString>("target"); // control under the cursor
        QTest::addColumn<QPoint>("pos");     // cursor position in the target
        QTest::addColumn<int>("shift");      // graph shift before
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("shiftAfter");
        QTest::addColumn<QString>("slider"); // slider that must have moved, or ""
        QTest::addColumn<int>("sliderAfter");

        const QPoint mid(100, 80);
        // Over the graph, no slider focused: one column per message.
        QTest::newRow("forward at shift 0") << "" << "Image1" << mid << 0 << 120 << 1 << "" << 0;
        QTest::newRow("backward at shift 0 ignored") << "" << "Image1" << mid << 0 << -120 << 0 << "" << 0;
        QTest::newRow("backward at shift 3") << "" << "Image1" << mid << 3 << -120 << 2 << "" << 0;
        QTest::newRow("several notches, one column") << "" << "Image1" << mid << 3 << 360 << 4 << "" << 0;
        QTest::newRow("touchpad delta forward") << "" << "Image1" << mid << 0 << 8 << 1 << "" << 0;
        QTest::newRow("touchpad delta backward") << "" << "Image1" << mid << 2 << -8 << 1 << "" << 0;
        QTest::newRow("focus on an edit field") << "Edit1" << "Image1" << mid << 0 << 120 << 1 << "" << 0;
        QTest::newRow("focus on a combo box") << "ComboBox1" << "Image1" << mid << 0 << 120 << 1 << "" << 0;
        // The edges of the graph count as over it, one further does not.
        QTest::newRow("bottom right corner") << "" << "Image1" << QPoint(265, 175) << 0 << 120 << 1 << "" << 0;
        // The end of a touchpad gesture carries no delta: it moves nothing.
        QTest::newRow("no delta at shift 3") << "" << "Image1" << mid << 3 << 0 << 3 << "" << 0;
        QTest::newRow("cursor off the graph") << "" << "Label1" << QPoint(2, 2) << 0 << 120 << 0 << "" << 0;
        // A focused slider takes the wheel; the graph stays.
        QTest::newRow("slider 4 focused, over the graph")
            << "zdxScrollBar4" << "Image1" << mid << 0 << 120 << 0 << "zdxScrollBar4" << 16;
        // The frequency slider keeps the shift when it recalculates.
        QTest::newRow("slider 3 focused, towards the user")
            << "zdxScrollBar3" << "Image1" << mid << 5 << -120 << 5 << "zdxScrollBar3" << 20;
        QTest::newRow("slider 6 focused, over another slider")
            << "zdxScrollBar6" << "zdxScrollBar1" << QPoint(40, 8) << 0 << -120 << 0 << "zdxScrollBar6" << 8;
        QTest::newRow("slider 7 focused, over a combo box")
            << "zdxScrollBar7" << "ComboBox6" << QPoint(20, 10) << 0 << 120 << 0 << "zdxScrollBar7" << 4;
        // Deltas other than one notch never move a slider, nor the graph then.
        QTest::newRow("slider focused, two notches")
            << "zdxScrollBar4" << "Image1" << mid << 0 << 240 << 0 << "zdxScrollBar4" << 17;
        QTest::newRow("slider focused, touchpad delta")
            << "zdxScrollBar3" << "Image1" << mid << 0 << -8 << 0 << "zdxScrollBar3" << 19;
        // clang-format on
    }

    void routing()
    {
        QFETCH(QString, focus);
        QFETCH(QString, target);
        QFETCH(QPoint, pos);
        QFETCH(int, shift);
        QFETCH(int, delta);
        QFETCH(int, shiftAfter);
        QFETCH(QString, slider);
        QFETCH(int, sliderAfter);

        form->GraphOffset = shift;
        form->GraphOffsetBase = shift;
        QWidget *focused = focus.isEmpty() ? static_cast<QWidget *>(form->Panel1) : child(focus);
        focused->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(focused->hasFocus());

        // Every slider and combo box as it was before.
        QMap<QString, int> before;
        for (auto *s : sliders())
            before[s->objectName()] = s->Position();
        for (auto *c : form->findChildren<QComboBox *>())
            before[c->objectName()] = c->currentIndex();
        const int starts = form->Timer1->startCount();

        wheel(child(target), pos, delta);

        QCOMPARE(form->GraphOffset, shiftAfter);
        QCOMPARE(form->GraphOffsetBase, shiftAfter);
        if (slider.isEmpty())
            QCOMPARE(form->Timer1->Enabled(), shiftAfter != shift);
        for (auto *s : sliders())
            QCOMPARE(s->Position(), s->objectName() == slider ? sliderAfter : before[s->objectName()]);
        for (auto *c : form->findChildren<QComboBox *>())
            QCOMPARE(c->currentIndex(), before[c->objectName()]);
        if (slider.isEmpty() && shiftAfter != shift)
            QCOMPARE(form->Timer1->startCount(), starts + 1);
        QVERIFY(boxes->boxes.isEmpty());
    }

    void cursorOverImage_data()
    {
        // clang-format off
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<bool>("over");
        QTest::newRow("top left") << QPoint(0, 0) << true;
        QTest::newRow("x = width, y = height") << QPoint(266, 176) << true;
        QTest::newRow("right of it") << QPoint(267, 10) << false;
        QTest::newRow("below it") << QPoint(10, 177) << false;
        QTest::newRow("left of it") << QPoint(-1, 10) << false;
        QTest::newRow("above it") << QPoint(10, -1) << false;
        // clang-format on
    }

    void cursorOverImage()
    {
        QFETCH(QPoint, pos);
        QFETCH(bool, over);
        form->Panel1->setFocus();
        QCursor::setPos(form->Image1->mapToGlobal(pos));
        QCOMPARE(form->IsCursorOverImage(form->Image1), over);
        form->GraphOffset = 0;
        form->WMMouseWheel(120);
        QCOMPARE(form->GraphOffset, over ? 1 : 0);
        // A hidden image is never under the cursor.
        form->Image1->hide();
        QVERIFY(!form->IsCursorOverImage(form->Image1));
    }

    void horizontalWheelMovesNothing()
    {
        form->Panel1->setFocus();
        wheel(form->Image1, QPoint(100, 80), QPoint(120, 0));
        QCOMPARE(form->GraphOffset, 0);
        form->zdxScrollBar1->setFocus();
        wheel(form->zdxScrollBar1, QPoint(40, 8), QPoint(-120, 0));
        QCOMPARE(form->zdxScrollBar1->Position(), 10);
    }

    void clickOnTheGraphHandsTheWheelBack()
    {
        // While zdxScrollBar4 has the focus the wheel moves it; after a click
        // on the graph the focus is on Panel1 and the wheel moves the graph.
        form->zdxScrollBar4->setFocus();
        wheel(form->Image1, QPoint(100, 80), 120);
        QCOMPARE(form->zdxScrollBar4->Position(), 16);
        QCOMPARE(form->Edit5->text(), QStringLiteral("70"));
        QCOMPARE(form->GraphOffset, 0);
        QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(100, 80));
        wheel(form->Image1, QPoint(100, 80), 120);
        QCOMPARE(form->zdxScrollBar4->Position(), 16);
        QCOMPARE(form->GraphOffset, 1);
        waitForDrawing();
        QVERIFY2(form->Label1->text().startsWith(QStringLiteral("f = 5 - 1004 MHz, ")),
                 qPrintable(form->Label1->text()));
    }

    void fastWheelDrawsOncePerExpiry()
    {
        // Ten messages without a pause: one countdown, one drawing.
        form->Panel1->setFocus();
        const int starts = form->Timer1->startCount();
        for (int i = 0; i < 10; ++i)
            wheel(form->Image1, QPoint(100, 80), 120);
        QCOMPARE(form->GraphOffset, 10);
        QCOMPARE(form->Timer1->startCount(), starts + 1);
        waitForDrawing();
        QVERIFY2(form->Label1->text().startsWith(QStringLiteral("f = 41 - 1040 MHz, ")),
                 qPrintable(form->Label1->text()));
    }
};

QTEST_MAIN(TestWheel)
#include "tst_wheel.moc"
