// A long random walk through the real window: every kind of user action,
// every message box answered, the window's invariants checked after each
// step. KALVARO_SOAK_SEED repeats a run, KALVARO_SOAK_ACTIONS makes it longer.

#include "testsupport.h"

#include "controls/edit.h"
#include "controls/zdxScrollBar.h"
#include "platform/image.h"
#include "platform/timer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QToolButton>
#include <QWheelEvent>

namespace {
int envInt(const char *name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}
} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    QRandomGenerator rng;
    QList<TEdit *> fields;
    QList<TzdxScrollBar *> sliders;
    QList<QComboBox *> combos;
    QList<QAbstractButton *> switches;
    QList<QWidget *> everything;

    template<class T>
    T *pick(const QList<T *> &list)
    {
        return list[rng.bounded(int(list.size()))];
    }

    QPoint somewhere(QWidget *w) { return QPoint(rng.bounded(w->width() + 1), rng.bounded(w->height() + 1)); }

    QString act()
    {
        switch (rng.bounded(11)) {
        case 0: { // type any character, printable or control
            TEdit *e = pick(fields);
            e->setFocus();
            static const QString chars = QStringLiteral("0123456789,.-+eE aZ!ßä%");
            if (rng.bounded(4) == 0) {
                static const Qt::Key keys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Home,
                                               Qt::Key_End,       Qt::Key_Escape, Qt::Key_Tab};
                QTest::keyClick(e, keys[rng.bounded(int(std::size(keys)))]);
                return QStringLiteral("control key in %1").arg(e->objectName());
            }
            if (rng.bounded(6) == 0) {
                static const Qt::Key ctrl[] = {Qt::Key_C, Qt::Key_V, Qt::Key_X, Qt::Key_Z, Qt::Key_A};
                QTest::keyClick(e, ctrl[rng.bounded(int(std::size(ctrl)))], Qt::ControlModifier);
                return QStringLiteral("ctrl key in %1").arg(e->objectName());
            }
            const QChar c = chars[rng.bounded(int(chars.size()))];
            if (c.unicode() < 128) {
                QTest::keyClick(e, c.toLatin1());
            } else { // QTest knows no key code for umlauts; send the character alone
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(e, &press);
            }
            return QStringLiteral("type '%1' in %2").arg(c).arg(e->objectName());
        }
        case 1: { // Enter, with or without modifiers
            TEdit *e = pick(fields);
            e->setFocus();
            const Qt::KeyboardModifiers mods[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier};
            QTest::keyClick(e, Qt::Key_Return, mods[rng.bounded(3)]);
            return QStringLiteral("Enter in %1").arg(e->objectName());
        }
        case 2: { // slider keys
            TzdxScrollBar *s = pick(sliders);
            if (!s->isEnabled())
                return QStringLiteral("disabled %1").arg(s->objectName());
            s->setFocus();
            static const Qt::Key keys[] = {Qt::Key_Left,     Qt::Key_Right, Qt::Key_PageUp,
                                           Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_End};
            QTest::keyClick(s, keys[rng.bounded(int(std::size(keys)))]);
            return QStringLiteral("key on %1").arg(s->objectName());
        }
        case 3: { // drag the thumb somewhere
            TzdxScrollBar *s = pick(sliders);
            if (!s->isEnabled())
                return QStringLiteral("disabled %1").arg(s->objectName());
            s->triggerAction(rng.bounded(2) ? QAbstractSlider::SliderSingleStepAdd
                                            : QAbstractSlider::SliderSingleStepSub);
            return QStringLiteral("step %1").arg(s->objectName());
        }
        case 4: { // a wheel event of any delta over any control
            QWidget *w = pick(everything);
            if (!w->isVisible())
                return QStringLiteral("hidden %1").arg(w->objectName());
            static const int deltas[] = {120, -120, 240, -360, 15, -15, 1, -1, 0};
            const int delta = deltas[rng.bounded(int(std::size(deltas)))];
            if (rng.bounded(3) == 0)
                pick(sliders)->setFocus();
            const QPoint local = somewhere(w);
            QCursor::setPos(w->mapToGlobal(local));
            QWheelEvent ev(local, w->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                           Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &ev);
            return QStringLiteral("wheel %1 on %2").arg(delta).arg(w->objectName());
        }
        case 5: { // press, drag and release on the graph with any button
            const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
            const Qt::MouseButton b = buttons[rng.bounded(3)];
            QWidget *img = form->Image1;
            QTest::mousePress(img, b, {}, somewhere(img));
            for (int i = rng.bounded(5); i > 0; --i) {
                const QPoint p(rng.bounded(-40, img->width() + 40), rng.bounded(-40, img->height() + 40));
                QMouseEvent move(QEvent::MouseMove, p, img->mapToGlobal(p), Qt::NoButton, b, Qt::NoModifier);
                QApplication::sendEvent(img, &move);
            }
            QTest::mouseRelease(img, b, {}, somewhere(img));
            return QStringLiteral("drag with button %1").arg(int(b));
        }
        case 6: { // a choice in a drop-down list
            QComboBox *c = pick(combos);
            if (!c->isEnabled())
                return QStringLiteral("disabled %1").arg(c->objectName());
            c->setFocus();
            QTest::keyClick(c, rng.bounded(2) ? Qt::Key_Down : Qt::Key_Up);
            return QStringLiteral("choose in %1").arg(c->objectName());
        }
        case 7: { // a switch
            QAbstractButton *b = pick(switches);
            if (!b->isEnabled())
                return QStringLiteral("disabled %1").arg(b->objectName());
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
            return QStringLiteral("click %1").arg(b->objectName());
        }
        case 8:
            if (form->SpeedButton1->isEnabled())
                QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
            return QStringLiteral("Fr");
        case 9:
            QTest::mouseClick(form->Button3, Qt::LeftButton);
            return QStringLiteral("Insert");
        default: { // a number written into a field as a paste would
            TEdit *e = pick(fields);
            static const char *texts[] = {"0", "1e308", "-5",          "0,000001", "1000000", "",
                                          "-", "3,5",   "99999999999", "1e-320",   "7"};
            e->setText(QString::fromLatin1(texts[rng.bounded(int(std::size(texts)))]));
            return QStringLiteral("paste into %1").arg(e->objectName());
        }
        }
    }

    void checkInvariants(const QString &what)
    {
        static const QStringList captions = {"Kalvaro", " RCL : Fehler Berechnung", " Fehler Berechnung",
                                             " Fehler Grafik Berechnung", " Fehler Grafik Ausgabe"};
        QVERIFY2(captions.contains(form->windowTitle()), qPrintable(what + ": caption " + form->windowTitle()));
        QVERIFY2(form->GraphOffset >= 0, qPrintable(what));
        QVERIFY2(form->GraphOffsetBase >= 0, qPrintable(what));
        for (TzdxScrollBar *s : std::as_const(sliders))
            QVERIFY2(s->Min() <= s->Position() && s->Position() <= s->Max(), qPrintable(what + " " + s->objectName()));
        QVERIFY2(form->isVisible(), qPrintable(what));
    }

