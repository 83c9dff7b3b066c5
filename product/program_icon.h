#pragma once

#include <span>

namespace morvane {

// The program's icon: a standard .ico file with 64, 48, 32 and 16 pixel images.
std::span<const unsigned char> ProgramIcon();

}  // namespace morvane
