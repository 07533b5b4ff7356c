#include "app/pas_Kalvaro.h"

#include "controls/edit.h"
#include "controls/zdxScrollBar.h"
#include "core/coil/inductance.h"
#include "core/platform/arith.h"
#include "core/platform/numtext.h"

#include <QComboBox>

void TForm1::zdxScrollBar5Change()
{
    Edit7->SetText(kal::floatToText(kal::coil::CoilSliderToValue(zdxScrollBar5->Position())));
    zdxScrollBar6Change();
}

// Wire thickness, and the common tail of the da, n and l sliders: rewrites
// da and l from their sliders, keeping them clear of what the wire needs,
// then calculates. Raising a Min moves that slider, whose handler runs this
// again, nested, to its end before the setter returns.
void TForm1::zdxScrollBar6Change()
{
    using namespace kal::coil;

    SilentCoilUpdate = true;
    // Cleared on every way out: a failure here must not leave the coil
    // section silent until some later slider move completes.
    struct Quiet
    {
        bool &silent;
        ~Quiet() { silent = false; }
    } quiet{SilentCoilUpdate};

    const double di = kal::toDouble(zdxScrollBar6->Position() * 0.1L);
    Edit8->SetText(kal::floatToText(di));
    const int t = ComboBox6->currentIndex();

    zdxScrollBar5->SetMin(1);
    if (t != StraightConductor) {
        const int m = CoilValueToSlider(kal::toDouble(2.0L * di));
        if (m > 1)
            zdxScrollBar5->SetMin(m);
        Edit7->SetText(kal::floatToText(CoilSliderToValue(zdxScrollBar5->Position())));
    }

    zdxScrollBar9->SetMin(1);
    if (t == AirCoil) {
        const double n = kal::textToFloat(Edit9->Text());
        const double wound = kal::toDouble(static_cast<kal::Extended>(n) * di);
        // 0.01 mm more, so that an exact fit takes the next position.
        const int m = CoilValueToSlider(kal::toDouble(wound + 0.01L));
        if (m > 1)
            zdxScrollBar9->SetMin(m);
        Edit14->SetText(kal::floatToText(CoilSliderToValue(zdxScrollBar9->Position())));
    }

    SilentCoilUpdate = false;
    CalcInductance(false);
}

void TForm1::zdxScrollBar7Change()
{
    Edit9->SetText(QString::number(zdxScrollBar7->Position()));
    zdxScrollBar6Change();
}

void TForm1::zdxScrollBar8Change()
{
    Edit10->SetText(kal::floatToText(kal::coil::CoilSliderToValue(zdxScrollBar8->Position())));
    CalcInductance(false);
}

void TForm1::zdxScrollBar9Change()
{
    Edit14->SetText(kal::floatToText(kal::coil::CoilSliderToValue(zdxScrollBar9->Position())));
    zdxScrollBar6Change();
}
