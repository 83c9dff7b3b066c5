#pragma once

#include <windows.h>

#include <span>

namespace morvane {

// The image of an .ico file that is `size` pixels square, or the nearest larger one, else the
// largest; none when the bytes hold no icon.
HICON IconFromIco(std::span<const unsigned char> ico, int size);

}  // namespace morvane
