#include <utility>

#include "calendar/ole_date.h"
#include "card/card_layout.h"
#include "card/repaint.h"
#include "tests/program/program_fixture.h"

namespace morvane {
namespace {

constexpr Rect kSolarStrip{4, 4, 250, 40};  // in the card window

// The columns of the last character on the year-and-month strip: the rightmost run of
// columns with ink in them (white on the default black).
std::pair<int, int> LastCharacterColumns(const test::Picture& card) {
    const auto hasInk = [&](int x) {
        return test::CountPixels(card, Rect{x, kSolarStrip.y, 1, kSolarStrip.height}, kBlack) <
               kSolarStrip.height;
    };
    int right = kSolarStrip.x + kSolarStrip.width - 1;
    while (right > kSolarStrip.x && !hasInk(right)) {
        --right;
    }
    int left = right;
    while (left > kSolarStrip.x && hasInk(left - 1)) {
        --left;
    }
    return {left, right};
}

class CardMonthColumn : public ProgramTest {};

// A one-digit month stands three blanks after 年, a two-digit one two: 黑体's blanks are as
// wide as its digits, so 月 does not move from one month to the next.
TEST_F(CardMonthColumn, YueStaysInOneColumnForOneAndTwoDigitMonths) {
    PinClock(OleDateFromCivil(2024, 12, 31, 9, 7, 3));
    Window* card = LoadWindow(CardLayout());
    ASSERT_NE(card, nullptr);
    RepaintCard(*card);
    const test::Picture december = test::Screenshot(*card);
    const auto [left, right] = LastCharacterColumns(december);
    ASSERT_GT(right - left, 20) << "月 is about an em wide";
    const Rect yue{left, kSolarStrip.y, right - left + 1, kSolarStrip.height};

    struct Case {
        int year, month;
    };
    for (const Case& c : {Case{2024, 5}, Case{2025, 1}, Case{2024, 9}, Case{2024, 10}}) {
        PinClock(OleDateFromCivil(c.year, c.month, 5, 9, 7, 3));
        RepaintCard(*card);
        const test::Picture other = test::Screenshot(*card);
        EXPECT_EQ(LastCharacterColumns(other), std::make_pair(left, right))
            << "month " << c.month << ": 月 at x " << LastCharacterColumns(other).first
            << ", in December at x " << left;
        EXPECT_TRUE(other.Part(yue) == december.Part(yue)) << "month " << c.month;
    }
}

}  // namespace
}  // namespace morvane
