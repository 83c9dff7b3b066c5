#pragma once

#include <windows.h>

#include <cstdint>

#include "runtime/ui.h"

namespace morvane {

// A 32-bit DIB section whose rows run from the top down, each pixel 0x00RRGGBB; `bits` gets
// where they lie. Nothing when the system cannot make it.
inline HBITMAP CreateTopDownBitmap(HDC dc, int width, int height, void** bits) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(dc, &format, DIB_RGB_COLORS, bits, nullptr, 0);
}

// A pixel of such a bitmap as a colour reference, red in the lowest byte, and back.
inline Colour ColourOfPixel(std::uint32_t pixel) {
    return static_cast<Colour>(((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16));
}

inline std::uint32_t PixelOfColour(COLORREF colour) {
    return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

}  // namespace morvane
