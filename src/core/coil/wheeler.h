#pragma once
// Wheeler's multilayer formula (wheeler.cpp).

#include "core/coil/multilayer.h"

namespace kal::coil {

// L / n² in henries of a multilayer coil (lengths in mm), no checks.
double wheelerMultilayerPerTurn2(const MultilayerGeometry &g);

} // namespace kal::coil
