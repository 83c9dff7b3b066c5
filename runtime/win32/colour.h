#pragma once

#include <windows.h>

#include "runtime/ui.h"

namespace morvane {

// A colour reference's top byte would make GDI read it as a palette index; it is no colour.
inline COLORREF ToColorRef(Colour colour) {
    return static_cast<COLORREF>(colour) & 0x00FFFFFF;
}

}  // namespace morvane
