#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "calendar/ole_date.h"
#include "card/card_strokes.h"
#include "card/card_texts.h"
#include "config/colour_scheme.h"
#include "month/month_colours.h"
#include "month/month_page.h"
#include "month/month_texts.h"
#include "runtime/text/utf8.h"

namespace morvane {
namespace {

using Characters = std::map<std::string_view, std::set<std::string>>;

void AddCharacters(Characters& characters, std::string_view face, std::string_view text) {
    for (const std::string_view character : Utf8Characters(text)) {
        characters[face].emplace(character);
    }
}

void AddTextsOf(Characters& characters, double dateTime) {
    const CardTexts texts = ComposeCardTexts(dateTime);
    for (const CardStroke& stroke : CardStrokes()) {
        AddCharacters(characters, stroke.face, stroke.text(texts));
    }
}

void AddPageTexts(Characters& characters, const MonthPage& page, const MonthColours& colours) {
    const auto add = [&](const std::vector<MonthText>& texts) {
        for (const MonthText& text : texts) {
            AddCharacters(characters, kMonthFace, text.text);
        }
    };
    add(MonthTexts(page, colours));
    add(FooterTexts(page.footer, colours));
    for (const MonthCell& cell : page.cells) {
        add(FooterTexts(cell.details, colours));
    }
}

// Each month on its first day and on each day of the schedule's periods, so that every holiday
// period's summary is written once, with the details of every day.
void AddMonthTexts(Characters& characters) {
    const MonthColours colours = MonthColoursOf(DefaultColourScheme());
    const HolidaySchedule schedule = HolidaySchedule::Official();
    for (YearMonth month = kFirstAlmanacMonth;; month = StepMonth(month, 1)) {
        const long long first = OleDayNumber(month.year, month.month, 1);
        AddPageTexts(characters, ComposeMonthPage(month, first, schedule), colours);
        if (month == kLastAlmanacMonth) {
            break;
        }
    }
    for (int year = kFirstScheduleYear; year <= kLastScheduleYear; ++year) {
        for (const ScheduledDay& day : schedule.DaysOfYear(year)) {
            AddPageTexts(characters, ComposeMonthPage(MonthOfDay(day.oleDay), day.oleDay, schedule),
                         colours);
        }
    }
    for (long long day = OleDayNumber(1900, 1, 1); day <= OleDayNumber(2050, 12, 31); ++day) {
        AddCharacters(characters, kMonthFace, MonthFooter(day));
    }
    for (const int line : {0, 1}) {
        AddCharacters(characters, kMonthFace, HolidayFileProblemText(line));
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

// Prints every character the card and its month window can write, face by face: one line per
// face, its name, a tab and its characters in code point order. The build cuts the card's
// embedded fonts down to these, so it asks the windows' own texts rather than a list kept by
// hand: every day of the lunar calendar and a year around it, the first of January of every
// year the clock can give, every second of a day, and every month the month window shows
// with every day's footer.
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
    AddMonthTexts(characters);
    Print(characters);
    return 0;
}
