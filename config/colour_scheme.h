#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/files/file_problem.h"
#include "runtime/files/save_target.h"

namespace morvane {

// The card's nine colours, as Windows colour references (red in the lowest byte).
struct ColourScheme {
    std::int32_t borderColour;
    std::int32_t solarBackground;
    std::int32_t solarTextColour;
    std::int32_t lunarBackground;
    std::int32_t lunarTextColour;
    std::int32_t dayBackground;
    std::int32_t dayTextColour;
    std::int32_t weekdayTextColour;
    std::int32_t timeTextColour;

    bool operator==(const ColourScheme&) const = default;
};

struct ColourField {
    const char* key;  // its key in set.ini
    std::int32_t ColourScheme::*member;
    std::int32_t defaultColour;
};

inline constexpr const char* kColourSection = "颜色配置";

// In the order a save writes them, which is also the order of a new file's lines.
inline constexpr std::array<ColourField, 9> kColourFields{{
    {"边框颜色", &ColourScheme::borderColour, 0},
    {"公历年月背景", &ColourScheme::solarBackground, 0},
    {"公历年月字体颜色", &ColourScheme::solarTextColour, 16777215},
    {"农历年月背景", &ColourScheme::lunarBackground, 0},
    {"农历年月字体颜色", &ColourScheme::lunarTextColour, 16777215},
    {"日星期时间背景", &ColourScheme::dayBackground, 16777215},
    {"日字体颜色", &ColourScheme::dayTextColour, 0},
    {"星期字体颜色", &ColourScheme::weekdayTextColour, 0},
    {"时间字体颜色", &ColourScheme::timeTextColour, 255},
}};

// Beside the executable on Windows; $XDG_CONFIG_HOME/morvane/set.ini (by default
// ~/.config/morvane/set.ini) elsewhere, because a program's own folder is rarely writable.
std::string ColourSchemePath();
// The folder that holds it, which may not exist yet.
std::string ColourSchemeFolder();
// A file of that name in the folder, beside set.ini.
std::string PathInColourSchemeFolder(std::string_view name);
// set.ini as a save reaches it, from the configuration home down (on Windows from the
// program's folder), its folder made if missing.
SaveTarget ColourSchemeSaveTarget();

ColourScheme DefaultColourScheme();

// Every colour from the file, each one falling back to its default when its key is missing.
// While the file is there but cannot be opened (another program holds it), the colours last
// read, or the defaults before any. Reads only: nothing is created. A file that cannot be
// read is told of on standard error, once (see TellOfColourFileProblem). The file is read
// again only when it shows another identity (runtime/files/file_identity.h), when it changed
// in the last few seconds, and at least once a minute; until then the last reading's colours
// stand.
ColourScheme LoadColourScheme();

// Writes all nine colours in one replacement of the file, so that a reader or a crash finds
// the old scheme or the new one, never a mix. kNone when the file now holds the whole scheme;
// otherwise why the save was refused or failed, and then the file is as it was.
FileProblem SaveColourScheme(const ColourScheme& scheme);

}  // namespace morvane
