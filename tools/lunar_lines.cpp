#include "tools/lunar_lines.h"

#include <charconv>
#include <cstddef>
#include <optional>

#include "calendar/lunar_date.h"
#include "calendar/lunar_text.h"
#include "calendar/ole_date.h"

namespace morvane {
namespace {

// A full dated line is about 50 bytes; reserving for it keeps a long span to one allocation.
constexpr std::size_t kTypicalLineBytes = 56;

void AppendNumber(std::string& out, int value, std::ptrdiff_t width = 0) {
    char digits[16];
    const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    for (std::ptrdiff_t padding = width - (end - digits); padding > 0; --padding) {
        out += '0';
    }
    out.append(digits, static_cast<std::size_t>(end - digits));
}

void AppendIsoDate(std::string& out, const CivilDateTime& date) {
    AppendNumber(out, date.year, 4);
    out += '-';
    AppendNumber(out, date.month, 2);
    out += '-';
    AppendNumber(out, date.day, 2);
}

}  // namespace

void AppendLunarDayLines(std::string& out, long long firstDay, long long lastDay) {
    if (lastDay >= firstDay) {
        out.reserve(out.size() +
                    static_cast<std::size_t>(lastDay - firstDay + 1) * kTypicalLineBytes);
    }
    for (long long day = firstDay; day <= lastDay; ++day) {
        const double dateTime = static_cast<double>(day);
        const CivilDateTime date = SplitOleDate(dateTime).value();
        const LunarDate lunar = ToLunarDate(dateTime).value();
        AppendIsoDate(out, date);
        out += '\t';
        AppendNumber(out, lunar.year);
        out += '\t';
        AppendNumber(out, lunar.month);
        out += '\t';
        AppendNumber(out, lunar.day);
        out += lunar.isLeapMonth ? "\t1\t" : "\t0\t";
        out += LunarDateText(lunar.year, lunar.month, lunar.day);
        out += '\n';
    }
}

}  // namespace morvane
