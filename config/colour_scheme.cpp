#include "config/colour_scheme.h"

#include "runtime/file.h"
#include "runtime/ini.h"
#include "runtime/text.h"

namespace morvane {

ColourScheme DefaultColourScheme() {
    ColourScheme scheme{};
    for (const ColourField& field : kColourFields) {
        scheme.*field.member = field.defaultColour;
    }
    return scheme;
}

ColourScheme LoadColourScheme() {
    std::vector<IniKey> keys;
    for (const ColourField& field : kColourFields) {
        keys.push_back({field.key, ToText(field.defaultColour)});
    }
    const std::vector<std::string> values = IniReadKeys(ColourSchemePath(), kColourSection, keys);
    ColourScheme scheme{};
    for (std::size_t i = 0; i < kColourFields.size(); ++i) {
        scheme.*kColourFields[i].member = ToInteger(values[i]);
    }
    return scheme;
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
