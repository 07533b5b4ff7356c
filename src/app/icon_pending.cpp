// Placeholder until the icon lands.
#include "app/icon.h"

QIcon kal::programIcon() { return {}; }
