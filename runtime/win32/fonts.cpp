#include "runtime/win32/fonts.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "runtime/windows/wide.h"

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
    // The stock font is made at the system's resolution.
    font.lfHeight = MulDiv(font.lfHeight, kLayoutDpi, static_cast<int>(SystemDpi()));
    // On a Chinese system that font's character set is GB2312, which no Latin face has: the
    // font mapper would then draw "Arial" in a Chinese face when the program asks for it.
    // Any character set lets the face that the program names be the one drawn.
    font.lfCharSet = DEFAULT_CHARSET;
    return font;
}

// Points are counted at the layouts' resolution; the window's scale takes the height on to
// the device, so that a card at twice the resolution has its texts exactly twice as high.
int PointsToPixels(int points) {
    return MulDiv(points, kLayoutDpi, 72);
}

LOGFONTW AtScale(LOGFONTW font, const Scale& scale) {
    font.lfHeight = scale.ToDevice(font.lfHeight);
    font.lfWidth = scale.ToDevice(font.lfWidth);
    return font;
}

// GDI's antialiasing leaves small text lighter than the same faces on Linux: the month window's
// bold 黑体 of 9 and 10 points with a quarter less ink, of 12 an eighth, and at twice the
// resolution still a seventh and a tenth. Drawn without it, that text comes within a tenth of
// Linux's weight, a little lighter or heavier. From 16 points on, antialiased text is within a
// twentieth of it and keeps its record's quality.
BYTE PanelTextQuality(const LOGFONTW& font) {
    constexpr int kLargestUnsmoothedPoints = 12;
    return -font.lfHeight <= PointsToPixels(kLargestUnsmoothedPoints) ? NONANTIALIASED_QUALITY
                                                                      : font.lfQuality;
}

HFONT MessageFont(UINT dpi) {
    static std::vector<std::pair<UINT, HFONT>> fonts;
    const auto made = std::ranges::find(fonts, dpi, &std::pair<UINT, HFONT>::first);
    if (made != fonts.end()) {
        return made->second;
    }
    const LOGFONTW record = MessageLogFontAt(dpi);
    HFONT font = CreateFontIndirectW(&record);
    if (!font) {
        font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    fonts.emplace_back(dpi, font);
    return font;
}

}  // namespace morvane
