#include "tools/lunar_lines.h"

#include <cstddef>
#include <optional>

#include "calendar/lunar_date.h"
#include "calendar/lunar_text.h"
#include "tools/text_append.h"

namespace morvane {
namespace {

// A full dated line is about 50 bytes; reserving for it keeps a long span to one allocation.
constexpr std::size_t kTypicalLineBytes = 56;

}  // namespace

void AppendLunarDayLines(std::string& out, long long firstDay, long long lastDay) {
    if (lastDay >= firstDay) {
        out.reserve(out.size() +
                    static_cast<std::size_t>(lastDay - firstDay + 1) * kTypicalLineBytes);
    }
    for (long long day = firstDay; day <= lastDay; ++day) {
        const double dateTime = static_cast<double>(day);
        const LunarDate lunar = ToLunarDate(dateTime).value();
        AppendIsoDate(out, day);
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
