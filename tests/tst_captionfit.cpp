// Every caption and every list item fully visible in its box, in German and
// in English: the width of each text in the control's own font against the
// room the style leaves for it (frames, arrow buttons, check marks and text
// margins taken off).

#include "testsupport.h"

#include "about/fileversion.h"
#include "about/unit_about.h"
#include "core/coil/inductance.h"
#include "core/rcl/format.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

#include <functional>

namespace {

// Where a text is measured: its room in the control, and the font.
struct Room
{
    // Both sizes start at -1, so a room that was never filled in fails the comparisons in fits():
    // even an empty text needs 0 pixels.
    int width = -1;
    int height = -1;
    QFont font;
};

// contentsRect() already leaves out the frame, but not the label's own margin, so that is taken
// off on each side here.
Room labelRoom(QLabel *l)
{
    const QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    return {r.width(), r.height(), l->font()};
}

// The title is passed in rather than read from the box, because fits() also measures titles that
// the box shows only after certain switches. The option is filled by hand to let the style place
// the label for that title.
Room groupBoxRoom(QGroupBox *g, const QString &title)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = title;
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    // The caption stands in its label rectangle, which must lie within the box.
    const QRect inside = label.intersected(g->rect().adjusted(1, 0, -1, 0));
    return {inside.width(), inside.height(), g->font()};
}

// Serves check boxes and radio buttons alike: the caller names the style element that holds the
// text beside the mark. The rectangle is cut to the widget, so that room outside the button does
// not count.
Room checkRoom(QAbstractButton *b, QStyle::SubElement contents)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    const QRect r = b->style()->subElementRect(contents, &opt, b).intersected(b->rect());
    return {r.width(), r.height(), b->font()};
}

Room pushButtonRoom(QPushButton *b)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    const QRect r = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    return {r.width(), r.height(), b->font()};
}

// The frame width of the style is taken off on each side, so a button 30 pixels wide with a frame
// of 2 leaves 26 for its text.
Room toolButtonRoom(QToolButton *b)
{
    const int fw = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    const QRect r = b->rect().adjusted(fw, fw, -fw, -fw);
    return {r.width(), r.height(), b->font()};
}

// The closed list shows its item in the edit field, one pixel in on each side.
Room closedComboRoom(QComboBox *c)
{
    // The option carries the current text, so the caller must select the item before asking for
    // the room.
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = false;
    opt.frame = c->hasFrame();
    opt.currentText = c->currentText();
    opt.subControls = QStyle::SC_All;
    const QRect r =
        c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).adjusted(1, 0, -1, 0);
    return {r.width(), r.height(), c->font()};
}

// A row of the open list: the row less the item text margins.
Room listRowRoom(QComboBox *c, int item)
{
    // The row is read while the popup is open, since the view gets its real size and layout when
    // shown. The popup is closed again before the room is returned.
    c->showPopup();
    QAbstractItemView *view = c->view();
    const QRect row = view->visualRect(c->model()->index(item, 0));
    // The margin counts on both sides: a focus margin of 2 gives 3, and the row loses 6 pixels.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    Room room{row.width() - 2 * margin, row.height(), view->font()};
    c->hidePopup();
    return room;
}

// The units a formatter can return, found by asking it over its whole range.
QStringList formatterUnits(const std::function<sErg(double)> &format)
{
    QStringList units;
    // Three values in each of 34 decades. Values away from the power of ten matter because a unit
    // limit can lie just beside it: tst_coil.cpp expects nanoHenry for the double nearest 1e-6, so
    // microHenry has to be found by 3.3e-6.
    for (int e = -18; e <= 15; ++e) {
        for (double m : {1.0, 3.3, 9.99}) {
            try {
                const QString unit = format(m * std::pow(10.0, e)).Einheit;
                // An empty unit, as FormatHenry gives for values too small to show, needs no row.
                // Repeated units are dropped too.
                if (!unit.isEmpty() && !units.contains(unit))
                    units << unit;
            } catch (const std::exception &) {
                // Beyond the formatter's range.
            }
        }
    }
    return units;
}

