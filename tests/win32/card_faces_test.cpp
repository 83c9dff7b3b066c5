// Which face GDI is handed for a font record: the one it names where the system has a family
// of that name, the card's own for one of the card's faces that the system lacks. The test
// prefix maps every face of the card to a Debian font; a second run has none for the faces that
// a stock Windows lacks (黑体, Arial Narrow).

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "runtime/win32/card_faces.h"

namespace morvane {
namespace {

struct Case {
    const wchar_t* face;
    const wchar_t* withEveryFace;
    const wchar_t* onAStockWindows;
};

constexpr Case kCases[] = {
    {L"黑体", L"黑体", L"Morvane Hei"},
    {L"宋体", L"宋体", L"宋体"},
    {L"Arial", L"Arial", L"Arial"},
    {L"arial narrow", L"arial narrow", L"Morvane Sans Narrow"},  // GDI ignores the case
    {L"Tahoma", L"Tahoma", L"Tahoma"},                           // none of the card's
};

LOGFONTW Record(const wchar_t* face) {
    LOGFONTW font{};
    font.lfHeight = -37;
    font.lfWeight = FW_BOLD;
    font.lfCharSet = GB2312_CHARSET;
    std::wstring(face).copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

std::wstring DrawnFace(const wchar_t* face) {
    LOGFONTW font = Record(face);
    UseInstalledOrCardFace(font);
    return font.lfFaceName;
}

// The face that GDI really selects for a record.
std::wstring SelectedFace(const LOGFONTW& record) {
    const HDC dc = CreateCompatibleDC(nullptr);
    const HFONT font = CreateFontIndirectW(&record);
    const HGDIOBJ original = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, original);
    DeleteObject(font);
    DeleteDC(dc);
    return face;
}

TEST(CardFaces, WithEveryFaceInstalledEachIsDrawnAsNamed) {
    for (const Case& c : kCases) {
        EXPECT_EQ(DrawnFace(c.face), c.withEveryFace);
    }
}

TEST(CardFaces, OnAStockWindowsTheMissingOnesAreTheCardsOwnLoadedForTheProgram) {
    for (const Case& c : kCases) {
        EXPECT_EQ(DrawnFace(c.face), c.onAStockWindows);
    }
    for (const wchar_t* face : {L"黑体", L"Arial Narrow"}) {
        LOGFONTW font = Record(face);
        UseInstalledOrCardFace(font);
        EXPECT_EQ(SelectedFace(font), font.lfFaceName) << "GDI draws the card's own face";
    }
}

}  // namespace
}  // namespace morvane
