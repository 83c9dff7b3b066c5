#include "tools/text_append.h"

#include <charconv>
#include <cstddef>

#include "calendar/ole_date.h"

namespace morvane {

void AppendNumber(std::string& out, int value, int width) {
    char digits[16];
    const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    for (std::ptrdiff_t padding = width - (end - digits); padding > 0; --padding) {
        out += '0';
    }
    out.append(digits, static_cast<std::size_t>(end - digits));
}

void AppendIsoDate(std::string& out, long long oleDay, bool compact) {
    const CivilDateTime date = SplitOleDate(static_cast<double>(oleDay)).value();
    const char* const separator = compact ? "" : "-";
    AppendNumber(out, date.year, 4);
    out += separator;
    AppendNumber(out, date.month, 2);
    out += separator;
    AppendNumber(out, date.day, 2);
}

}  // namespace morvane
