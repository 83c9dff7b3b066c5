#include "runtime/win32/card_faces.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "runtime/backend/card_faces.h"
#include "runtime/windows/wide.h"

namespace morvane {
namespace {

// The faces' names as GDI takes them.
struct WideNames {
    std::wstring windowsFace;
    std::wstring builtInFamily;
};

const WideNames& NamesOf(const CardFace& face) {
    static const std::array<WideNames, kCardFaces.size()> names = [] {
        std::array<WideNames, kCardFaces.size()> wide;
        std::ranges::transform(kCardFaces, wide.begin(), [](const CardFace& each) {
            return WideNames{WideFromUtf8(each.windowsFace), WideFromUtf8(each.builtInFamily)};
        });
        return wide;
    }();
    return names[static_cast<std::size_t>(&face - kCardFaces.data())];
}

// Whether the system has each of them, once asked.
std::array<std::optional<bool>, kCardFaces.size()> installed;

int CALLBACK FoundFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;  // one is enough
}

// Fonts loaded for the process alone are not enumerated: this asks for the system's own.
bool SystemHasFamily(std::wstring_view face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    const HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, FoundFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

void LoadCardFaces() {
    static const bool loaded = [] {
        for (const CardFace& face : kCardFaces) {
            const std::span<const unsigned char> bytes = face.bytes();
            DWORD fonts = 0;
            AddFontMemResourceEx(const_cast<unsigned char*>(bytes.data()),
                                 static_cast<DWORD>(bytes.size()), nullptr, &fonts);
        }
        return true;
    }();
    static_cast<void>(loaded);
}

// GDI matches face names without regard to case.
bool SameFace(std::wstring_view a, const wchar_t* b) {
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b, -1, TRUE) == CSTR_EQUAL;
}

}  // namespace

void UseInstalledOrCardFace(LOGFONTW& font) {
    const auto face = std::ranges::find_if(kCardFaces, [&](const CardFace& candidate) {
        return SameFace(NamesOf(candidate).windowsFace, font.lfFaceName);
    });
    if (face == kCardFaces.end()) {
        return;
    }
    std::optional<bool>& has = installed[static_cast<std::size_t>(face - kCardFaces.begin())];
    if (!has) {
        has = SystemHasFamily(NamesOf(*face).windowsFace);
    }
    if (*has) {
        return;
    }
    LoadCardFaces();
    std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), L'\0');
    NamesOf(*face).builtInFamily.copy(font.lfFaceName, LF_FACESIZE - 1);
    // The mapper weighs a character set above the name: a Latin face asked for in GB2312
    // would lose to a Chinese one. The card's own face holds what the card writes in it.
    font.lfCharSet = DEFAULT_CHARSET;
}

void ForgetInstalledFaces() {
    installed.fill(std::nullopt);
}

}  // namespace morvane