// Tells fits() in which window to look for the control, since both windows use names such as
// Label1 or Label2 on their own.
enum class Where { Main, About };

} // namespace

// Needed for a test data column of this type. The macro specialises a Qt template and so has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Where)

class TestCaptionFit : public WindowTest
{
    Q_OBJECT

    std::unique_ptr<Tabout> aboutWindow;
    // Language mark at the front of the row names, set by fits_data() before each call of
    // addRows(). It keeps rows apart whose text is the same in both languages.
    QString prefix;

    // The values must be streamed in the order in which fits_data() adds the columns. The row name
    // joins prefix, control, kind and text, so a failure already names the caption concerned.
    void row(Where where, const QString &control, const QString &how, const QString &text)
    {
        QTest::newRow(qPrintable(prefix + control + u' ' + how + u' ' + text)) << where << control << how << text;
    }

private slots:
    void init() { openWindow(); }
    void cleanup()
    {
        // The about window was built on the form, so it goes first. In rows for the main window
        // the pointer is null and the reset does nothing.
        aboutWindow.reset();
        closeWindow();
    }

    void fits_data()
    {
        QTest::addColumn<Where>("where");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");

        // Qt Test calls this once before init() runs for the first row, so the member window is
        // not open yet. addRows() therefore makes a window of its own, inside the language scope.
        for (const kal::UiLanguage lang : {kal::UiLanguage::German, kal::UiLanguage::English}) {
            prefix = lang == kal::UiLanguage::English ? QStringLiteral("en ") : QStringLiteral("de ");
            LanguageScope scope(lang);
            addRows();
        }
    }

private:
    void addRows()
    {
        MessageBoxCatcher catcher;
        auto w = makeShownForm();

        // The form's captions as the window shows them at start.
        for (QLabel *l : w->findChildren<QLabel *>())
            row(Where::Main, l->objectName(), QStringLiteral("caption"), l->text());
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            row(Where::Main, b->objectName(), QStringLiteral("caption"), b->text());
        for (QGroupBox *g : w->findChildren<QGroupBox *>())
            row(Where::Main, g->objectName(), QStringLiteral("title"), g->title());
        for (QComboBox *c : w->findChildren<QComboBox *>())
            for (int i = 0; i < c->count(); ++i) {
                // Each item is measured twice, since the edit field and the open list leave
                // different room: three items give six rows.
                row(Where::Main, c->objectName(), QStringLiteral("closed"), c->itemText(i));
                row(Where::Main, c->objectName(), QStringLiteral("list"), c->itemText(i));
            }

        // What the switches make of the result name and the circuit title.
        QSet<QString> names{w->Label4->text()}, titles{w->GroupBox1->title()};
        // Runs through the 16 switch settings, one bit for each switch. With bits = 13 (8 + 4 +
        // 1), CheckBox1 and CheckBox3 are checked, CheckBox2 is not, and RadioButton2 is chosen.
        for (int bits = 0; bits < 16; ++bits) {
            w->CheckBox1->setChecked(bits & 1);
            w->CheckBox2->setChecked(bits & 2);
            w->CheckBox3->setChecked(bits & 4);
            (bits & 8 ? w->RadioButton2 : w->RadioButton1)->setChecked(true);
            // Called after the four switches are set, so the captions read next belong to the
            // complete setting.
            w->runHandler([&] { w->CheckBox1Click(); });
            const QString name = w->Label4->text(), title = w->GroupBox1->title();
            if (!names.contains(name))
                row(Where::Main, QStringLiteral("Label4"), QStringLiteral("result name"), name);
            if (!titles.contains(title))
                row(Where::Main, QStringLiteral("GroupBox1"), QStringLiteral("circuit title"), title);
            names << name;
            titles << title;
        }

        // The unit captions beside the results.
        const QString shown = QStringLiteral("[ %1 ]");
        for (const QString &u : formatterUnits(rcl::FormatOhm))
            row(Where::Main, QStringLiteral("Label5"), QStringLiteral("unit"), shown.arg(u));
        for (const QString &u : formatterUnits(rcl::FormatHertz))
            row(Where::Main, QStringLiteral("Label7"), QStringLiteral("unit"), shown.arg(u));
        for (const QString &u : formatterUnits(kal::coil::FormatHenry))
            row(Where::Main, QStringLiteral("Label11"), QStringLiteral("unit"), shown.arg(u));

        // The inductance section's title: cleared by every calculation, or a
        // geometry error in red.
        row(Where::Main, QStringLiteral("GroupBox3"), QStringLiteral("coil title"),
            TForm1::tr("Berechnung der Induktivität "));
        for (const char *title : {"Außendurchmesser für vorgegebene Drahtdicke zu klein !",
                                  "Spulenlänge für vorgegebene Drahtdicke und Anzahl Windungen zu klein !"})
            row(Where::Main, QStringLiteral("GroupBox3"), QStringLiteral("coil title"),
                QCoreApplication::translate("kal::coil", title));

        // The about window.
        Tabout about(w.get());
        for (QLabel *l : about.findChildren<QLabel *>())
            if (l->objectName() != u"Label2" && l->objectName() != u"StaticText1") // sized to fit, wraps
                row(Where::About, l->objectName(), QStringLiteral("caption"), l->text());
        row(Where::About, QStringLiteral("Label1"), QStringLiteral("caption"), QStringLiteral("Kalvaro"));
        row(Where::About, QStringLiteral("aboutweg"), QStringLiteral("caption"), about.aboutweg->text());
    }

private slots:
    void fits()
    {
        QFETCH(Where, where);
        QFETCH(QString, control);
        QFETCH(QString, how);
        QFETCH(QString, text);

        QWidget *top = form.get();
        if (where == Where::About) {
            aboutWindow = std::make_unique<Tabout>(form.get());
            aboutWindow->show();
            QVERIFY(QTest::qWaitForWindowExposed(aboutWindow.get()));
            top = aboutWindow.get();
        }
        // Rows carry object names instead of pointers, because the window that addRows() read is
        // gone by the time a row runs.
        QWidget *w = top->findChild<QWidget *>(control);
        QVERIFY2(w, qPrintable(control));

        Room room;
        if (auto *c = qobject_cast<QComboBox *>(w)) {
            const int item = c->findText(text);
            QVERIFY(item >= 0);
            // Selected first, because closedComboRoom() reads the current text.
            c->setCurrentIndex(item);
            room = how == QStringLiteral("list") ? listRowRoom(c, item) : closedComboRoom(c);
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            l->setText(text);
            room = labelRoom(l);
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            room = groupBoxRoom(g, text);
        } else if (auto *b = qobject_cast<QCheckBox *>(w)) {
            room = checkRoom(b, QStyle::SE_CheckBoxContents);
        } else if (auto *b = qobject_cast<QRadioButton *>(w)) {
            room = checkRoom(b, QStyle::SE_RadioButtonContents);
        } else if (auto *b = qobject_cast<QPushButton *>(w)) {
            room = pushButtonRoom(b);
        } else if (auto *b = qobject_cast<QToolButton *>(w)) {
            room = toolButtonRoom(b);
        } else {
            // A kind of control without a measure fails here, so a new one on the form cannot pass
            // unmeasured.
            QFAIL(qPrintable(QStringLiteral("no measure for ") + w->metaObject()->className()));
        }

        const QFontMetrics fm(room.font);
        const int need = fm.horizontalAdvance(text);
        // An exact fit passes: 80 pixels of text in 80 pixels of room.
        QVERIFY2(need <= room.width,
                 qPrintable(QStringLiteral("'%1' needs %2 px, has %3").arg(text).arg(need).arg(room.width)));
        QVERIFY2(fm.height() <= room.height,
                 qPrintable(QStringLiteral("'%1' is %2 px high, has %3").arg(text).arg(fm.height()).arg(room.height)));
    }
};

QTEST_MAIN(TestCaptionFit)
#include "tst_captionfit.moc"
