#include "config/colour_scheme.h"

#include "runtime/files/file.h"
#include "runtime/files/file_version.h"
#include "runtime/ini.h"
#include "runtime/text/text.h"
#include "runtime/time/datetime.h"

namespace morvane {

ColourScheme DefaultColourScheme() {
    ColourScheme scheme{};
    for (const ColourField& field : kColourFields) {
        scheme.*field.member = field.defaultColour;
    }
    return scheme;
}

namespace {

// What the store knows of set.ini between loads. The card loads the scheme every second; the
// file changes a few times a year.
struct LastReading {
    // While another program holds the file (an editor, a backup, a virus scanner), the card
    // keeps the colours it last read instead of flashing the defaults.
    ColourScheme scheme = DefaultColourScheme();
    // A load while the file shows what it showed at the last reading gives that reading's
    // colours, without reading the file again.
    FileVersion version;
};

LastReading& Last() {
    static LastReading last;
    return last;
}

}  // namespace

ColourScheme LoadColourScheme() {
    LastReading& last = Last();
    const std::string path = ColourSchemePath();
    const auto now = MonotonicNow();
    if (last.version.Unchanged(path, now)) {
        return last.scheme;
    }
    const FileContents file = ReadFileContents(path, kIniFileLimit);
    last.version.Remember(path, file, now);
    if (file.status == FileStatus::kUnavailable) {
        return last.scheme;
    }
    std::vector<IniKey> keys;
    for (const ColourField& field : kColourFields) {
        keys.push_back({field.key, ToText(field.defaultColour)});
    }
    const auto values = IniReadKeysIn(file, kColourSection, keys);
    for (std::size_t i = 0; i < kColourFields.size(); ++i) {
        last.scheme.*kColourFields[i].member = ToInteger(values[i]);
    }
    return last.scheme;
}

bool SaveColourScheme(const ColourScheme& scheme) {
    const std::string path = ColourSchemePath();
    if (!CreateDirectories(ColourSchemeFolder())) {
        return false;
    }
    std::vector<IniEntry> entries;
    for (const ColourField& field : kColourFields) {
        entries.push_back({field.key, ToText(scheme.*field.member)});
    }
    return IniWriteKeys(path, kColourSection, entries);
}

}  // namespace morvane
