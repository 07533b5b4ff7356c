// Placeholder until the inductance calculator lands.
#include "app/pas_Kalvaro.h"

bool TForm1::CalcInductance(bool) { return false; }
void TForm1::zdxScrollBar5Change() {}
void TForm1::zdxScrollBar6Change() {}
void TForm1::zdxScrollBar7Change() {}
void TForm1::zdxScrollBar8Change() {}
void TForm1::zdxScrollBar9Change() {}
void TForm1::ComboBox6Change() {}
void TForm1::CheckBox4Click() {}
void TForm1::Button3Click() {}
