// The "Fr" button: the resonance becomes the working frequency and the graph
// marks it.

#include "app/pas_Kalvaro.h"
#include "core/graph/sampling.h"

#include "controls/edit.h"
#include "controls/zdxScrollBar.h"
#include "core/platform/arith.h"
#include "core/platform/numtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

void TForm1::SpeedButton1Click()
{
    // Edit3 is read in ComboBox1's unit. The resonance display shows the next
    // larger unit from 999 units on, so its text would be 1000 times too
    // small there: then the resonance is written anew in the list's unit.
    const int unit = ComboBox1->currentIndex();
    const bool sameUnit = Label7->text() == QStringLiteral("[ ") + graph::unitText(unit) + QStringLiteral(" ]");
    const QString resonance = sameUnit ? Edit6->Text() : graph::resonanceInUnit(ResonanceFreq, unit);
    const std::int32_t n = kal::roundInt(kal::textToFloat(resonance));
    // The slider's change handler writes its own value into Edit3 and
    // recalculates; the exact resonance text follows right after.
    zdxScrollBar3->SetPosition(graph::resonanceSliderPosition(n, zdxScrollBar3->Max()));
    Edit3->SetText(resonance);

    const std::int32_t kr = graph::resonanceColumn(ResonanceFreq, unit);
    RecalcRCL(graph::keepShiftFor(kr, GraphOffset));

    // C parallel to L without R: the ideal circuit is infinite at resonance.
    if (RadioButton1->isChecked() && !CheckBox1->isChecked() && CheckBox2->isChecked() && CheckBox3->isChecked())
        Edit4->SetText(QStringLiteral("      oo"));
}
