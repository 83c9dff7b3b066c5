#include "runtime/text/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace morvane {
namespace {

struct IntegerCase {
    std::string text;
    std::int32_t expected;
};

TEST(ToInteger, ReadsTheLeadingNumberAfterFoldingFullWidthForms) {
    const IntegerCase cases[] = {
        {"16777215", 16777215},
        {"12abc", 12},
        {"abc", 0},
        {"0xFF", 0},
        {"", 0},
        {"-", 0},
        {"- 5", 0},
        {"  -42", -42},
        {"\t\r\n+7 8", 7},
        {"１２３", 123},   // full-width digits
        {"－５", -5},      // full-width minus
        {"＋３", 3},       // full-width plus
        {"　　１２", 12},  // ideographic spaces
        {"１２abc", 12},
        {"1２3", 123},  // mixed widths make one number
        {"颜色12", 0},
        {"007", 7},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ToInteger(text), expected) << "text: " << text;
    }
}

TEST(ToInteger, ClampsNumbersPastTheThirtyTwoBitRange) {
    const IntegerCase cases[] = {
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"-2147483648", INT32_MIN},
        {"-2147483649", INT32_MIN},
        {"99999999999999999999999999999", 2147483647},
        {"-99999999999999999999999999999", INT32_MIN},
        {"00000000000000000000000000012", 12},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ToInteger(text), expected) << "text: " << text;
    }
}

TEST(ToNumber, ReadsALeadingDecimalNumber) {
    const struct {
        std::string text;
        double expected;
    } cases[] = {
        {"3.5x", 3.5},   {".5", 0.5},        {"-1e3", -1000.0}, {"1e", 1.0},
        {"2e+", 2.0},    {"+4.", 4.0},       {"abc", 0.0},      {".", 0.0},
        {"１．５", 1.5}, {" -0.25e1", -2.5}, {"1e-400", 0.0},   {"0.000e999", 0.0},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_DOUBLE_EQ(ToNumber(text), expected) << "text: " << text;
    }
}

TEST(ToNumber, OverflowGoesToInfinityWithItsSign) {
    EXPECT_EQ(ToNumber("1e400"), HUGE_VAL);
    EXPECT_EQ(ToNumber("-1e400"), -HUGE_VAL);
    EXPECT_EQ(ToNumber("0.001e312"), HUGE_VAL);
    EXPECT_EQ(ToNumber("1000e-310"), 1e-307);
}

TEST(FoldFullWidth, TurnsFullWidthFormsIntoAsciiAndLeavesOtherTextAlone) {
    EXPECT_EQ(FoldFullWidth("Ａｂ～！　"), "Ab~! ");
    EXPECT_EQ(FoldFullWidth("甲辰(龙)年"), "甲辰(龙)年");
    EXPECT_EQ(FoldFullWidth("\xEF\xBC"), "\xEF\xBC");  // a cut-off character stays as it was
}

TEST(TextSlicing, CountsBytesAndStartsAtOne) {
    const std::string text = "abcdef";
    EXPECT_EQ(TextLength("年"), 3u);
    EXPECT_EQ(TextLeft(text, 2), "ab");
    EXPECT_EQ(TextLeft(text, 0), "");
    EXPECT_EQ(TextLeft(text, -3), "");
    EXPECT_EQ(TextLeft(text, 99), text);
    EXPECT_EQ(TextRight(text, 2), "ef");
    EXPECT_EQ(TextRight(text, -1), "");
    EXPECT_EQ(TextRight(text, 99), text);
    EXPECT_EQ(TextMiddle(text, 2, 3), "bcd");
    EXPECT_EQ(TextMiddle(text, 5, 99), "ef");
    EXPECT_EQ(TextMiddle(text, 0, 2), "ab");
    EXPECT_EQ(TextMiddle(text, 7, 1), "");
    EXPECT_EQ(TextMiddle(text, 3, -1), "");
}

TEST(ToText, WritesSignedDecimal) {
    EXPECT_EQ(ToText(16777215), "16777215");
    EXPECT_EQ(ToText(-255), "-255");
    EXPECT_EQ(ToText(INT32_MIN), "-2147483648");
}

TEST(Remainder, KeepsTheDividendsSign) {
    EXPECT_DOUBLE_EQ(Remainder(2024, 60), 44);
    EXPECT_DOUBLE_EQ(Remainder(-7, 3), -1);
    EXPECT_DOUBLE_EQ(Remainder(7, -3), 1);
    EXPECT_DOUBLE_EQ(Remainder(7.5, 2), 1.5);
}

}  // namespace
}  // namespace morvane
