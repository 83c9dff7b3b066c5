#include "runtime/win32/fonts.h"

#include <algorithm>

#include "runtime/win32/wide.h"

namespace morvane {

LOGFONTW LogFontFromRecord(const FontRecord& record) {
    LOGFONTW font{};
    font.lfHeight = -record.height;
    font.lfWeight = record.weight;
    font.lfItalic = record.italic;
    font.lfUnderline = record.underline;
    font.lfStrikeOut = record.strikeOut;
    font.lfCharSet = static_cast<BYTE>(record.charSet);
    font.lfOutPrecision = static_cast<BYTE>(record.outPrecision);
    font.lfClipPrecision = static_cast<BYTE>(record.clipPrecision);
    font.lfQuality = static_cast<BYTE>(record.quality);
    font.lfPitchAndFamily = static_cast<BYTE>(record.pitchAndFamily);
    const std::wstring face = WideFromUtf8(record.face);
    std::copy_n(face.begin(), std::min<std::size_t>(face.size(), LF_FACESIZE - 1), font.lfFaceName);
    return font;
}

LOGFONTW DefaultGuiLogFont() {
    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    // On a Chinese system that font's character set is GB2312, which no Latin face has: the
    // font mapper would then draw "Arial" in a Chinese face when the program asks for it.
    // Any character set lets the face that the program names be the one drawn.
    font.lfCharSet = DEFAULT_CHARSET;
    return font;
}

// The screen's resolution as the process sees it stays for its life, and asking the system
// for it is a round trip that the card's repaint would make for every text.
int PointsToPixels(int points) {
    static const int dotsPerInch = [] {
        const HDC screen = GetDC(nullptr);
        const int resolution = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return resolution;
    }();
    return MulDiv(points, dotsPerInch, 72);
}

HFONT MessageFont() {
    static const HFONT font = [] {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
            return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        }
        return CreateFontIndirectW(&metrics.lfMessageFont);
    }();
    return font;
}

}  // namespace morvane
