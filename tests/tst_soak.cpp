// A long random walk through the real window: every kind of user action,
// every message box answered, the window's invariants checked after each
// step: every message box says one of the program's own messages, every
// result field holds a number text. KALVARO_SOAK_SEED repeats a run,
// KALVARO_SOAK_ACTIONS makes it longer (the time limit of the walk grows with
// it).

#include "testsupport.h"

#include "about/unit_about.h"
#include "controls/edit.h"
#include "controls/zdxScrollBar.h"
#include "platform/image.h"
#include "platform/timer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <climits>

namespace {
// A variable that is unset or not an integer gives the fallback. Zero and negative numbers pass
// through unchanged, so an action count of 0 makes a walk without steps.
int envInt(const char *name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

// Both initMain() and walk() use this default, so the time limit is worked out for the same number
// of actions that the walk performs.
constexpr int DefaultActions = 20000;

// Every text a message box of the program can show: the input checks of both
// sections and the coil formulas' failures as they are, and what reaches the
// general error handler (arithmetic, a slider value out of range, a field
// that is not a number) with its full stop. A box with any other text, such
// as the handler's text for an unexpected failure, is a fault.
bool isKnownMessage(const QString &text)
{
    // Texts are compared whole, including the blank before the exclamation mark and the one at the
    // end of the straight conductor message. A changed wording in the program has to be repeated
    // here.
    static const QStringList exact = {
        // R/C/L input checks
        QStringLiteral("Bei RCL-Parallelschaltung darf R nicht Null sein !"),
        QStringLiteral("C darf nicht Null sein !"),
        QStringLiteral("F darf nicht Null sein !"),
        QStringLiteral("Bei RCL-Parallelschaltung darf L nicht Null sein !"),
        QStringLiteral("Bei RCL-Parallelschaltung darf F nicht Null sein !"),
        QStringLiteral("Bei RCL-Reihenschaltung darf F nicht Null sein !"),
        // coil checks and formulas
        QStringLiteral("Spulenlänge darf nicht Null sein !"),
        QStringLiteral("Anzahl Windungen darf nicht Null sein !"),
        QStringLiteral("Außendurchmesser darf nicht Null sein !"),
        QStringLiteral("Außendurchmesser für vorgegebene Drahtdicke zu klein !"),
        QStringLiteral("Spulenlänge für vorgegebene Drahtdicke und Anzahl Windungen zu klein !"),
        QStringLiteral("Drahtdicke darf nicht Null sein !"),
        QStringLiteral("Fehler bei Berechnung Leiter-Schleife."),
        QStringLiteral("Fehler bei Berechnung gerader Leiter. "),
        // failures ending in the general error handler
        QStringLiteral("Gleitkommadivision durch Null."),
        QStringLiteral("Ungültige Gleitkommaoperation."),
        QStringLiteral("Gleitkommaüberlauf."),
        QStringLiteral("Integer-Überlauf."),
        QStringLiteral("Fehler bei Bereichsprüfung."),
        QStringLiteral("Eigenschaftswert außerhalb des gültigen Bereichs."),
    };
    // The quoted part may be anything, also empty, because the walk types arbitrary text into the
    // fields.
    static const QRegularExpression notANumber(QStringLiteral("^'.*' ist kein gültiger Fließkommawert\\.$"));
    return exact.contains(text) || notANumber.match(text).hasMatch();
}

// The general number text of the locale: "-12,5", "3,1102E5", "0".
bool isNumberText(const QString &text)
{
    // The pattern is built once, with the decimal point of the locale at the first call. With a
    // comma, "-12,5" and "3,1102E5" match, while an empty text, "5," and "1E+5" do not.
    static const QRegularExpression number(
        QStringLiteral("^-?[0-9]+(%1[0-9]+)?(E-?[0-9]+)?$").arg(QRegularExpression::escape(QLocale().decimalPoint())));
    return number.match(text).hasMatch();
}
} // namespace

// One window lives through the whole walk, so each action starts from the state that the earlier
// ones left. act() performs a random action and returns its description, and checkInvariants()
// uses that text to name the step that broke a rule.
class TestSoak : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    // The choices of the walk are drawn from this one generator. Adding, removing or reordering a
    // draw therefore changes what an existing seed plays back.
    QRandomGenerator rng;
    // These lists hold plain pointers to widgets owned by the form, collected once in
    // initTestCase(). They must not be used after the form is gone.
    QList<TEdit *> fields;
    QList<TzdxScrollBar *> sliders;
    QList<QComboBox *> combos;
    QList<QAbstractButton *> switches;
    QList<QWidget *> everything;
    std::unique_ptr<MessageBoxCatcher> boxes;
    // Index of the first recorded box that has not been checked yet, so each box is examined once
    // although the record keeps growing.
    qsizetype boxesChecked = 0;
    quint32 seed = 0;
    int actionsDone = 0;

