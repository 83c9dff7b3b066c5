#include "runtime/console/quoted_argument.h"

#include <gtest/gtest.h>

#include <string>

namespace morvane {
namespace {

struct QuotedCase {
    std::string argument;
    std::string shown;
};

TEST(QuotedArgument, ShowsTheArgumentOnOneLineAndCutsALongOneAtACharacter) {
    std::string sixtyFour(64, 'x');
    std::string chinese;
    for (int i = 0; i < 64; ++i) {
        chinese += "日";
    }
    const QuotedCase cases[] = {
        {"", "\"\""},
        {"--verbose", "\"--verbose\""},
        {"two\nlines", "\"two\\x0Alines\""},
        {"tab\tand\x7f", "\"tab\\x09and\\x7F\""},
        {"\x1b[2J", "\"\\x1B[2J\""},
        {"\x9b"
         "2J",
         "\"\\x9B2J\""},  // the 8-bit CSI of a terminal that is not UTF-8
        {"\xff\xc0\xaf\xed\xa0\x80", "\"\\xFF\\xC0\\xAF\\xED\\xA0\\x80\""},  // no UTF-8
        {"\xc2\x9b"
         "31m\xc2\x80\xc2\x9f",
         "\"\\u009B31m\\u0080\\u009F\""},  // C1 controls
        {"\xc2\xa0日", "\"\xc2\xa0日\""},  // printable: a no-break space
        {sixtyFour, "\"" + sixtyFour + "\""},
        {sixtyFour + "y", "\"" + sixtyFour + "…\""},
        {chinese + "月", "\"" + chinese + "…\""},
    };
    for (const auto& [argument, shown] : cases) {
        EXPECT_EQ(QuotedArgument(argument), shown) << "argument: " << argument;
    }
}

}  // namespace
}  // namespace morvane
