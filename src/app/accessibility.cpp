// What a screen reader learns of the main window. Qt names a field after the
// title of the group box it sits in, so all fields of a group sounded alike;
// here each field, slider and list gets the caption a sighted user reads
// beside it, with its unit, and keeps it current when the caption changes.

#include "app/pas_Kalvaro.h"

#include "controls/edit.h"
#include "controls/formcontrols.h"
#include "controls/zdxScrollBar.h"
#include "platform/image.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

namespace {

// On Linux Qt names a closed list after its chosen item; a list of units
// then says "[KOhm]" and nothing of what it sets. This one carries the
// given name and reports the chosen item as its value; as Qt's AT-SPI bridge
// still gives the chosen item as a list's name, it also tells which caption
// labels it.
class NamedComboBox : public QAccessibleWidget
{
public:
    explicit NamedComboBox(QComboBox *combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox)
    {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return combo()->currentText();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << showMenuAction(); }
    void doAction(const QString &action) override
    {
        if (action == showMenuAction())
            combo()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override
    {
        // Qt would give the group box around it as its label: the caption instead.
        auto out = QAccessibleWidget::relations(match);
        QWidget *caption = combo()->caption;
        if (!(match & QAccessible::Label) || !caption)
            return out;
        out.removeIf([](const auto &relation) { return relation.second & QAccessible::Label; });
        if (QAccessibleInterface *label = QAccessible::queryAccessibleInterface(caption))
            out.prepend({label, QAccessible::Label});
        return out;
    }

private:
    TComboBox *combo() const { return static_cast<TComboBox *>(widget()); }
};

// A bevel or a picture's panel: a separator or a pane with no name of its
// own (Qt would name it after the group box around it, a second time).
class PlainFrame : public QAccessibleWidget
{
public:
    explicit PlainFrame(QFrame *frame)
        : QAccessibleWidget(frame, frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine
                                       ? QAccessible::Separator
                                       : QAccessible::Pane)
    {}
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? widget()->accessibleName() : QAccessibleWidget::text(t);
    }
};

// The pictures (the graph, the coil and its formula) are graphics, not
// unnamed panes; the lists and frames of the main window get the
// interfaces above.
QAccessibleInterface *formAccessible(const QString &, QObject *object)
{
    if (auto *image = qobject_cast<kal::TImage *>(object))
        return new QAccessibleWidget(image, QAccessible::Graphic);
    if (auto *combo = qobject_cast<TComboBox *>(object))
        return new NamedComboBox(combo);
    if (auto *frame = qobject_cast<TFrame *>(object))
        return new PlainFrame(frame);
    return nullptr;
}

// Setting a name announces a change, so only a new one is set.
void setName(QWidget *w, const QString &name)
{
    if (w->accessibleName() != name)
        w->setAccessibleName(name);
}

void setDescription(QWidget *w, const QString &description)
{
    if (w->accessibleDescription() != description)
        w->setAccessibleDescription(description);
}

// A unit as a caption shows it, without the padding: "[ MOhm ]" -> "[MOhm]".
QString unitOf(const QString &shown)
{
    QString unit = shown;
    unit.remove(u' ');
    return unit;
}

// The caption without its unit: "Durchmesser da [mm]" -> "Durchmesser da".
QString withoutUnit(const QString &caption)
{
    const qsizetype bracket = caption.indexOf(u'[');
    return (bracket < 0 ? caption : caption.left(bracket)).simplified();
}

// A hint as a description: without the blanks that pad it on screen.
void describeByHint(QWidget *w, const QWidget *hintOwner)
{
    setDescription(w, hintOwner->toolTip().trimmed());
}

} // namespace

