// Panning the graph of the real main window with the mouse: dragging with the
// left button, the right click back to the start, the hand cursor, the focus
// and the capture while a button is held.

#include "testsupport.h"

#include "controls/edit.h"
#include "controls/zdxScrollBar.h"
#include "core/graph/sampling.h"
#include "platform/image.h"
#include "platform/timer.h"

#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QWindow>

using Points = QList<QPoint>;
using Ints = QList<int>;

namespace {
constexpr int Left = int(Qt::LeftButton), Right = int(Qt::RightButton), Middle = int(Qt::MiddleButton);

bool handShown()
{
    const QCursor *c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::PointingHandCursor;
}
} // namespace

class TestPanning : public WindowTest
{
    Q_OBJECT

    void setShift(int s)
    {
        form->GraphOffset = s;
        form->GraphOffsetBase = s;
    }
    kal::TImage *image() const { return form->Image1; }

private slots:
    void init()
    {
        openWindow();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        waitForDrawing();
    }
    void cleanup()
    {
        closeWindow();
        // No sequence may leave the hand behind.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void drag_data()
    {
        // clang-format off
        QTest::addColumn<int>("base");
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<Points>("moves");
        QTest::addColumn<Ints>("shifts"); // GraphOffset after each move

        // From base 5: 3 pixels right gives 2; at 7 pixels right T = -2, so
        // the shift stays 2 (not 0); back to 3 pixels gives 2, to the start 5.
        QTest::newRow("base 5 right and back")
            << 5 << QPoint(100, 80) << Points{{103, 80}, {107, 80}, {103, 80}, {100, 80}} << Ints{2, 2, 2, 5};
        // Shift 0 and base 0, dragging right: T is negative at once.
        QTest::newRow("base 0 right") << 0 << QPoint(100, 80) << Points{{101, 80}, {150, 80}} << Ints{0, 0};
        QTest::newRow("30 pixels left") << 0 << QPoint(100, 80) << Points{{70, 80}} << Ints{30};
        // Past the left or right edge the shift stays at its last value inside;
        // coming back resumes from the start point.
        QTest::newRow("past the edges")
            << 0 << QPoint(100, 80) << Points{{50, 80}, {-10, 80}, {300, 80}, {90, 80}} << Ints{50, 50, 50, 10};
        // x = width is still inside; one more is outside.
        QTest::newRow("right edge inclusive")
            << 100 << QPoint(200, 80) << Points{{266, 80}, {267, 80}, {0, 80}, {-1, 80}} << Ints{34, 34, 300, 300};
        // Leaving above or below with x within the width goes on dragging.
        QTest::newRow("above and below")
            << 0 << QPoint(100, 80) << Points{{80, -40}, {60, 400}} << Ints{20, 40};
        // clang-format on
    }

    void drag()
    {
        QFETCH(int, base);
        QFETCH(QPoint, start);
        QFETCH(Points, moves);
        QFETCH(Ints, shifts);

        setShift(base);
        QTest::mousePress(image(), Qt::LeftButton, {}, start);
        QVERIFY(handShown());
        QCOMPARE(form->DragStartX, start.x());
        QCOMPARE(form->DragDelta, 0);
        QVERIFY(!form->Timer1->Enabled());

        const int starts = form->Timer1->startCount();
        for (qsizetype i = 0; i < moves.size(); ++i) {
            QTest::mouseMove(image(), moves[i]);
            QCOMPARE(form->GraphOffset, shifts[i]);
            QCOMPARE(form->GraphOffsetBase, base);
            // Every move asks for a redraw; the running countdown is not restarted.
            QVERIFY(form->Timer1->Enabled());
            QCOMPARE(form->Timer1->startCount(), starts + 1);
        }
        QTest::mouseRelease(image(), Qt::LeftButton, {}, moves.last());
        QCOMPARE(form->GraphOffsetBase, shifts.last());
        QVERIFY(!handShown());
    }

    void dragMovesTheWindow()
    {
        // 30 pixels left from shift 0: the window spans 121 to 1120 units.
        QTest::mousePress(image(), Qt::LeftButton, {}, QPoint(100, 80));
        QTest::mouseMove(image(), QPoint(70, 80));
        QTest::mouseRelease(image(), Qt::LeftButton, {}, QPoint(70, 80));
        waitForDrawing();
        QVERIFY2(form->Label1->text().startsWith(QStringLiteral("f = 121 - 1120 MHz, ")),
                 qPrintable(form->Label1->text()));
        // The next drag starts from the new base.
        QTest::mousePress(image(), Qt::LeftButton, {}, QPoint(100, 80));
        QTest::mouseMove(image(), QPoint(110, 80));
        QCOMPARE(form->GraphOffset, 20);
        QTest::mouseRelease(image(), Qt::LeftButton, {}, QPoint(110, 80));
    }

    void releaseWithoutMove()
    {
        setShift(7);
        form->GraphOffsetBase = 3; // as left by an interrupted drag
        QTest::mouseClick(image(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(form->GraphOffset, 7);
        QCOMPARE(form->GraphOffsetBase, 7);
        QVERIFY(!form->Timer1->Enabled());
    }

    void otherButtonsDoNotDrag_data()
    {
        // clang-format off
        QTest::addColumn<int>("button");
        QTest::newRow("middle") << int(Qt::MiddleButton);
        QTest::newRow("back") << int(Qt::BackButton);
        // clang-format on
    }

    void otherButtonsDoNotDrag()
    {
        QFETCH(int, button);
        setShift(10);
        QTest::mousePress(image(), Qt::MouseButton(button), {}, QPoint(100, 80));
        QVERIFY(handShown());
        QTest::mouseMove(image(), QPoint(60, 80));
        QCOMPARE(form->GraphOffset, 10);
        QVERIFY(!form->Timer1->Enabled());
        QTest::mouseRelease(image(), Qt::MouseButton(button), {}, QPoint(60, 80));
        QVERIFY(!handShown());
    }

    void rightClickReturnsToTheStart()
    {
        setShift(40);
        // A field changed without recalculation: the right click recalculates.
        form->Edit1->SetText(QStringLiteral("20"));
        QTest::mousePress(image(), Qt::RightButton, {}, QPoint(50, 50));
        QCOMPARE(form->GraphOffset, 0);
        QCOMPARE(form->GraphOffsetBase, 0);
        QVERIFY(form->Timer1->Enabled());
        QVERIFY(handShown());
        QTest::mouseRelease(image(), Qt::RightButton, {}, QPoint(50, 50));
        QVERIFY(!handShown());
        waitForDrawing();
        // Drawn from the recalculated circuit (20 KOhm parallel to 10 pF).
        QCOMPARE(form->Label1->text(), parallelRcRangeCaption(2e4, 1e-11));
    }

    void rightClickWithRefusedInput()
    {
        // The check's box takes the release; the hand must not stay behind.
        setShift(12);
        form->Edit1->SetText(QStringLiteral("0"));
        QTest::mousePress(image(), Qt::RightButton, {}, QPoint(50, 50));
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Bei RCL-Parallelschaltung darf R nicht Null sein !")});
        QVERIFY(!handShown());
        QCOMPARE(form->GraphOffset, 0);
        QVERIFY(!form->Timer1->Enabled());
        QTest::mouseRelease(image(), Qt::RightButton, {}, QPoint(50, 50));
        QVERIFY(!handShown());
    }

    void cursorSequences_data()
    {
        // clang-format off
        // Each step: +button = press, -button = release; then whether the hand shows.
        QTest::addColumn<Ints>("steps");
        QTest::addColumn<QList<bool>>("hand");
        QTest::newRow("left") << Ints{Left, -Left} << QList<bool>{true, false};
        QTest::newRow("right") << Ints{Right, -Right} << QList<bool>{true, false};
        // Any release restores the default cursor, also with another button held.
        QTest::newRow("left, right, release right, release left")
            << Ints{Left, Right, -Right, -Left}
            << QList<bool>{true, true, false, false};
        QTest::newRow("left, middle, release left, release middle")
            << Ints{Left, Middle, -Left, -Middle}
            << QList<bool>{true, true, false, false};
        QTest::newRow("press again after release")
            << Ints{Left, -Left, Left, -Left}
            << QList<bool>{true, false, true, false};
        // clang-format on
    }

    void cursorSequences()
    {
        QFETCH(Ints, steps);
        QFETCH(QList<bool>, hand);
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const auto b = Qt::MouseButton(std::abs(steps[i]));
            if (steps[i] > 0)
                QTest::mousePress(image(), b, {}, QPoint(30, 30));
            else
                QTest::mouseRelease(image(), b, {}, QPoint(30, 30));
            QCOMPARE(handShown(), hand[i]);
        }
    }

    void releaseElsewhereRestoresTheCursor()
    {
        QTest::mousePress(image(), Qt::LeftButton, {}, QPoint(30, 30));
        QVERIFY(handShown());
        QTest::mouseRelease(form->Label1, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!handShown());
    }

    void closingWhileHeldRestoresTheCursor()
    {
        QTest::mousePress(image(), Qt::LeftButton, {}, QPoint(30, 30));
        QVERIFY(handShown());
        form.reset();
        QVERIFY(!handShown());
        // QTest still thinks the button is down; let it go for the next test.
        QWidget other;
        other.show();
        QTest::mouseRelease(&other, Qt::LeftButton);
    }

    void pressTakesTheFocusFromASlider_data()
    {
        // clang-format off
        QTest::addColumn<int>("button");
        QTest::newRow("left") << int(Qt::LeftButton);
        QTest::newRow("right") << int(Qt::RightButton);
        QTest::newRow("middle") << int(Qt::MiddleButton);
        // clang-format on
    }

    void pressTakesTheFocusFromASlider()
    {
        QFETCH(int, button);
        form->zdxScrollBar4->setFocus();
        QVERIFY(form->zdxScrollBar4->hasFocus());
        QTest::mousePress(image(), Qt::MouseButton(button), {}, QPoint(30, 30));
        QVERIFY(form->Panel1->hasFocus());
        QTest::mouseRelease(image(), Qt::MouseButton(button), {}, QPoint(30, 30));
    }

    void buttonHeldOutsideKeepsTheDrag()
    {
        // Real window events: the press on the graph captures the mouse, so
        // the moves over other controls and beyond the window still reach it.
        QWindow *win = form->windowHandle();
        auto at = [&](QPoint imagePos) { return form->mapFromGlobal(image()->mapToGlobal(imagePos)); };
        QTest::mousePress(win, Qt::LeftButton, {}, at(QPoint(100, 80)));
        QVERIFY(handShown());
        // Above the panel, over the group box: x inside the image's width.
        QTest::mouseMove(win, at(QPoint(60, -20)));
        QCOMPARE(form->GraphOffset, 40);
        // Left of the image, over other controls: the shift stays.
        QTest::mouseMove(win, at(QPoint(-150, 80)));
        QCOMPARE(form->GraphOffset, 40);
        // Outside the window altogether, x back inside the image's width.
        QTest::mouseMove(win, at(QPoint(90, 400)));
        QCOMPARE(form->GraphOffset, 10);
        QTest::mouseRelease(win, Qt::LeftButton, {}, at(QPoint(90, 400)));
        QCOMPARE(form->GraphOffsetBase, 10);
        QVERIFY(!handShown());
    }
};

QTEST_MAIN(TestPanning)
#include "tst_panning.moc"
