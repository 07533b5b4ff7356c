#include "app/pas_Kalvaro.h"

#include "controls/edit.h"
#include "controls/zdxScrollBar.h"
#include "core/coil/inductance.h"
#include "core/platform/numtext.h"
#include "platform/image.h"
#include "platform/messagebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QScopeGuard>

namespace {

// The caption of a group box is drawn in its palette's window text colour;
// its children carry their own colours, so this colours the caption alone.
void setCaptionColor(QGroupBox *box, const QColor &color)
{
    QPalette pal = box->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive})
        pal.setColor(group, QPalette::WindowText, color);
    box->setPalette(pal);
}

void enable(std::initializer_list<QWidget *> widgets, bool enabled)
{
    for (QWidget *w : widgets)
        w->setEnabled(enabled);
}

} // namespace

bool TForm1::CalcInductance(bool ShowMessageBox)
{
    using namespace kal::coil;

    // Whichever way this ends, the fields' names follow their captions.
    const auto renamed = qScopeGuard([this] { UpdateCoilNames(); });
    // Every call clears an error that an earlier one showed in the caption.
    GroupBox3->setTitle(tr("Berechnung der Induktivität "));
    setCaptionColor(GroupBox3, QColor(0, 0, 128));
    if (!CheckInputs || SilentCoilUpdate)
        return false;

    const int t = ComboBox6->currentIndex();
    enable({Label8, Edit9, zdxScrollBar7}, t == AirCoil);
    zdxScrollBar8->setEnabled(t == StraightConductor);
    Edit10->SetReadOnly(t != StraightConductor);
    enable({Label3, Edit7, zdxScrollBar5}, t != StraightConductor);
    // Every type needs the wire thickness: the straight conductor's formula too.
    enable({Label6, Edit8, zdxScrollBar6}, true);
    enable({Label14, Edit14, zdxScrollBar9}, t == AirCoil);
    enable({Label12, Label13, Edit12, Edit13, CheckBox4, GroupBox5}, t == AirCoil);

    CoilGeometry g;
    g.da = kal::textToFloat(Edit7->Text());
    g.di = kal::textToFloat(Edit8->Text());
    g.n = kal::textToFloat(Edit9->Text());
    g.l = kal::textToFloat(Edit14->Text());
    g.lw = kal::textToFloat(Edit10->Text());
    meanDiameter(g.da, g.di); // an overflow ends the call here, before anything below
    Label15->setEnabled(false);

    const bool correction = CheckBox4->isChecked();
    switch (t) {
    case AirCoil:
        Image2->setToolTip(tr(" D = da - di "));
        Image3->setToolTip(correction ? tr(" Genauere Formel mit unter 1 % Fehlerabweichung falls L > 0,4 di ")
                                      : tr(" Theoretisch korrekte Formel für eine unendlich lange einlagige "
                                           "Zylinderspule ohne Kern "));
        break;
    case Loop:
        Image2->setToolTip(tr(" D = da - di ;  d =  di "));
        Image3->setToolTip(
            tr(" Bei der Leiterschleife wird im Programm statt der angezeigten eine genauere Formel verwendet "));
        break;
    case StraightConductor:
        Image2->setToolTip(tr(" d = di "));
        Image3->setToolTip(tr(" Formel gilt für dünne Leiter : Leiterlänge >> Durchmesser "));
        break;
    default:
        break;
    }

    const InductanceResult r = evaluateInductance(t, correction, g);
    if (r.status != InductanceResult::Status::Ok) {
        if (r.boxAlways || ShowMessageBox) {
            kal::showErrorBox(this, r.message);
        } else {
            setCaptionColor(GroupBox3, QColor(255, 0, 0));
            GroupBox3->setTitle(r.message);
        }
        return false;
    }

    // Written one after the other: a rounding failure keeps what came before.
    if (r.wireLengthComputed)
        Edit10->SetText(wireLengthText(r.lw));
    if (r.hasCorrectionValues) {
        Edit13->SetText(quotientText(g.l, r.D));
        Edit12->SetText(correctionFactorText(r.k));
        if (correction)
            Label15->setEnabled(r.toleranceExceeded);
    }

    CoilInductance = r.L;
    const sErg shown = FormatHenry(r.L);
    Label11->setText(QStringLiteral("[ ") + shown.Einheit + QStringLiteral(" ]"));
    Edit11->SetText(shown.Wert);
    return true;
}
