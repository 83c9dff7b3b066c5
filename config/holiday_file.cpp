#include "config/holiday_file.h"

#include <optional>
#include <set>

#include "calendar/iso_date.h"
#include "calendar/ole_date.h"
#include "calendar/schedule_texts.h"
#include "config/colour_scheme.h"
#include "runtime/files/file.h"
#include "runtime/text/utf8.h"

namespace morvane {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The text without the blanks around it, the ideographic space that Chinese input methods
// type among them.
std::string_view Trimmed(std::string_view text) {
    while (true) {
        const std::size_t before = text.size();
        while (!text.empty() && IsBlank(text.front())) {
            text.remove_prefix(1);
        }
        while (!text.empty() && IsBlank(text.back())) {
            text.remove_suffix(1);
        }
        if (text.starts_with(kIdeographicSpace)) {
            text.remove_prefix(kIdeographicSpace.size());
        }
        if (text.ends_with(kIdeographicSpace)) {
            text.remove_suffix(kIdeographicSpace.size());
        }
        if (text.size() == before) {
            return text;
        }
    }
}

// The first word of a text and the rest after it.
std::pair<std::string_view, std::string_view> FirstWord(std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && !IsBlank(text[end]) &&
           text.substr(end, kIdeographicSpace.size()) != kIdeographicSpace) {
        ++end;
    }
    return {text.substr(0, end), Trimmed(text.substr(end))};
}

// A line's day, or the reason it is not one.
struct ParsedLine {
    std::optional<ScheduledDay> day;
    std::string problem;
};

ParsedLine ParseLine(std::string_view line) {
    const auto [dateText, afterDate] = FirstWord(line);
    const std::optional<IsoDate> date = ParseIsoDate(dateText);
    if (!date) {
        // Appended, not prepended to the escaped text, which GCC 12 takes for an overlapping copy.
        std::string problem = "\"";
        problem += EscapedForMessage(dateText);
        problem += "\" is not a date YYYY-MM-DD";
        return {std::nullopt, problem};
    }
    const auto [markText, holiday] = FirstWord(afterDate);
    WorkdayMark mark = WorkdayMark::kNone;
    for (const WorkdayMark written : {WorkdayMark::kDayOff, WorkdayMark::kMakeUpWorkday}) {
        if (markText == WorkdayMarkText(written)) {
            mark = written;
        }
    }
    if (mark == WorkdayMark::kNone) {
        return {std::nullopt, "the date must be followed by 休 or 班"};
    }
    if (holiday.empty()) {
        return {std::nullopt, "the holiday's name is missing after " + std::string(markText)};
    }
    if (EscapedForMessage(holiday) != holiday) {
        return {std::nullopt, "the holiday's name must be UTF-8 text without control characters"};
    }
    const long long oleDay = OleDayNumber(date->year, date->month, date->day);
    return {ScheduledDay{oleDay, mark, std::string(holiday)}, ""};
}

}  // namespace

HolidayFile ParseHolidayFile(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    HolidayFile file;
    std::map<long long, int> lineOfDay;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        line = Trimmed(line.substr(0, line.find('#')));
        if (line.empty()) {
            continue;
        }
        ParsedLine parsed = ParseLine(line);
        if (parsed.day) {
            const auto [earlier, first] = lineOfDay.emplace(parsed.day->oleDay, number);
            if (!first) {
                parsed = {std::nullopt,
                          "the day is given already on line " + std::to_string(earlier->second)};
            }
        }
        if (!parsed.day) {
            if (!file.firstProblemLine) {
                file.firstProblemLine = number;
            }
            file.problems.push_back(std::string(kHolidayFileName) + ":" + std::to_string(number) +
                                    ": " + parsed.problem);
            continue;
        }
        const int year = ScheduleYearOf(parsed.day->oleDay, parsed.day->holiday);
        file.years[year].push_back(std::move(*parsed.day));
    }
    return file;
}

std::string HolidayFilePath() {
    return PathInColourSchemeFolder(kHolidayFileName);
}

LoadedSchedule LoadHolidaySchedule(void (*report)(std::string_view message)) {
    LoadedSchedule loaded{HolidaySchedule::Official(), std::nullopt};
    const std::string path = HolidayFilePath();
    const FileContents contents = ReadFileContents(path, kHolidayFileLimit);
    HolidayFile file;
    if (contents.status == FileStatus::kRead) {
        file = ParseHolidayFile(contents.bytes);
    } else if (contents.status != FileStatus::kMissing) {
        file.problems.push_back(EscapedForMessage(path) +
                                ": cannot be read (a file of at most 1 MiB is read)");
        file.firstProblemLine = 0;
    }
    for (auto& [year, days] : file.years) {
        loaded.schedule.SetYear(year, std::move(days));
    }
    loaded.problemLine = file.firstProblemLine;
    // Bounded, for a card left running while its file is edited again and again: past the
    // bound, a problem already told may be told once more.
    constexpr std::size_t kMostRemembered = 4096;
    static std::set<std::string> reported;
    if (reported.size() > kMostRemembered) {
        reported.clear();
    }
    for (const std::string& problem : file.problems) {
        if (reported.insert(problem).second) {
            report(problem);
        }
    }
    return loaded;
}

}  // namespace morvane
