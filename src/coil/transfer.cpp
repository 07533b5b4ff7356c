#include "app/pas_Kalvaro.h"

#include "controls/edit.h"
#include "core/coil/inductance.h"

#include <QComboBox>

void TForm1::Button3Click()
{
    const int i = kal::coil::insertUnitIndex(CoilInductance);
    ComboBox5->setCurrentIndex(i);
    Edit5->SetText(kal::coil::insertValueText(CoilInductance, i));
    RecalcRCL(false);
}
