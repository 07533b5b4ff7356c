// Placeholder until the about window lands.
#include "app/pas_Kalvaro.h"

void TForm1::FormCreate() {}
void TForm1::Button2Click() {}
QString TForm1::FileVersionText(const QString &) { return QStringLiteral("No version specification"); }
QString TForm1::UnscrambleText(const QString &) { return {}; }
