// Prints every character the card can write, face by face: one line per face, its name, a tab
// and its characters in code point order. The build cuts the card's embedded fonts down to
// these, so it asks the card's own texts rather than a list kept by hand: every day of the
// lunar calendar and a year around it, the first of January of every year the clock can
// give, and every second of a day.

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "calendar/ole_date.h"
#include "card/card_strokes.h"
#include "card/card_texts.h"
#include "runtime/text/utf8.h"

namespace morvane {
namespace {

using Characters = std::map<std::string_view, std::set<std::string>>;

void AddTextsOf(Characters& characters, double dateTime) {
    const CardTexts texts = ComposeCardTexts(dateTime);
    for (const CardStroke& stroke : CardStrokes()) {
        for (const std::string_view character : Utf8Characters(stroke.text(texts))) {
            characters[stroke.face].emplace(character);
        }
    }
}

// UTF-8 sorts as code points do.
void Print(const Characters& characters) {
    for (const auto& [face, set] : characters) {
        std::string line(face);
        line += '\t';
        for (const std::string& character : set) {
            line += character;
        }
        std::printf("%s\n", line.c_str());
    }
}

}  // namespace
}  // namespace morvane

int main() {
    using namespace morvane;
    Characters characters;
    for (long long day = OleDayNumber(1900, 1, 1); day <= OleDayNumber(2050, 12, 31); ++day) {
        AddTextsOf(characters, static_cast<double>(day) + 0.5);
    }
    for (int year = 100; year <= 9999; ++year) {
        AddTextsOf(characters, OleDateFromCivil(year, 1, 1, 12));
    }
    for (int second = 0; second < 24 * 60 * 60; ++second) {
        AddTextsOf(characters,
                   OleDateFromCivil(2024, 1, 1, second / 3600, second / 60 % 60, second % 60));
    }
    Print(characters);
    return 0;
}
