#pragma once

#include "runtime/ui.h"

namespace morvane {

// Redraws the whole card from set.ini's colours and one reading of the clock.
void RepaintCard(Window& card);

}  // namespace morvane
