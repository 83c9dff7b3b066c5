#include "runtime/files/temporary_file_name.h"

#include <algorithm>

namespace morvane {
namespace {

constexpr std::string_view kSuffix = ".tmp";

// Takes a run of decimal digits and the '.' after it off the front of `text`.
bool TakeNumber(std::string_view& text) {
    const std::size_t digits =
        std::find_if(text.begin(), text.end(), [](char c) { return c < '0' || c > '9'; }) -
        text.begin();
    if (digits == 0 || digits >= text.size() || text[digits] != '.') {
        return false;
    }
    text.remove_prefix(digits + 1);
    return true;
}

}  // namespace

std::string TemporaryFileName(std::string_view fileName, unsigned long process, unsigned count) {
    std::string name = ".";
    name.append(fileName).append(".");
    name.append(std::to_string(process)).append(".");
    name.append(std::to_string(count)).append(kSuffix);
    return name;
}

bool IsTemporaryFileName(std::string_view name, std::string_view fileName) {
    if (!name.starts_with('.') || !name.ends_with(kSuffix)) {
        return false;
    }
    name.remove_prefix(1);
    if (!name.starts_with(fileName) || name.substr(fileName.size(), 1) != ".") {
        return false;
    }
    // What is left is "<process>.<count>.tmp", the count's '.' being the suffix's own.
    name.remove_prefix(fileName.size() + 1);
    name.remove_suffix(kSuffix.size() - 1);
    return TakeNumber(name) && TakeNumber(name) && name.empty();
}

}  // namespace morvane