    // The list must not be empty, because there would be no element to return for any index.
    template<class T>
    T *pick(const QList<T *> &list)
    {
        return list[rng.bounded(int(list.size()))];
    }

    // The added 1 lets the point fall just past the right or bottom edge: a width of 100 gives x
    // from 0 to 100, while the pixels end at 99.
    QPoint somewhere(QWidget *w) { return QPoint(rng.bounded(w->width() + 1), rng.bounded(w->height() + 1)); }

    QString act()
    {
        // The draw gives 0 to 12. There is no case 10, so that number lands in the default branch
        // and writes a number into a field; each branch has the same chance of 1 in 13.
        switch (rng.bounded(13)) {
        case 0: { // type any character, printable or control
            TEdit *e = pick(fields);
            e->setFocus();
            static const QString chars = QStringLiteral("0123456789,.-+eE aZ!ßä%");
            // A quarter of the keystrokes are control keys. Of the remaining three quarters a
            // sixth, one eighth of the total, are Ctrl combinations, and five eighths are
            // characters.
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
            // A step that meets a disabled control does nothing but still counts as an action, and
            // the invariants are checked after it all the same.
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
            // The slider moves by one single step up or down through triggerAction(), without
            // mouse events.
            s->triggerAction(rng.bounded(2) ? QAbstractSlider::SliderSingleStepAdd
                                            : QAbstractSlider::SliderSingleStepSub);
            return QStringLiteral("step %1").arg(s->objectName());
        }
        case 4: { // a wheel event of any delta over any control
            QWidget *w = pick(everything);
            if (!w->isVisible())
                return QStringLiteral("hidden %1").arg(w->objectName());
            // Qt gives wheel angles in eighths of a degree, so 120 is one notch of a usual wheel.
            // The values 15 and 1 are the fractions that fine-grained devices send, and 0 is an
            // event without vertical movement.
            static const int deltas[] = {120, -120, 240, -360, 15, -15, 1, -1, 0};
            const int delta = deltas[rng.bounded(int(std::size(deltas)))];
            // In one of three cases a random slider gets the focus first, so the wheel can turn
            // over one control while another has the focus.
            if (rng.bounded(3) == 0)
                pick(sliders)->setFocus();
            const QPoint local = somewhere(w);
            // The real cursor is moved to the same place, so that code asking for the cursor
            // position gets the one that the event carries.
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
            // Between zero and four moves are sent. Their points reach up to 40 pixels beyond the
            // graph on each side, as in a drag that leaves the widget with the button held.
            for (int i = rng.bounded(5); i > 0; --i) {
                const QPoint p(rng.bounded(-40, img->width() + 40), rng.bounded(-40, img->height() + 40));
                // A move event names no button as its cause; the held one goes into the buttons
                // argument, which is where a handler sees that a drag is under way.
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
            // The click goes near the left edge, where the indicator is drawn, because the middle
            // of a wide check box can lie outside the area that reacts to clicks.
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
        case 11: { // a slider thrown to one of its ends
            TzdxScrollBar *s = pick(sliders);
            if (!s->isEnabled())
                return QStringLiteral("disabled %1").arg(s->objectName());
            // The ends are the extreme values that the slider's handlers have to cope with, and
            // single steps would seldom reach them.
            const bool toMax = rng.bounded(2);
            s->triggerAction(toMax ? QAbstractSlider::SliderToMaximum : QAbstractSlider::SliderToMinimum);
            return QStringLiteral("%1 to its %2").arg(s->objectName(), toMax ? "maximum" : "minimum");
        }
        case 12:
            if (rng.bounded(8) == 0) // opening it is slow: now and then
                return openAndCloseAbout();
            return QStringLiteral("no about window this time");
        default: { // a number written into a field as a paste would
            // Read-only fields are left out, since a user could not paste into them.
            QList<TEdit *> writable;
            for (TEdit *f : std::as_const(fields))
                if (!f->isReadOnly())
                    writable << f;
            TEdit *e = pick(writable);
            static const char *texts[] = {"0", "1e308", "-5",          "0,000001", "1000000", "",
                                          "-", "3,5",   "99999999999", "1e-320",   "7"};
            // The text arrives in one piece and without key events, so values can appear that
            // typing would build up only gradually: huge and tiny numbers, a negative one, a lone
            // minus sign, an empty field.
            e->setText(QString::fromLatin1(texts[rng.bounded(int(std::size(texts)))]));
            return QStringLiteral("paste into %1").arg(e->objectName());
        }
        }
    }

    // "Info", then one of the ways out of the about window.
    QString openAndCloseAbout()
    {
        const int way = rng.bounded(4);
        bool seen = false;
        // This has to be queued before the click on Button2, because that click returns only when
        // the about window has closed. The timer then fires inside the window's own event loop and
        // closes it from there. If no window exists at that moment, seen stays false and the step
        // is reported as failed.
        QTimer::singleShot(0, form.get(), [&] {
            if (!about)
                return;
            seen = true;
            switch (way) {
            case 0:
                QTest::mouseClick(about->aboutweg, Qt::LeftButton);
                break;
            case 1:
                QTest::keyClick(about->Memo1, Qt::Key_Escape);
                break;
            case 2:
                about->aboutweg->setFocus();
                QTest::keyClick(about->aboutweg, Qt::Key_Space);
                break;
            default:
                about->close(); // its close box
                break;
            }
        });
        // A window that does not close would hang the walk.
        QTimer guard;
        guard.setSingleShot(true);
        // Ending the dialog by force lets the click return, so a stuck window becomes a reported
        // failure.
        connect(&guard, &QTimer::timeout, form.get(), [] {
            if (about)
                about->done(QDialog::Rejected);
        });
        guard.start(10000);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        // The guard is single-shot and turns inactive only by firing. If it no longer runs after
        // the click, the chosen way out did not close the window within 10 seconds.
        const bool stuck = !guard.isActive();
        // The global pointer must be null again once the window has closed. The word FAILED in the
        // returned text is what checkInvariants() looks for, so it must not appear in the
        // description of a normal action.
        if (!seen || stuck || about)
            return QStringLiteral("about window (way %1) FAILED: seen %2, stuck %3").arg(way).arg(seen).arg(stuck);
        return QStringLiteral("about window, closed by way %1").arg(way);
    }

    // A failing QVERIFY2 only returns from this function, so walk() has to ask for the failure
    // itself afterwards.
    void checkInvariants(const QString &what)
    {
        QVERIFY2(!what.contains(QStringLiteral("FAILED")), qPrintable(what));
        // Besides the normal caption, only these error captions may appear. The leading blanks
        // belong to the texts.
        static const QStringList captions = {"Kalvaro", " RCL : Fehler Berechnung", " Fehler Berechnung",
                                             " Fehler Grafik Berechnung", " Fehler Grafik Ausgabe"};
        QVERIFY2(captions.contains(form->windowTitle()), qPrintable(what + ": caption " + form->windowTitle()));
        QVERIFY2(form->GraphOffset >= 0, qPrintable(what));
        QVERIFY2(form->GraphOffsetBase >= 0, qPrintable(what));
        for (TzdxScrollBar *s : std::as_const(sliders))
            QVERIFY2(s->Min() <= s->Position() && s->Position() <= s->Max(), qPrintable(what + " " + s->objectName()));
        QVERIFY2(form->isVisible(), qPrintable(what));

        // The loop goes on where the last check ended. One action can bring up several boxes or
        // none, and the failure text names the action after which the box was found.
        for (; boxesChecked < boxes->boxes.size(); ++boxesChecked) {
            const BoxRecord &b = boxes->boxes[boxesChecked];
            QVERIFY2(isKnownMessage(b.text), qPrintable(what + ": unknown message box text '" + b.text + "'"));
            QVERIFY2(b.title == QStringLiteral("Kalvaro") && b.icon == QMessageBox::Critical && b.modal,
                     qPrintable(what + ": box '" + b.text + "' titled '" + b.title + "'"));
        }
        for (TEdit *result : {form->Edit4, form->Edit6, form->Edit11, form->Edit12, form->Edit13}) {
            const QString text = result->Text();
            // Only Edit4 may show the infinity sign, and only with exactly six blanks before it;
            // the other result fields must hold a number at all times.
            const bool infinite = result == form->Edit4 && text == QStringLiteral("      oo");
            QVERIFY2(infinite || isNumberText(text),
                     qPrintable(what + ": " + result->objectName() + " holds '" + text + "'"));
        }
    }

public:
    // Qt ends a test function after QTEST_FUNCTION_TIMEOUT milliseconds (300 s
    // unless set), read once before the first test: a longer walk gets a
    // limit that grows with its number of actions.
    static void initMain()
    {
        // A limit set from outside wins over the computed one.
        if (qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
            return;
        const qint64 actions = envInt("KALVARO_SOAK_ACTIONS", DefaultActions);
        // Each action is allowed 20 ms on top of a fixed 60 s. The default of 20000 actions gives
        // 460000 ms; up to 12000 actions the lower bound of 300000 ms applies. The sum is done in
        // 64 bits and capped at INT_MAX, so a huge action count does not overflow.
        const qint64 limit = std::min<qint64>(std::max<qint64>(300000, 60000 + actions * 20), INT_MAX);
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(limit));
    }

private slots:
    void initTestCase()
    {
        // The mask keeps the clock value within 31 bits, so a seed printed by walk() can be read
        // back by envInt(), which handles only int.
        seed = quint32(envInt("KALVARO_SOAK_SEED", int(QDateTime::currentMSecsSinceEpoch() & 0x7fffffff)));
        rng.seed(seed);
        // The catcher is in place before the form is made and outlives it in cleanupTestCase(), so
        // boxes can be answered during the form's whole lifetime.
        boxes = std::make_unique<MessageBoxCatcher>();
        form = makeShownForm();
        fields = form->findChildren<TEdit *>();
        sliders = form->findChildren<TzdxScrollBar *>();
        combos = form->findChildren<QComboBox *>();
        // Only check boxes and radio buttons count as switches; Button2, Button3 and SpeedButton1
        // have branches of their own in act(). The casts give the braced list one element type,
        // which its mixed classes would not yield.
        for (QAbstractButton *b :
             {static_cast<QAbstractButton *>(form->CheckBox1), static_cast<QAbstractButton *>(form->CheckBox2),
              static_cast<QAbstractButton *>(form->CheckBox3), static_cast<QAbstractButton *>(form->CheckBox4),
              static_cast<QAbstractButton *>(form->RadioButton1), static_cast<QAbstractButton *>(form->RadioButton2)})
            switches << b;
        // This takes in the form's descendants at any depth, hidden ones too, which is why the
        // wheel branch asks for visibility first.
        everything = form->findChildren<QWidget *>();
    }

    void cleanupTestCase()
    {
        // The summary is skipped if the setup ended before the catcher was created.
        if (boxes)
            qInfo("%d actions, %lld message boxes answered", actionsDone, qlonglong(boxes->boxes.size()));
        form.reset();
        boxes.reset();
    }

    void walk()
    {
        const int actions = envInt("KALVARO_SOAK_ACTIONS", DefaultActions);
        qInfo("soak seed %u, %d actions (repeat with KALVARO_SOAK_SEED=%u), time limit %s ms", seed, actions, seed,
              qgetenv("QTEST_FUNCTION_TIMEOUT").constData());

        QElapsedTimer clock;
        for (int i = 0; i < actions; ++i) {
            // The timer's state has to be read before act() runs. If the start count is unchanged
            // afterwards, the remaining time may only have shrunk: from 8 ms to 5 ms is fine,
            // while a rise to 10 ms means that the countdown began anew.
            const bool timerWasOn = form->Timer1->Enabled();
            const int startsBefore = form->Timer1->startCount();
            const int remainingBefore = form->Timer1->remainingTime();
            // The action itself runs here, as the last argument of the description.
            const QString what = QStringLiteral("seed %1, action %2: %3").arg(seed).arg(i).arg(act());
            actionsDone = i + 1;

            // A countdown that ran through the action was never restarted.
            if (timerWasOn && form->Timer1->Enabled() && form->Timer1->startCount() == startsBefore)
                QVERIFY2(form->Timer1->remainingTime() <= remainingBefore,
                         qPrintable(what + ": redraw timer restarted"));

            // The clock covers the pending events and, on every fiftieth step, the 12 ms wait, but
            // not the action itself.
            clock.start();
            QCoreApplication::processEvents();
            if (i % 50 == 0)
                QTest::qWait(12); // let the redraw timer fire now and then
            QVERIFY2(clock.elapsed() < 1000, qPrintable(what + ": event loop took too long"));
            checkInvariants(what);
            // Stops at the first broken rule, so the reported action is the one that caused it and
            // later steps add no follow-up failures.
            if (QTest::currentTestFailed())
                return;
        }
    }
};

// This macro creates the QApplication that the widgets need, and calls initMain() before it, early
// enough for the time limit to take effect.
QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
