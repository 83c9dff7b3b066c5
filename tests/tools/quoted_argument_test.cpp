#include "tools/quoted_argument.h"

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
