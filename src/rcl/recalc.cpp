// The R/C/L section of the main window: recalculation, input checks, the
// component switches, units and connection, and the four sliders.

#include "app/pas_Kalvaro.h"

#include "controls/edit.h"
#include "controls/zdxScrollBar.h"
#include "core/platform/arith.h"
#include "core/platform/errors.h"
#include "core/platform/numtext.h"
#include "core/rcl/format.h"
#include "core/rcl/impedance.h"
#include "platform/messagebox.h"
#include "platform/timer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>

double TForm1::Impedance(double R, double C, double L, double Omega)
{
    const rcl::ImpedanceResult result = rcl::impedance(Switches(), R, C, L, Omega);
    if (result.failed)
        setWindowTitle(tr(" RCL : Fehler Berechnung"));
    return result.z;
}

bool TForm1::InputsValid()
{
    if (!CheckInputs)
        return true;
    const QString message =
        rcl::firstFailedCheck(Switches(), {Edit1->Text(), Edit2->Text(), Edit5->Text(), Edit3->Text()});
    if (message.isEmpty())
        return true;
    kal::showErrorBox(this, message);
    return false;
}

bool TForm1::RecalcRCL(bool KeepShift)
{
    // Whichever way this ends, the fields' names follow their captions.
    const auto renamed = qScopeGuard([this] { UpdateRclNames(); });
    Timer1->SetEnabled(false);
    setWindowTitle(QStringLiteral("Kalvaro"));
    if (!KeepShift) {
        GraphOffset = 0;
        GraphOffsetBase = 0;
    }
    if (!InputsValid())
        return false;

    // What is written before a failure stays written; the caption tells.
    try {
        CircuitR = kal::textToFloat(Edit1->Text());
        CircuitC = kal::textToFloat(Edit2->Text());
        CircuitL = kal::textToFloat(Edit5->Text());
        const double F = kal::textToFloat(Edit3->Text());

        const kal::Extended U = kal::unitFactor(ComboBox1->currentIndex());
        const kal::Extended rFactor = kal::unitFactor(ComboBox2->currentIndex());
        const kal::Extended cFactor = kal::unitFactor(ComboBox3->currentIndex());
        const kal::Extended lFactor = kal::unitFactor(ComboBox5->currentIndex());
        CircuitR = kal::toDouble(CircuitR * rFactor);
        CircuitC = kal::toDouble(1e-12L * CircuitC * cFactor);
        CircuitL = kal::toDouble(1e-9L * CircuitL * lFactor);

        const double Omega = rcl::angularFrequency(F, U);
        const double Z = Impedance(CircuitR, CircuitC, CircuitL, Omega);
        sErg r = rcl::FormatOhm(Z);
        Label5->setText(QStringLiteral("[ ") + r.Einheit + QStringLiteral(" ]"));
        Edit4->SetText(r.Wert);
        Label4->setText(rcl::resultName(Switches()));

        const int n = int(CheckBox2->isChecked()) + int(CheckBox3->isChecked());

        SpeedButton1->setEnabled(n == 2);
        Label7->setEnabled(n == 2);
        Edit6->setEnabled(n == 2);
        if (n == 2) {
            ResonanceFreq = rcl::resonanceFrequency(CircuitL, CircuitC);
            r = rcl::FormatHertz(ResonanceFreq);
            Label7->setText(QStringLiteral("[ ") + r.Einheit + QStringLiteral(" ]"));
            Edit6->SetText(r.Wert);
            // "Fr" only where the resonance lies in the graph's unit range.
            SpeedButton1->setEnabled(U <= ResonanceFreq && ResonanceFreq <= 1000 * U);
        }
        Timer1->SetEnabled(true);
    } catch (const kal::Exception &) {
        setWindowTitle(tr(" Fehler Berechnung"));
    }
    return true;
}

void TForm1::CheckBox1Click()
{
    GroupBox1->setTitle(tr("RCL : Scheinwiderstand Rs"));
    const bool r = CheckBox1->isChecked();
    const bool c = CheckBox2->isChecked();
    const bool l = CheckBox3->isChecked();
    const bool connectionMatters = int(r) + int(c) + int(l) >= 2;
    RadioButton1->setEnabled(connectionMatters);
    RadioButton2->setEnabled(connectionMatters);

    const char *title = nullptr;
    if (r && !c && !l)
        title = QT_TR_NOOP("R : Widerstand R");
    else if (!r && c && !l)
        title = QT_TR_NOOP("C : Blindwiderstand Rb");
    else if (!r && !c && l)
        title = QT_TR_NOOP("L : Blindwiderstand Rb");
    else if (r && c && !l)
        title = QT_TR_NOOP("RC : Scheinwiderstand Rs");
    else if (r && !c && l)
        title = QT_TR_NOOP("RL : Scheinwiderstand Rs");
    else if (!r && c && l)
        title = QT_TR_NOOP("CL : Scheinwiderstand Rs");
    else if (r && c && l)
        title = QT_TR_NOOP("RCL : Scheinwiderstand Rs");
    if (title)
        GroupBox1->setTitle(tr(title));

    RecalcRCL(false);
}

void TForm1::ComboBox1Change()
{
    // R may be set to 0 with the slider only in series; raising the minimum
    // moves the slider, whose handler runs before this one goes on.
    zdxScrollBar1->SetMin(RadioButton1->isChecked() ? 1 : 0);
    Edit4->setFocus();
    RecalcRCL(false);
}

namespace {
void sliderToField(const TzdxScrollBar *slider, TEdit *field)
{
    field->SetText(QString::number(rcl::SliderToValue(slider->Position())));
}
} // namespace

void TForm1::zdxScrollBar1Change()
{
    sliderToField(zdxScrollBar1, Edit1);
    RecalcRCL(false);
}

void TForm1::zdxScrollBar2Change()
{
    sliderToField(zdxScrollBar2, Edit2);
    RecalcRCL(false);
}

void TForm1::zdxScrollBar3Change()
{
    // Only the frequency keeps the graph's shift.
    sliderToField(zdxScrollBar3, Edit3);
    RecalcRCL(true);
}

void TForm1::zdxScrollBar4Change()
{
    sliderToField(zdxScrollBar4, Edit5);
    RecalcRCL(false);
}
