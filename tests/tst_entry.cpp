// The entry fields: the key hooks of the field, the number filter, whole-text
// selection on focus, and Enter in the R/C/L and the coil fields.

#include "controls/edit.h"
#include "controls/entryfields.h"
#include "core/platform/errors.h"
#include "core/platform/numtext.h"
#include "testsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QProcess>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

// One key stroke as the platform delivers it.
struct Stroke
{
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

void send(QWidget *target, const Stroke &s)
{
    QKeyEvent press(QEvent::KeyPress, s.key, s.modifiers, s.text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, s.key, s.modifiers, s.text);
    QApplication::sendEvent(target, &release);
}

// A typed sequence: single characters stand for themselves, longer tokens
// name a key ("Ctrl+V", "Backspace", "Home", "KP7").
Stroke stroke(const QString &token)
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    if (token.size() == 1) {
        const QChar c = token[0];
        int key = c.toUpper().unicode();
        if (c == u',')
            key = Qt::Key_Comma;
        const Qt::KeyboardModifiers mods = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        return {key, mods, token};
    }
    if (token.startsWith(QStringLiteral("Ctrl+")) && token.size() == 6) {
        const char16_t letter = token[5].unicode();
        return {letter, ctrl, QString(QChar(char16_t(letter - u'A' + 1)))};
    }
    if (token.startsWith(QStringLiteral("KP")))
        return {Qt::Key_0 + token.mid(2).toInt(), Qt::KeypadModifier, token.mid(2)};
    if (token == u"Backspace")
        return {Qt::Key_Backspace, {}, QStringLiteral("\b")};
    if (token == u"Delete")
        return {Qt::Key_Delete, {}, {}};
    if (token == u"Home")
        return {Qt::Key_Home, {}, {}};
    if (token == u"End")
        return {Qt::Key_End, {}, {}};
    qFatal("unknown key token %s", qPrintable(token));
}

// Counts the focus arrivals of a widget.
class FocusCounter : public QObject
{
public:
    explicit FocusCounter(QWidget *w) { w->installEventFilter(this); }
    int arrivals = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            ++arrivals;
        return false;
    }
};

void activate(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        qWarning("window did not become active");
}

} // namespace

Q_DECLARE_METATYPE(Qt::KeyboardModifiers)
Q_DECLARE_METATYPE(Qt::FocusReason)

class TestEntry : public QObject
{
    Q_OBJECT

private slots:
    // --- The number filter on its own ---------------------------------------

    void filter_data()
    {
        // clang-format off
        QTest::addColumn<QChar>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QChar>("expected");

        const QChar comma(u','), point(u'.'), none;
        QTest::newRow("digit") << QChar(u'7') << "" << comma << QChar(u'7');
        QTest::newRow("zero") << QChar(u'0') << "12" << comma << QChar(u'0');
        QTest::newRow("nine") << QChar(u'9') << "12" << comma << QChar(u'9');
        QTest::newRow("first comma") << comma << "12" << comma << comma;
        QTest::newRow("comma into empty text") << comma << "" << comma << comma;
        QTest::newRow("second comma") << comma << "12,5" << comma << none;
        QTest::newRow("comma, text has one at the start") << comma << ",5" << comma << none;
        QTest::newRow("period under a comma locale") << point << "12" << comma << none;
        QTest::newRow("period under a point locale") << point << "12" << point << point;
        QTest::newRow("second period") << point << "1.5" << point << none;
        QTest::newRow("comma under a point locale") << comma << "12" << point << none;
        QTest::newRow("minus") << QChar(u'-') << "5" << comma << QChar(u'-');
        QTest::newRow("minus after minus") << QChar(u'-') << "--" << comma << QChar(u'-');
        QTest::newRow("backspace") << QChar(u'\b') << "1,5" << comma << QChar(u'\b');
        QTest::newRow("enter") << QChar(u'\r') << "1,5" << comma << QChar(u'\r');
        QTest::newRow("letter e") << QChar(u'e') << "1" << comma << none;
        QTest::newRow("letter E") << QChar(u'E') << "1" << comma << none;
        QTest::newRow("plus") << QChar(u'+') << "1" << comma << none;
        QTest::newRow("blank") << QChar(u' ') << "1" << comma << none;
        QTest::newRow("superscript two") << QChar(u'²') << "1" << comma << none;
        QTest::newRow("Ctrl+V") << QChar(char16_t(22)) << "1" << comma << none;
        QTest::newRow("Ctrl+C") << QChar(char16_t(3)) << "1" << comma << none;
        QTest::newRow("Ctrl+X") << QChar(char16_t(24)) << "1" << comma << none;
        QTest::newRow("Ctrl+Z") << QChar(char16_t(26)) << "1" << comma << none;
        QTest::newRow("line feed (Ctrl+Enter)") << QChar(char16_t(10)) << "1" << comma << none;
        QTest::newRow("escape") << QChar(char16_t(27)) << "1" << comma << none;
        QTest::newRow("tab") << QChar(char16_t(9)) << "1" << comma << none;
        QTest::newRow("Ctrl+Backspace") << QChar(char16_t(127)) << "1" << comma << none;
        // clang-format on
    }