private slots:
    void walk()
    {
        const quint32 seed =
            quint32(envInt("KALVARO_SOAK_SEED", int(QDateTime::currentMSecsSinceEpoch() & 0x7fffffff)));
        const int actions = envInt("KALVARO_SOAK_ACTIONS", 20000);
        qInfo("soak seed %u, %d actions (repeat with KALVARO_SOAK_SEED=%u)", seed, actions, seed);
        rng.seed(seed);

        MessageBoxCatcher boxes;
        form = makeShownForm();
        fields = form->findChildren<TEdit *>();
        sliders = form->findChildren<TzdxScrollBar *>();
        combos = form->findChildren<QComboBox *>();
        for (QAbstractButton *b :
             {static_cast<QAbstractButton *>(form->CheckBox1), static_cast<QAbstractButton *>(form->CheckBox2),
              static_cast<QAbstractButton *>(form->CheckBox3), static_cast<QAbstractButton *>(form->CheckBox4),
              static_cast<QAbstractButton *>(form->RadioButton1), static_cast<QAbstractButton *>(form->RadioButton2)})
            switches << b;
        everything = form->findChildren<QWidget *>();

        QElapsedTimer clock;
        for (int i = 0; i < actions; ++i) {
            const bool timerWasOn = form->Timer1->Enabled();
            const int startsBefore = form->Timer1->startCount();
            const int remainingBefore = form->Timer1->remainingTime();
            const QString what = QStringLiteral("seed %1, action %2: %3").arg(seed).arg(i).arg(act());

            // A countdown that ran through the action was never restarted.
            if (timerWasOn && form->Timer1->Enabled() && form->Timer1->startCount() == startsBefore)
                QVERIFY2(form->Timer1->remainingTime() <= remainingBefore,
                         qPrintable(what + ": redraw timer restarted"));

            clock.start();
            QCoreApplication::processEvents();
            if (i % 50 == 0)
                QTest::qWait(12); // let the redraw timer fire now and then
            QVERIFY2(clock.elapsed() < 1000, qPrintable(what + ": event loop took too long"));
            checkInvariants(what);
            if (QTest::currentTestFailed())
                return;
        }
        qInfo("%lld message boxes answered", qlonglong(boxes.boxes.size()));
    }
};

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
