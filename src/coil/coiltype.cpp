#include "app/pas_Kalvaro.h"

#include "coil/pictures.h"
#include "core/coil/inductance.h"
#include "platform/image.h"

#include <QCheckBox>
#include <QComboBox>

void TForm1::ComboBox6Change()
{
    const int t = ComboBox6->currentIndex();
    Image2->SetPicture(kal::coil::conductorPicture(t));
    // The air coil shows the corrected or the plain formula.
    const int j = t == kal::coil::AirCoil ? (CheckBox4->isChecked() ? 1 : 0) : t + 1;
    Image3->SetPicture(kal::coil::formulaPicture(j));
    zdxScrollBar6Change();
    CalcInductance(false);
}

void TForm1::CheckBox4Click()
{
    ComboBox6Change();
    CalcInductance(false);
}
