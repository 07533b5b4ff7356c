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
#include <QRadioButton>

void TForm1::SpeedButton1Click()
{
    const std::int32_t n = kal::roundInt(kal::textToFloat(Edit6->Text()));
    // The slider's change handler writes its own value into Edit3 and
    // recalculates; the exact resonance text follows right after.
    zdxScrollBar3->SetPosition(graph::resonanceSliderPosition(n, zdxScrollBar3->Max()));
    Edit3->SetText(Edit6->Text());

    const std::int32_t kr = graph::resonanceColumn(ResonanceFreq, ComboBox1->currentIndex());
    RecalcRCL(graph::keepShiftFor(kr, GraphOffset));

    // C parallel to L without R: the ideal circuit is infinite at resonance.
    if (RadioButton1->isChecked() && !CheckBox1->isChecked() && CheckBox2->isChecked() && CheckBox3->isChecked())
        Edit4->SetText(QStringLiteral("      oo"));
}
