#include "config/colour_scheme.h"

#include "config/colour_file_problem.h"
#include "runtime/files/file_version.h"
#include "runtime/ini.h"
#include "runtime/text/text.h"

namespace morvane {

ColourScheme DefaultColourScheme() {
    ColourScheme scheme{};
    for (const ColourField& field : kColourFields) {
        scheme.*field.member = field.defaultColour;
    }
    return scheme;
}

ColourScheme LoadColourScheme() {
    // While another program holds the file (an editor, a backup, a virus scanner), the card
    // keeps the colours it last read instead of flashing the defaults.
    static ColourScheme lastRead = DefaultColourScheme();
    // The card loads the scheme every second; the file changes a few times a year.
    static FileVersion version;
    const std::string path = ColourSchemePath();
    if (!version.NeedsReading(path, std::chrono::steady_clock::now())) {
        return lastRead;
    }
    std::vector<IniKey> keys;
    for (const ColourField& field : kColourFields) {
        keys.push_back({field.key, ToText(field.defaultColour)});
    }
    const IniReading reading = IniReadKeysAndProblem(path, kColourSection, keys);
    TellOfColourFileProblem(path, reading.problem);
    if (reading.problem == FileProblem::kHeld) {
        return lastRead;
    }
    version.ReadingDone();
    for (std::size_t i = 0; i < kColourFields.size(); ++i) {
        lastRead.*kColourFields[i].member = ToInteger(reading.values[i]);
    }
    return lastRead;
}

FileProblem SaveColourScheme(const ColourScheme& scheme) {
    std::vector<IniEntry> entries;
    for (const ColourField& field : kColourFields) {
        entries.push_back({field.key, ToText(scheme.*field.member)});
    }
    return IniWriteKeys(ColourSchemeSaveTarget(), kColourSection, entries);
}

}  // namespace morvane