    void filter()
    {
        QFETCH(QChar, key);
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        QFETCH(QChar, expected);
        QCOMPARE(kal::numberKeyFilter(key, text, separator), expected);
    }

    // --- The field's hooks ---------------------------------------------------

    void hooks_data()
    {
        // clang-format off
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("virtualKey");
        QTest::addColumn<int>("character"); // -1: no key-press call

        const Qt::KeyboardModifiers none, shift(Qt::ShiftModifier), ctrl(Qt::ControlModifier), alt(Qt::AltModifier),
            keypad(Qt::KeypadModifier);
        QTest::newRow("digit") << int(Qt::Key_5) << none << "5" << 0x35 << int('5');
        QTest::newRow("keypad digit") << int(Qt::Key_5) << keypad << "5" << 0x65 << int('5');
        QTest::newRow("comma") << int(Qt::Key_Comma) << none << "," << 0xBC << int(',');
        QTest::newRow("keypad separator") << int(Qt::Key_Comma) << keypad << "," << 0x6E << int(',');
        QTest::newRow("minus") << int(Qt::Key_Minus) << none << "-" << 0xBD << int('-');
        QTest::newRow("keypad minus") << int(Qt::Key_Minus) << keypad << "-" << 0x6D << int('-');
        QTest::newRow("period") << int(Qt::Key_Period) << none << "." << 0xBE << int('.');
        QTest::newRow("shifted letter") << int(Qt::Key_A) << shift << "A" << 0x41 << int('A');
        QTest::newRow("blank") << int(Qt::Key_Space) << none << " " << 0x20 << int(' ');
        QTest::newRow("umlaut") << int(Qt::Key_Adiaeresis) << none << "ä" << 0xDE << 0xE4;
        QTest::newRow("AltGr as Ctrl+Alt") << int(Qt::Key_Q) << (ctrl | alt) << "@" << 0x51 << int('@');
        QTest::newRow("Return") << int(Qt::Key_Return) << none << "\r" << 13 << 13;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << keypad << "\r" << 13 << 13;
        QTest::newRow("Shift+Return") << int(Qt::Key_Return) << shift << "\r" << 13 << 13;
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << ctrl << "\r" << 13 << 10;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << "\b" << 8 << 8;
        QTest::newRow("Ctrl+Backspace") << int(Qt::Key_Backspace) << ctrl << "" << 8 << 127;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << none << "\x1b" << 27 << 27;
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << "\x16" << 0x56 << 22;
        QTest::newRow("Ctrl+V without text") << int(Qt::Key_V) << ctrl << "" << 0x56 << 22;
        QTest::newRow("Ctrl+Shift+V") << int(Qt::Key_V) << (ctrl | shift) << "\x16" << 0x56 << 22;
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << "\x03" << 0x43 << 3;
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << "\x1a" << 0x5A << 26;
        QTest::newRow("Ctrl+digit") << int(Qt::Key_5) << ctrl << "" << 0x35 << -1;
        QTest::newRow("Alt+digit") << int(Qt::Key_5) << alt << "5" << 0x35 << -1;
        QTest::newRow("Left") << int(Qt::Key_Left) << none << "" << 0x25 << -1;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << none << "" << 0x2E << -1;
        QTest::newRow("Home") << int(Qt::Key_Home) << none << "" << 0x24 << -1;
        QTest::newRow("F2") << int(Qt::Key_F2) << none << "" << 0x71 << -1;
        QTest::newRow("Insert") << int(Qt::Key_Insert) << none << "" << 0x2D << -1;
        // clang-format on
    }