void TForm1::installAccessibleFactory()
{
    // Once for the program, before the first control exists: with a screen
    // reader attached, Qt makes a control's interface as soon as it is built.
    static const bool installed = [] {
        QAccessible::installFactory(formAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

void TForm1::setUpAccessibility()
{
    // The captions are the fields' labels too (AT-SPI "labelled by").
    const std::pair<QLabel *, QWidget *> buddies[] = {
        {Label2, Edit3},   {Label4, Edit4},  {Label3, Edit7},   {Label6, Edit8},   {Label8, Edit9},
        {Label14, Edit14}, {Label9, Edit10}, {Label10, Edit11}, {Label13, Edit13}, {Label12, Edit12}};
    for (auto [label, field] : buddies)
        label->setBuddy(field);

    const std::pair<QComboBox *, QWidget *> captions[] = {{ComboBox2, CheckBox1},
                                                          {ComboBox3, CheckBox2},
                                                          {ComboBox5, CheckBox3},
                                                          {ComboBox1, Label2},
                                                          {ComboBox6, GroupBox4}};
    for (auto [list, caption] : captions)
        static_cast<TComboBox *>(list)->caption = caption;
    UpdateRclNames();
    UpdateCoilNames();
    setName(Image1, tr("Impedanz-Grafik"));
    setName(Image2, tr("Bild der Bauart"));
    setName(Image3, tr("Formel"));
    UpdateGraphDescription();

    for (QWidget *w : findChildren<QWidget *>())
        if (!w->toolTip().isEmpty())
            describeByHint(w, w);
    // The fields whose caption carries the hint.
    describeByHint(Edit7, Label3);
    describeByHint(zdxScrollBar5, Label3);
    describeByHint(Edit8, Label6);
    describeByHint(zdxScrollBar6, Label6);
}

void TForm1::UpdateRclNames()
{
    const QString slider = tr("Schieberegler");
    const QString unitList = tr("Einheit");
    struct Row
    {
        QString caption;
        QComboBox *unit;
        TEdit *field;
        TzdxScrollBar *bar;
    };
    const Row rows[] = {{CheckBox1->text(), ComboBox2, Edit1, zdxScrollBar1},
                        {CheckBox2->text(), ComboBox3, Edit2, zdxScrollBar2},
                        {CheckBox3->text(), ComboBox5, Edit5, zdxScrollBar4},
                        {Label2->text(), ComboBox1, Edit3, zdxScrollBar3}};
    for (const Row &r : rows) {
        // Before the first unit is chosen a field has no unit yet.
        const QString unit = unitOf(r.unit->currentText());
        setName(r.field, unit.isEmpty() ? r.caption : r.caption + u' ' + unit);
        setName(r.bar, r.caption + QStringLiteral(", ") + slider);
        setName(r.unit, r.caption + QStringLiteral(", ") + unitList);
    }
    setName(Edit4, Label4->text() + u' ' + unitOf(Label5->text()));
    // Qt names a group box inside another after the outer one's title.
    for (QGroupBox *g : {GroupBox1, GroupBox2})
        setName(g, g->title().trimmed());
    setName(Edit6, SpeedButton1->text() + u' ' + unitOf(Label7->text()));
}

void TForm1::UpdateCoilNames()
{
    const QString slider = tr("Schieberegler");
    const std::pair<QLabel *, TEdit *> fields[] = {{Label3, Edit7},   {Label6, Edit8},  {Label8, Edit9},
                                                   {Label14, Edit14}, {Label9, Edit10}, {Label13, Edit13},
                                                   {Label12, Edit12}};
    for (auto [label, field] : fields)
        setName(field, label->text().simplified());
    const std::pair<QLabel *, TzdxScrollBar *> bars[] = {{Label3, zdxScrollBar5},
                                                         {Label6, zdxScrollBar6},
                                                         {Label8, zdxScrollBar7},
                                                         {Label14, zdxScrollBar9},
                                                         {Label9, zdxScrollBar8}};
    for (auto [label, bar] : bars)
        setName(bar, withoutUnit(label->text()) + QStringLiteral(", ") + slider);
    setName(Edit11, Label10->text() + u' ' + unitOf(Label11->text()));
    setName(ComboBox6, GroupBox4->title().simplified());
    // The coil group's caption, or the error shown in it.
    for (QGroupBox *g : {GroupBox3, GroupBox4, GroupBox5})
        setName(g, g->title().trimmed());
    // The pictures' hints change with the type of conductor.
    describeByHint(Image2, Image2);
    describeByHint(Image3, Image3);
}

void TForm1::UpdateGraphDescription()
{
    setDescription(Image1, Label1->text());
}
