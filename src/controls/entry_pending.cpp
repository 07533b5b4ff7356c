// Placeholder until the entry-field key handling lands.
#include "app/pas_Kalvaro.h"

void TForm1::Edit1KeyPress(TEdit *, QChar &) {}
void TForm1::Edit1KeyDown(TEdit *, std::uint16_t &, Qt::KeyboardModifiers) {}
void TForm1::Edit7KeyDown(TEdit *, std::uint16_t &, Qt::KeyboardModifiers) {}