    void hooks()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        QFETCH(int, virtualKey);
        QFETCH(int, character);

        for (bool readOnly : {false, true}) {
            TEdit edit;
            edit.setText(QStringLiteral("12"));
            edit.SetReadOnly(readOnly);
            QStringList calls;
            edit.OnKeyDown = [&](TEdit *sender, std::uint16_t &vk, Qt::KeyboardModifiers shift) {
                QCOMPARE(sender, &edit);
                QCOMPARE(shift, modifiers);
                calls << QStringLiteral("down %1").arg(vk);
            };
            edit.OnKeyPress = [&](TEdit *sender, QChar &c) {
                QCOMPARE(sender, &edit);
                // The field has not applied the key yet.
                calls << QStringLiteral("press %1 on %2").arg(c.unicode()).arg(sender->text());
            };
            send(&edit, {key, modifiers, text});

            QStringList expected{QStringLiteral("down %1").arg(virtualKey)};
            if (character >= 0)
                expected << QStringLiteral("press %1 on 12").arg(character);
            QCOMPARE(calls, expected);
        }
    }

    void hookResults()
    {
        TEdit edit;
        edit.setText(QStringLiteral("12"));
        edit.setCursorPosition(2);

        // Key code 0 from the key-down hook takes a key without a character...
        edit.OnKeyDown = [](TEdit *, std::uint16_t &vk, Qt::KeyboardModifiers) {
            if (vk == 0x25 || vk == 0x35)
                vk = 0;
        };
        send(&edit, {Qt::Key_Left, {}, {}});
        QCOMPARE(edit.cursorPosition(), 2);
        // ...but not the character of a key.
        send(&edit, {Qt::Key_5, {}, QStringLiteral("5")});
        QCOMPARE(edit.text(), QStringLiteral("125"));

        // The key-press hook may drop or replace the character.
        edit.OnKeyPress = [](TEdit *, QChar &c) {
            if (c == u'.')
                c = u',';
            else if (c == u'x')
                c = QChar();
        };
        send(&edit, {Qt::Key_Period, {}, QStringLiteral(".")});
        send(&edit, {Qt::Key_X, {}, QStringLiteral("x")});
        QCOMPARE(edit.text(), QStringLiteral("125,"));

        // A replacement is not typed into a read-only field.
        edit.SetReadOnly(true);
        send(&edit, {Qt::Key_Period, {}, QStringLiteral(".")});
        QCOMPARE(edit.text(), QStringLiteral("125,"));
    }

    void hookFailureIsReported()
    {
        // A failing hook ends in the error box, not in an exception through Qt;
        // the character of the key still comes after a failed key-down.
        MessageBoxCatcher boxes;
        TEdit edit;
        edit.OnKeyDown = [](TEdit *, std::uint16_t &, Qt::KeyboardModifiers) {
            throw kal::EConvertError(QStringLiteral("kaputt"));
        };
        bool pressed = false;
        edit.OnKeyPress = [&](TEdit *, QChar &) { pressed = true; };
        send(&edit, {Qt::Key_5, {}, QStringLiteral("5")});
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("kaputt.")});
        QVERIFY(pressed);
    }

    // --- Typing into the window's fields -------------------------------------

    void typing_data()
    {
        // clang-format off
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("expected");

        auto keys = [](std::initializer_list<const char *> list) {
            QStringList out;
            for (const char *k : list)
                out << QString::fromUtf8(k);
            return out;
        };
        QTest::newRow("12,5 then a second comma") << "Edit1"
                                                  << "" << false << keys({"1", "2", ",", "5", ","}) << "12,5";
        QTest::newRow("selected 1,5: comma dropped, 7 replaces") << "Edit1"
                                                                 << "1,5" << true << keys({",", "7"}) << "7";
        QTest::newRow("period dropped") << "Edit2"
                                        << "3" << false << keys({".", "5"}) << "35";
        QTest::newRow("exponent letters dropped") << "Edit3"
                                                  << "3" << false << keys({"e", "E"}) << "3";
        QTest::newRow("plus dropped") << "Edit5"
                                      << "3" << false << keys({"+"}) << "3";
        QTest::newRow("blank dropped") << "Edit7"
                                       << "3" << false << keys({" "}) << "3";
        QTest::newRow("5-") << "Edit8"
                            << "" << false << keys({"5", "-"}) << "5-";
        QTest::newRow("--") << "Edit9"
                            << "" << false << keys({"-", "-"}) << "--";
        QTest::newRow("minus at the start") << "Edit1"
                                            << "12" << false << keys({"Home", "-"}) << "-12";
        QTest::newRow("Ctrl+V dropped") << "Edit14"
                                        << "12" << false << keys({"Ctrl+V"}) << "12";
        QTest::newRow("Ctrl+X dropped") << "Edit1"
                                        << "12" << true << keys({"Ctrl+X"}) << "12";
        QTest::newRow("Ctrl+Z dropped") << "Edit1"
                                        << "" << false << keys({"1", "2", "Ctrl+Z"}) << "12";
        QTest::newRow("Backspace") << "Edit1"
                                   << "12,5" << false << keys({"Backspace", "Backspace"}) << "12";
        QTest::newRow("comma again once deleted")
            << "Edit1"
            << "12,5" << false << keys({"Backspace", "Backspace", ",", "7"}) << "12,7";
        QTest::newRow("keys without a character") << "Edit1"
                                                  << "123" << false << keys({"Home", "Delete"}) << "23";
        QTest::newRow("keypad digits") << "Edit1"
                                       << "" << false << keys({"KP4", "KP2"}) << "42";
        QTest::newRow("read-only field") << "Edit11"
                                         << "8" << false << keys({"5", ",", "Backspace"}) << "8";
        // clang-format on
    }

    void typing()
    {
        QFETCH(QString, field);
        QFETCH(QString, initial);
        QFETCH(bool, selectAll);
        QFETCH(QStringList, keys);
        QFETCH(QString, expected);

        MessageBoxCatcher boxes;
        auto form = makeShownForm();
        auto *edit = form->findChild<TEdit *>(field);
        QVERIFY(edit);
        QApplication::clipboard()->setText(QStringLiteral("999"));
        edit->setFocus();
        edit->setText(initial);
        if (selectAll)
            edit->selectAll();
        else
            edit->setCursorPosition(int(initial.size()));
        for (const QString &k : keys)
            send(edit, stroke(k));
        QCOMPARE(edit->text(), expected);
        QCOMPARE(boxes.texts(), QStringList());
    }

    void inputMethodText()
    {
        auto form = makeShownForm();
        form->Edit2->setText(QStringLiteral("1"));
        form->Edit2->setCursorPosition(1);
        QInputMethodEvent event;
        event.setCommitString(QStringLiteral("2a,3.,4"));
        QApplication::sendEvent(form->Edit2, &event);
        QCOMPARE(form->Edit2->text(), QStringLiteral("12,34"));
    }

    void pointLocale()
    {
        // Under a locale with a decimal point the fields take the point, once,
        // and drop the comma. The system locale is read once per process, so
        // the check runs in a child process of this program.
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
        env.insert(QStringLiteral("KALVARO_POINT_LOCALE_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(120000));
        const QString output = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
        QCOMPARE(output, QStringLiteral("separator . typed 12.57"));
        QCOMPARE(child.exitCode(), 0);
    }

    void contextMenuPasteIsNotFiltered()
    {
        // Paste outside typing (here the field's own paste action, as the
        // context menu runs it) puts the text in as it is.
        auto form = makeShownForm();
        QApplication::clipboard()->setText(QStringLiteral("1.5e3"));
        form->Edit1->setText(QString());
        form->Edit1->paste();
        QCOMPARE(form->Edit1->text(), QStringLiteral("1.5e3"));
    }

    // --- Whole-text selection on focus ---------------------------------------

    void autoSelect_data()
    {
        // clang-format off
        QTest::addColumn<Qt::FocusReason>("reason");
        QTest::addColumn<bool>("selected");

        QTest::newRow("tab") << Qt::TabFocusReason << true;
        QTest::newRow("back tab") << Qt::BacktabFocusReason << true;
        QTest::newRow("by the program") << Qt::OtherFocusReason << true;
        QTest::newRow("shortcut") << Qt::ShortcutFocusReason << true;
        QTest::newRow("window activated again") << Qt::ActiveWindowFocusReason << false;
        QTest::newRow("context menu closed") << Qt::PopupFocusReason << false;
        QTest::newRow("mouse click") << Qt::MouseFocusReason << false;
        // clang-format on
    }

    void autoSelect()
    {
        QFETCH(Qt::FocusReason, reason);
        QFETCH(bool, selected);

        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *first = new TEdit;
        auto *second = new TEdit;
        layout->addWidget(first);
        layout->addWidget(second);
        second->setText(QStringLiteral("123,45"));
        second->setReadOnly(reason == Qt::ShortcutFocusReason); // read-only fields select too
        activate(&window);
        first->setFocus();
        QVERIFY(first->hasFocus());
        second->setCursorPosition(2);

        if (reason == Qt::MouseFocusReason)
            QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(4, second->height() / 2));
        else
            second->setFocus(reason);
        QVERIFY(second->hasFocus());
        QCOMPARE(second->selectedText(), selected ? QStringLiteral("123,45") : QString());
    }

    // --- Enter -----------------------------------------------------------------

    void enter_data()
    {
        // clang-format off
        QTest::addColumn<QString>("field");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("rcl");       // the R/C/L handler, else the coil one
        QTest::addColumn<bool>("keepShift"); // the graph's shift survives

        const Qt::KeyboardModifiers none, shift(Qt::ShiftModifier), ctrl(Qt::ControlModifier);
        QTest::newRow("R") << "Edit1" << none << true << false;
        QTest::newRow("C") << "Edit2" << none << true << false;
        QTest::newRow("F keeps the shift") << "Edit3" << none << true << true;
        QTest::newRow("L") << "Edit5" << none << true << false;
        QTest::newRow("read-only inductance: R/C/L handler") << "Edit11" << none << true << false;
        QTest::newRow("Shift+Enter in F") << "Edit3" << shift << true << true;
        QTest::newRow("Ctrl+Enter in R") << "Edit1" << ctrl << true << false;
        QTest::newRow("da") << "Edit7" << none << false << true;
        QTest::newRow("di") << "Edit8" << none << false << true;
        QTest::newRow("turns") << "Edit9" << none << false << true;
        QTest::newRow("wire length") << "Edit10" << none << false << true;
        QTest::newRow("coil length") << "Edit14" << none << false << true;
        QTest::newRow("read-only k: coil handler") << "Edit12" << none << false << true;
        QTest::newRow("read-only L/D: coil handler") << "Edit13" << none << false << true;
        QTest::newRow("Ctrl+Enter in da") << "Edit7" << ctrl << false << true;
        // clang-format on
    }

    void enter()
    {
        QFETCH(QString, field);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, rcl);
        QFETCH(bool, keepShift);

        MessageBoxCatcher boxes;
        auto form = makeShownForm();
        activate(form.get());
        auto *edit = form->findChild<TEdit *>(field);
        QVERIFY(edit);
        edit->setFocus();
        QVERIFY(edit->hasFocus());
        const QString text = edit->text();
        edit->setCursorPosition(1);
        QVERIFY(!edit->hasSelectedText());

        form->GraphOffset = 37;
        form->GraphOffsetBase = 37;
        form->setWindowTitle(QStringLiteral("vorher"));
        FocusCounter viaRcl(form->Edit4), viaCoil(form->Edit11);

        send(edit, {Qt::Key_Return, modifiers, QStringLiteral("\r")});

        QCOMPARE(boxes.texts(), QStringList());
        // The R/C/L recalculation puts the caption back; the coil one does not touch it.
        QCOMPARE(form->windowTitle(), rcl ? QStringLiteral("Kalvaro") : QStringLiteral("vorher"));
        QCOMPARE(form->GraphOffset, keepShift ? 37 : 0);
        // Away to the section's result field and straight back: all selected.
        QCOMPARE(viaRcl.arrivals, rcl ? 1 : 0);
        // Enter in Edit11 itself: its own return counts as an arrival there.
        QCOMPARE(viaCoil.arrivals, rcl ? (edit == form->Edit11 ? 1 : 0) : 1);
        QVERIFY(edit->hasFocus());
        QCOMPARE(edit->selectedText(), edit->text());
        QVERIFY(!edit->text().isEmpty());
        if (field != u"Edit11" && field != u"Edit12" && field != u"Edit13")
            QCOMPARE(edit->text(), text);
    }

    void enterRefused_data()
    {
        // clang-format off
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("setField");
        QTest::addColumn<QString>("setText");
        QTest::addColumn<QString>("message");

        QTest::newRow("check refuses R = 0") << "Edit1"
                                             << "Edit1"
                                             << "0"
                                             << "Bei RCL-Parallelschaltung darf R nicht Null sein !";
        QTest::newRow("R not a number") << "Edit1"
                                        << "Edit1"
                                        << "5-"
                                        << "'5-' ist kein gültiger Fließkommawert.";
        QTest::newRow("F field, R refused") << "Edit3"
                                            << "Edit1"
                                            << "0"
                                            << "Bei RCL-Parallelschaltung darf R nicht Null sein !";
        QTest::newRow("coil: diameter too small for the wire")
            << "Edit7"
            << "Edit8"
            << "50"
            << "Außendurchmesser für vorgegebene Drahtdicke zu klein !";
        QTest::newRow("read-only k: box, not the caption") << "Edit12"
                                                           << "Edit8"
                                                           << "50"
                                                           << "Außendurchmesser für vorgegebene Drahtdicke zu klein !";
        // clang-format on
    }

    void enterRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, setField);
        QFETCH(QString, setText);
        QFETCH(QString, message);

        MessageBoxCatcher boxes;
        auto form = makeShownForm();
        activate(form.get());
        auto *edit = form->findChild<TEdit *>(field);
        QVERIFY(edit);
        form->findChild<TEdit *>(setField)->setText(setText);
        edit->setFocus();
        edit->setCursorPosition(0);
        FocusCounter viaRcl(form->Edit4), viaCoil(form->Edit11);

        send(edit, {Qt::Key_Return, {}, QStringLiteral("\r")});

        QCOMPARE(boxes.texts(), QStringList{message});
        // The focus stays where it was and nothing gets selected.
        QCOMPARE(viaRcl.arrivals, 0);
        QCOMPARE(viaCoil.arrivals, 0);
        QCOMPARE(form->focusWidget(), edit);
        QVERIFY(!edit->hasSelectedText());
    }
};

// The child of TestEntry::pointLocale: types into a field and reports.
static int typeUnderPointLocale()
{
    auto form = makeShownForm();
    form->Edit1->setText(QString());
    for (const char *k : {"1", "2", ".", "5", ".", ",", "7"})
        send(form->Edit1, stroke(QString::fromLatin1(k)));
    QTextStream(stdout) << "separator " << kal::decimalSeparator() << " typed " << form->Edit1->text() << Qt::endl;
    return 0;
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("KALVARO_POINT_LOCALE_CHILD"))
        return typeUnderPointLocale();
    QTEST_SET_MAIN_SOURCE_PATH
    TestEntry test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_entry.moc"
