#include "app/pas_Kalvaro.h"

#include "coil/inductance.h"
#include "controls/edit.h"

#include <QComboBox>

void TForm1::Button3Click()
{
    const int i = kal::coil::insertUnitIndex(CoilInductance);
    ComboBox5->setCurrentIndex(i);
    Edit5->SetText(kal::coil::insertValueText(CoilInductance, i));
    RecalcRCL(false);
}
