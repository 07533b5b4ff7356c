// The main window as it first appears: the focus at start, the picture
// panels' bevels, the rows of the drop-down lists and the place on the screen.

#include "testsupport.h"

#include "controls/edit.h"
#include "platform/placement.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QScreen>

class TestMainWindow : public WindowTest
{
    Q_OBJECT

    void activate()
    {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    // --- Focus at start --------------------------------------------------------

    void startsInEdit1WithItsTextSelected()
    {
        activate();
        QCOMPARE(QApplication::focusWidget(), form->Edit1);
        QCOMPARE(form->Edit1->selectedText(), QStringLiteral("10"));
        QVERIFY(boxes->boxes.isEmpty());
    }

    // Keys typed at start go where the focus is: a digit replaces the selected
    // R value, and Tab moves on along the tab order.
    void firstKeysAtStart_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("edit1Text");

        QTest::newRow("digit") << Qt::Key_5 << "Edit1"
                               << "5";
        QTest::newRow("comma") << Qt::Key_Comma << "Edit1"
                               << ",";
        QTest::newRow("tab") << Qt::Key_Tab << "Edit2"
                             << "10";
        QTest::newRow("space") << Qt::Key_Space << "Edit1"
                               << "10";
    }

    void firstKeysAtStart()
    {
        QFETCH(Qt::Key, key);
        QFETCH(QString, focused);
        QFETCH(QString, edit1Text);
        activate();
        // Through the window, as the window system delivers a key.
        QTest::keyClick(form->windowHandle(), key);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        QCOMPARE(form->Edit1->text(), edit1Text);
        if (focused == QStringLiteral("Edit2"))
            QCOMPARE(form->Edit2->selectedText(), form->Edit2->text());
        // Nothing was opened or reported.
        QVERIFY(boxes->boxes.isEmpty());
        QCOMPARE(form->windowTitle(), QStringLiteral("Kalvaro"));
    }

    // --- Picture panels: outer bevel raised, inner bevel lowered ---------------

    void pictureBevels_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::newRow("Panel2") << "Panel2";
        QTest::newRow("Panel3") << "Panel3";
    }

    void pictureBevels()
    {
        QFETCH(QString, panel);
        auto *p = form->findChild<QFrame *>(panel);
        QVERIFY(p);
        const QImage img = p->grab().toImage();
        const QRgb light = p->palette().color(QPalette::Light).rgb();
        const QRgb dark = p->palette().color(QPalette::Dark).rgb();
        QVERIFY(light != dark);
        const int w = img.width(), h = img.height(), mx = w / 2, my = h / 2;
        auto at = [&](int x, int y) { return img.pixelColor(x, y).rgb(); };
        // Outer line: light on top and left, dark at the bottom and right.
        QCOMPARE(at(mx, 0), light);
        QCOMPARE(at(0, my), light);
        QCOMPARE(at(mx, h - 1), dark);
        QCOMPARE(at(w - 1, my), dark);
        // Inner line: the other way round.
        QCOMPARE(at(mx, 1), dark);
        QCOMPARE(at(1, my), dark);
        QCOMPARE(at(mx, h - 2), light);
        QCOMPARE(at(w - 2, my), light);
        // The picture still starts inside both lines.
        QCOMPARE(p->contentsRect().topLeft(), QPoint(2, 2));
    }

    // --- Rows of the drop-down lists -------------------------------------------

    void listRowHeights_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<int>("rowHeight");

        QTest::newRow("R units") << "ComboBox2" << 14;
        QTest::newRow("C units") << "ComboBox3" << 14;
        QTest::newRow("L units") << "ComboBox5" << 14;
        QTest::newRow("F units") << "ComboBox1" << 14;
        QTest::newRow("conductor type") << "ComboBox6" << 15;
    }

    void listRowHeights()
    {
        QFETCH(QString, combo);
        QFETCH(int, rowHeight);
        auto *c = form->findChild<QComboBox *>(combo);
        QVERIFY(c);
        c->showPopup();
        QAbstractItemView *view = c->view();
        QTRY_VERIFY(view->isVisible());
        for (int i = 0; i < c->count(); ++i) {
            const QRect row = view->visualRect(c->model()->index(i, 0));
            QCOMPARE(row.height(), rowHeight);
            QCOMPARE(row.top(), i * rowHeight);
        }
        c->hidePopup();
    }

    // --- Place on the screen ---------------------------------------------------

    void centredFramePosition_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QPoint>("expected");

        // Client area 574 x 505; the frame adds the margins.
        QTest::newRow("no frame") << QRect(0, 0, 800, 600) << QMargins() << QPoint(113, 47);
        QTest::newRow("title bar and borders") << QRect(0, 0, 800, 600) << QMargins(4, 30, 4, 4) << QPoint(109, 30);
        QTest::newRow("odd room") << QRect(0, 0, 1025, 769) << QMargins() << QPoint(225, 132);
        QTest::newRow("screen right of another")
            << QRect(1920, 0, 1280, 1024) << QMargins(1, 24, 1, 1) << QPoint(2272, 247);
        QTest::newRow("screen left of and above the first")
            << QRect(-1280, -200, 1280, 1024) << QMargins() << QPoint(-927, 59);
        QTest::newRow("frame taller than the screen")
            << QRect(0, 0, 640, 480) << QMargins(0, 30, 0, 0) << QPoint(33, 0);
    }

    void centredFramePosition()
    {
        QFETCH(QRect, screen);
        QFETCH(QMargins, frame);
        QFETCH(QPoint, expected);
        QCOMPARE(kal::centredFramePosition(screen, QSize(574, 505), frame), expected);
    }

    void windowFrameCentred()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QRect frame = form->frameGeometry();
        QCOMPARE(frame.left() - screen.left(), (screen.width() - frame.width()) / 2);
        QCOMPARE(frame.top() - screen.top(), (screen.height() - frame.height()) / 2);
        // A second look after the event loop ran leaves it there.
        QTest::qWait(20);
        QCOMPARE(form->frameGeometry(), frame);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
