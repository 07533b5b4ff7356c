// Placeholder until the impedance graph lands.
#include "app/pas_Kalvaro.h"

#include "platform/timer.h"

void TForm1::Timer1Timer() { Timer1->SetEnabled(false); }
void TForm1::DrawGraph(double, double, double) {}
void TForm1::DrawFrequencyMark(int) {}
void TForm1::SpeedButton1Click() {}
void TForm1::Image1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TForm1::Image1MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, int, int) {}
void TForm1::Image1MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TForm1::WMMouseWheel(std::int16_t) {}
bool TForm1::IsCursorOverImage(const kal::TImage *) const { return false; }
bool TForm1::routeWheel(QObject *, QWheelEvent *) { return false; }
