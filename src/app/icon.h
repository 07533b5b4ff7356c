#pragma once
#include <QIcon>

namespace kal {
// The program's icon: a variable capacitor and an inductor in parallel
// between two terminals, black on white.
QIcon programIcon();
} // namespace kal
