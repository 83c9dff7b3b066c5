#include "runtime/text/gbk.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(Gbk, EncodesAndDecodesTheNamesOnDisk) {
    const struct {
        const char* utf8;
        const char* gbk;
    } cases[] = {
        {"颜色配置", "\xD1\xD5\xC9\xAB\xC5\xE4\xD6\xC3"},
        {"边框颜色", "\xB1\xDF\xBF\xF2\xD1\xD5\xC9\xAB"},
        {"set.ini [a]=1", "set.ini [a]=1"},
        {"", ""},
        {"１", "\xA3\xB1"},
    };
    for (const auto& [utf8, gbk] : cases) {
        EXPECT_EQ(Utf8ToGbk(utf8), gbk) << utf8;
        EXPECT_EQ(GbkToUtf8(gbk), utf8) << utf8;
    }
}

TEST(Gbk, RefusesTextItCannotEncode) {
    EXPECT_FALSE(Utf8ToGbk("\xF0\x9F\x98\x80").has_value());  // an emoji: not in GBK
    EXPECT_FALSE(Utf8ToGbk("ab\xC3").has_value());            // cut-off UTF-8
    EXPECT_FALSE(Utf8ToGbk("\xFF").has_value());              // not UTF-8 at all
}

TEST(Gbk, ReplacesEachByteThatIsNotGbkAndKeepsTheRest) {
    EXPECT_EQ(GbkToUtf8("a\xFF"
                        "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(GbkToUtf8("\xD1\xD5\xD1"), "颜\xEF\xBF\xBD");  // a lead byte cut off at the end
}

}  // namespace
}  // namespace morvane
