#include "runtime/text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace morvane {
namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";

// The boundaries of well-formed UTF-8, each byte that breaks one becoming a replacement.
TEST(Utf8, TakesOnlyWellFormedCharacters) {
    const std::string r = kReplacement;
    const struct {
        const char* name;
        std::string text;
        std::string valid;
    } cases[] = {
        {"ASCII", "set.ini", "set.ini"},
        {"two, three and four bytes", "é中😀", "é中😀"},
        {"lowest and highest", "\xC2\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF",
         "\xC2\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF"},
        {"overlong two bytes", "\xC0\xAF", r + r},
        {"overlong three bytes", "\xE0\x9F\xBF", r + r + r},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", r + r + r + r},
        {"a surrogate", "\xED\xA0\x80", r + r + r},
        {"past U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"cut off at the end", "a\xE4\xB8", "a" + r + r},
        {"cut off before ASCII", "\xE4\xB8]", r + r + "]"},
        {"a lone continuation", "\x80x", r + "x"},
        {"GBK", "\xD6\xD0", r + r},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ValidUtf8(c.text), c.valid);
        EXPECT_EQ(IsValidUtf8(c.text), c.text == c.valid);
    }
}

TEST(Utf8, SplitsTextIntoItsCharacters) {
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string_view> characters;
    } cases[] = {
        {"nothing", "", {}},
        {"ASCII", "a b", {"a", " ", "b"}},
        {"the card's texts", "甲辰(龙)年", {"甲", "辰", "(", "龙", ")", "年"}},
        {"two and four bytes", "é😀", {"é", "😀"}},
        {"bytes of no character", "\xE4\xB8]\x80", {"\xE4", "\xB8", "]", "\x80"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8Characters(c.text), c.characters);
    }
}

}  // namespace
}  // namespace morvane
