#pragma once

#include <span>

namespace morvane {

// The program's menu entry, packaging/morvane.desktop, as installed with it.
std::span<const unsigned char> MenuEntry();

}  // namespace morvane
