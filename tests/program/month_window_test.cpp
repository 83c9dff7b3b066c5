// The month window on the real backend: opened by resting the mouse on the card, closed by
// leaving both, turned by the wheel, and its page drawn where its layout says. Everything is
// read back in layout pixels, so these tests also run at twice the resolution.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calendar/ole_date.h"
#include "card/card_layout.h"
#include "config/colour_scheme.h"
#include "config/holiday_file.h"
#include "month/month_colours.h"
#include "month/month_texts.h"
#include "month/month_window.h"
#include "tests/program/card_colours.h"
#include "tests/program/program_fixture.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

// Longer than the month window's delays, shorter than twice them.
constexpr int kPastTheDelay = 800;
constexpr int kWithinTheDelay = 150;
// Wine tells of the pointer's leaving a window only some while after it left.
constexpr int kMostToClose = 2000;

// Whether the month window is closed within a while.
bool MonthCloses() {
    for (int waited = 0; waited < kMostToClose; waited += 50) {
        if (!WindowOfLayout(kMonthWindowName)) {
            return true;
        }
        test::ProcessEventsFor(50);
    }
    return !WindowOfLayout(kMonthWindowName);
}

// How many pixels of `area` on the visible panel (its grid part below the header when
// onGrid) have exactly `colour`.
int CountOnPanel(const DrawPanel& panel, Rect area, Colour colour, bool onGrid = true) {
    const int top = onGrid ? kMonthHeaderHeight : 0;
    int count = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            count += panel.PixelAt(x, top + y) == colour ? 1 : 0;
        }
    }
    return count;
}

class MonthWindow : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        SaveColourScheme(kDistinctColours);
        PinClock(OleDateFromCivil(2025, 1, 20, 10, 0, 0));  // a Monday and 大寒
    }

    Window& Card() {
        Window* card = LoadWindow(CardLayout());
        EXPECT_NE(card, nullptr);
        return *card;
    }

    // The mouse comes over the card and moves on its calendar surface.
    void MoveOverTheCard() {
        Window& card = Card();
        test::PointerEnters(card);
        test::PointerMovesTo(card, kOnTheCalendar.x, kOnTheCalendar.y);
    }

    // The month window, opened as a user opens it.
    Window& HoverUntilOpen() {
        MoveOverTheCard();
        test::ProcessEventsFor(kPastTheDelay);
        Window* month = WindowOfLayout(kMonthWindowName);
        EXPECT_NE(month, nullptr);
        return *month;
    }

    // The month window opened from the card, the pointer gone over to it and resting on its
    // header, where the footer shows today's.
    Window& PointerOnTheHeader() {
        Window& month = HoverUntilOpen();
        test::PointerLeaves(*WindowOfLayout(CardLayout().name));
        test::PointerEnters(month);
        test::PointerMovesTo(month, kOnTheHeader.x, kOnTheHeader.y);
        return month;
    }

    static constexpr struct { int x, y; } kOnTheHeader = {kMonthBorder + 20, kMonthBorder + 10};
    static constexpr struct { int x, y; } kOnTheCalendar = {130, 150};
    const MonthColours colours_ = MonthColoursOf(kDistinctColours);
};

TEST_F(MonthWindow, OpensAfterTheMouseRestsOnTheCardAndOnlyThen) {
    Window& card = Card();
    MoveOverTheCard();
    test::ProcessEventsFor(kWithinTheDelay);
    EXPECT_EQ(WindowOfLayout(kMonthWindowName), nullptr) << "too early";
    test::PointerLeaves(card);
    test::ProcessEventsFor(kPastTheDelay);
    EXPECT_EQ(WindowOfLayout(kMonthWindowName), nullptr) << "the mouse left before the delay";

    MoveOverTheCard();
    test::ProcessEventsFor(kPastTheDelay);
    EXPECT_NE(WindowOfLayout(kMonthWindowName), nullptr);
    EXPECT_EQ(test::CountWindows(kMonthWindowName), 1);
}

// The rest is counted from the last move: a mouse still on its way over the card opens
// nothing.
TEST_F(MonthWindow, EachMoveOverTheCardStartsTheRestAgain) {
    Window& card = Card();
    MoveOverTheCard();
    for (int step = 1; step <= 4; ++step) {
        test::ProcessEventsFor(kWithinTheDelay * 2);
        test::PointerMovesTo(card, kOnTheCalendar.x + 10 * step, kOnTheCalendar.y);
    }
    EXPECT_EQ(WindowOfLayout(kMonthWindowName), nullptr) << "the mouse never rested";
    test::ProcessEventsFor(kPastTheDelay);
    EXPECT_NE(WindowOfLayout(kMonthWindowName), nullptr);
}

TEST_F(MonthWindow, OpensLeftOfTheCardAtTheRightEdgeInsideTheWorkArea) {
    Window& month = HoverUntilOpen();
    const Window& card = *WindowOfLayout(CardLayout().name);
    const Rect area = PrimaryWorkArea();
    EXPECT_EQ(month.Width(), MonthWindowLayout().width);
    // The offscreen screen at twice the resolution is too small for both side by side.
    if (card.Left() - area.x >= month.Width()) {
        EXPECT_LE(month.Left() + month.Width(), card.Left()) << "left of the card";
    }
    EXPECT_GE(month.Left(), area.x);
    EXPECT_LE(month.Left() + month.Width(), area.x + area.width);
    EXPECT_EQ(month.Top(), card.Top());
    EXPECT_LE(month.Top() + MonthWindowLayout().height, area.y + area.height);
}

TEST_F(MonthWindow, ClosesOnlyOnceTheMouseHasLeftBothWindows) {
    Window& month = HoverUntilOpen();
    test::PointerLeaves(*WindowOfLayout(CardLayout().name));
    test::ProcessEventsFor(kWithinTheDelay);
    test::PointerEnters(month);  // on its way from the card to the month
    test::ProcessEventsFor(kPastTheDelay);
    ASSERT_NE(WindowOfLayout(kMonthWindowName), nullptr) << "the mouse is over the month";

    test::PointerLeaves(month);
    test::ProcessEventsFor(kWithinTheDelay);
    test::PointerEnters(*WindowOfLayout(CardLayout().name));  // back on the card
    test::ProcessEventsFor(kPastTheDelay);
    ASSERT_NE(WindowOfLayout(kMonthWindowName), nullptr) << "the mouse is over the card";

    test::PointerLeaves(*WindowOfLayout(CardLayout().name));
    EXPECT_TRUE(MonthCloses());
    EXPECT_EQ(test::CountWindows(kMonthWindowName), 0);
}

// A drag of the card would otherwise leave the month where it opened, over the card.
TEST_F(MonthWindow, ClosesAtOnceWhenTheCardMoves) {
    HoverUntilOpen();
    Window& card = *WindowOfLayout(CardLayout().name);
    card.SetLeft(card.Left() - 50);
    test::ProcessEventsFor(kWithinTheDelay);
    EXPECT_EQ(WindowOfLayout(kMonthWindowName), nullptr);
}

TEST_F(MonthWindow, ShowsTheSchemesColoursInTheirParts) {
    Window& month = HoverUntilOpen();
    const test::Picture window = test::Screenshot(month);
    EXPECT_EQ(window.At(0, 0), kDistinctColours.borderColour);
    EXPECT_EQ(window.At(window.width - 1, window.height - 1), kDistinctColours.borderColour);
    const DrawPanel& panel = month.Panel(kMonthPanel);
    const Rect header{0, 0, kMonthWidth, kMonthHeaderHeight};
    EXPECT_GT(CountOnPanel(panel, header, kDistinctColours.solarBackground, false), 8000);
    EXPECT_GT(CountOnPanel(panel, header, kDistinctColours.solarTextColour, false), 100);
    const Rect grid{0, 0, kMonthWidth, kMonthGridHeight};
    EXPECT_GT(CountOnPanel(panel, grid, kDistinctColours.dayBackground), 60000);
    EXPECT_EQ(CountOnPanel(panel, grid, kDistinctColours.solarBackground), 0);
}

// January 2025 from Monday 30 December: the notes under the days and their colours.
TEST_F(MonthWindow, DrawsEachDayAndItsNoteInTheirColoursAtTheirPlaces) {
    Window& month = HoverUntilOpen();
    EXPECT_EQ(month.LabelText(kShownMonthLabel), "2025-01");
    const DrawPanel& panel = month.Panel(kMonthPanel);
    struct Cell {
        int index;
        const char* what;
        Colour day;
        Colour note;
    };
    const Cell cells[] = {
        {0, "30 三十, December's", colours_.dimmedText, colours_.dimmedText},
        {2, "1 元旦", colours_.gridText, colours_.festivalText},
        {3, "2 初三", colours_.gridText, colours_.gridText},
        {6, "5 小寒, a Sunday", colours_.weekendText, colours_.termText},
        {21, "20 大寒, today", colours_.gridText, colours_.termText},
        {29, "28 除夕 on 廿九", colours_.gridText, colours_.festivalText},
        {30, "29 春节", colours_.gridText, colours_.festivalText},
        {34, "2 初五, February's", colours_.dimmedText, colours_.dimmedText},
        {40, "8 十一, February's in the sixth week", colours_.dimmedText, colours_.dimmedText},
    };
    for (const Cell& cell : cells) {
        SCOPED_TRACE(cell.what);
        const Rect area = CellArea(cell.index);
        const Rect dayArea{area.x + 4, area.y + 4, area.width - 8, 20};
        const Rect noteArea{area.x + 4, area.y + 25, area.width - 8, 14};
        EXPECT_GT(CountOnPanel(panel, dayArea, cell.day), 3);
        EXPECT_GT(CountOnPanel(panel, noteArea, cell.note), 3);
        EXPECT_EQ(CountOnPanel(panel, noteArea, cell.day == cell.note ? -2 : cell.day), 0);
    }
}

TEST_F(MonthWindow, FramesTodayAndNoOtherDay) {
    Window& month = HoverUntilOpen();
    const DrawPanel& panel = month.Panel(kMonthPanel);
    const Rect today = CellArea(21);
    const Rect frameRows{today.x, today.y, today.width, kTodayFrameWidth};
    EXPECT_EQ(CountOnPanel(panel, frameRows, colours_.todayFrame), today.width * 2);
    const Rect frameColumn{today.x + today.width - 2, today.y, 2, today.height};
    EXPECT_EQ(CountOnPanel(panel, frameColumn, colours_.todayFrame), today.height * 2);
    for (const int other : {20, 22, 14, 28}) {
        const Rect cell = CellArea(other);
        EXPECT_EQ(CountOnPanel(panel, {cell.x, cell.y, cell.width, 2}, colours_.todayFrame), 0)
            << other;
    }
}

TEST_F(MonthWindow, TheWheelTurnsTheMonthsAndAReopenedWindowShowsTodays) {
    Window& month = HoverUntilOpen();
    test::PointerLeaves(*WindowOfLayout(CardLayout().name));
    test::PointerEnters(month);
    test::TurnWheel(month, -1);  // towards the user: the next month
    EXPECT_EQ(month.LabelText(kShownMonthLabel), "2025-02");
    const DrawPanel& panel = month.Panel(kMonthPanel);
    const Rect january20 = CellArea(21);
    EXPECT_EQ(
        CountOnPanel(panel, {january20.x, january20.y, january20.width, 2}, colours_.todayFrame), 0)
        << "today is not in February's weeks";
    test::TurnWheel(month, 3);
    EXPECT_EQ(month.LabelText(kShownMonthLabel), "2024-11");

    test::PointerLeaves(month);
    ASSERT_TRUE(MonthCloses());
    EXPECT_EQ(HoverUntilOpen().LabelText(kShownMonthLabel), "2025-01");
}

// February 2026: 春节 off from the 15th to the 23rd, the Saturdays 14th and 28th worked;
// October 2026: 国庆节 off from the 1st to the 7th, Saturday the 10th worked.
TEST_F(MonthWindow, TintsAndMarksTheDaysOffAndTheMakeUpWorkdays) {
    struct Cell {
        int index;
        const char* what;
        Colour tint;
        Colour mark;  // kBlack: none
    };
    struct Month {
        int month;
        const char* label;
        std::vector<Cell> cells;
    };
    const Month months[] = {
        {2,
         "2026-02",  // the weeks begin on Monday 26 January
         {{19, "14 班", colours_.workdayTint, colours_.workdayMark},
          {20, "15 休, a Sunday", colours_.dayOffTint, colours_.dayOffMark},
          {28, "23 休", colours_.dayOffTint, colours_.dayOffMark},
          {29, "24, worked as every Tuesday", colours_.gridBackground, kBlack},
          {33, "28 班", colours_.workdayTint, colours_.workdayMark}}},
        {10,
         "2026-10",  // the weeks begin on Monday 28 September
         {{3, "1 休", colours_.dayOffTint, colours_.dayOffMark},
          {9, "7 休", colours_.dayOffTint, colours_.dayOffMark},
          {10, "8, worked as every Thursday", colours_.gridBackground, kBlack},
          {12, "10 班, a Saturday", colours_.workdayTint, colours_.workdayMark},
          {13, "11, a Sunday off as every Sunday", colours_.gridBackground, kBlack}}},
    };
    for (const Month& shown : months) {
        SCOPED_TRACE(shown.label);
        PinClock(OleDateFromCivil(2026, shown.month, 5, 9, 0, 0));
        Window& month = HoverUntilOpen();
        ASSERT_EQ(month.LabelText(kShownMonthLabel), shown.label);
        const DrawPanel& panel = month.Panel(kMonthPanel);
        for (const Cell& cell : shown.cells) {
            SCOPED_TRACE(cell.what);
            const Rect area = CellArea(cell.index);
            EXPECT_GT(CountOnPanel(panel, area, cell.tint), kMonthCell * kMonthCell / 2);
            const Rect corner{area.x + area.width - 16, area.y, 16, 16};
            if (cell.mark != kBlack) {
                EXPECT_GT(CountOnPanel(panel, corner, cell.mark), 3);
            } else {
                EXPECT_EQ(CountOnPanel(panel, corner, colours_.dayOffMark), 0);
                EXPECT_EQ(CountOnPanel(panel, corner, colours_.workdayMark), 0);
            }
        }
        test::PointerLeaves(*WindowOfLayout(CardLayout().name));
        ASSERT_TRUE(MonthCloses());
    }
}

TEST_F(MonthWindow, MarksNothingInAYearWhoseScheduleIsNotKnown) {
    PinClock(OleDateFromCivil(2027, 1, 4, 9, 0, 0));
    Window& month = HoverUntilOpen();
    const DrawPanel& panel = month.Panel(kMonthPanel);
    const Rect grid{0, kWeekdayRowHeight, kMonthWidth, kPageWeeks * kMonthCell};
    EXPECT_EQ(CountOnPanel(panel, grid, colours_.dayOffTint), 0);
    EXPECT_EQ(CountOnPanel(panel, grid, colours_.workdayTint), 0);
}

// Left open, the window follows the clock past midnight and a save of the colours.
TEST_F(MonthWindow, RedrawsAtMidnightAndAfterASaveOfTheColours) {
    PinClock(OleDateFromCivil(2025, 1, 20, 23, 59, 59));
    Window& month = HoverUntilOpen();
    const DrawPanel& panel = month.Panel(kMonthPanel);
    const Rect monday = CellArea(21);
    const Rect tuesday = CellArea(22);
    const auto framed = [&](Rect cell) {
        return CountOnPanel(panel, {cell.x, cell.y, cell.width, kTodayFrameWidth},
                            colours_.todayFrame) == cell.width * kTodayFrameWidth;
    };
    ASSERT_TRUE(framed(monday));
    PinClock(OleDateFromCivil(2025, 1, 21, 0, 0, 1));
    test::ProcessEventsFor(kMonthWatchMs + 300);
    EXPECT_FALSE(framed(monday));
    EXPECT_TRUE(framed(tuesday));

    ColourScheme changed = kDistinctColours;
    changed.borderColour = 0x123456;
    ASSERT_EQ(SaveColourScheme(changed), FileProblem::kNone);
    test::ProcessEventsFor(kMonthWatchMs + 300);
    EXPECT_EQ(test::Screenshot(month).At(0, 0), changed.borderColour);
}

// The footer as the visible panel shows it, in layout pixels at any resolution.
std::vector<Colour> Footer(Window& month) {
    const DrawPanel& panel = month.Panel(kMonthPanel);
    std::vector<Colour> pixels;
    for (int y = kMonthHeaderHeight + kFooterTop; y < kMonthHeaderHeight + kMonthGridHeight; ++y) {
        for (int x = 0; x < kMonthWidth; ++x) {
            pixels.push_back(panel.PixelAt(x, y));
        }
    }
    return pixels;
}

// The middle of a day's square, in the window's layout pixels.
void PointAtCell(Window& month, int index, bool click = false) {
    const Rect cell = CellArea(index);
    const int x = kMonthBorder + cell.x + cell.width / 2;
    const int y = kMonthBorder + kMonthHeaderHeight + cell.y + cell.height / 2;
    test::PointerMovesTo(month, x, y);
    if (click) {
        test::ClickAt(month, x, y);
    }
}

constexpr int kSpringFestival = 30;
constexpr int kYuandan = 2;

TEST_F(MonthWindow, PointingAtADayShowsItsDetailsAndLeavingTheGridBringsTodaysBack) {
    Window& month = PointerOnTheHeader();
    const std::vector<Colour> today = Footer(month);
    PointAtCell(month, kSpringFestival);
    const std::vector<Colour> spring = Footer(month);
    EXPECT_NE(spring, today);
    PointAtCell(month, kYuandan);
    EXPECT_NE(Footer(month), spring);
    EXPECT_NE(Footer(month), today);
    test::PointerMovesTo(month, kOnTheHeader.x, kOnTheHeader.y);
    EXPECT_EQ(Footer(month), today);
}

TEST_F(MonthWindow, AClickKeepsADaysDetailsUntilThePointerLeavesTheWindow) {
    Window& month = PointerOnTheHeader();
    const std::vector<Colour> today = Footer(month);
    PointAtCell(month, kSpringFestival, true);
    const std::vector<Colour> spring = Footer(month);
    EXPECT_NE(spring, today);
    PointAtCell(month, kYuandan);
    test::PointerMovesTo(month, kOnTheHeader.x, kOnTheHeader.y);
    EXPECT_EQ(Footer(month), spring) << "kept by the click";
    test::PointerLeaves(month);
    EXPECT_EQ(Footer(month), today);
}

TEST_F(MonthWindow, AClickOnTheHeaderGoesBackToTodaysMonth) {
    Window& month = PointerOnTheHeader();
    test::TurnWheel(month, 5);
    ASSERT_EQ(month.LabelText(kShownMonthLabel), "2024-08");
    test::ClickAt(month, kMonthBorder + kMonthWidth / 2, kMonthBorder + kMonthHeaderHeight / 2);
    EXPECT_EQ(month.LabelText(kShownMonthLabel), "2025-01");
}

// A user who started the card from the desktop has no error output to read: the foot says
// which line of holidays.txt was passed over, in place of the next holiday period.
TEST_F(MonthWindow, TellsAtItsFootOfALineOfHolidaysTxtThatCannotBeRead) {
    PinClock(OleDateFromCivil(2026, 1, 20, 9, 0, 0));
    const std::vector<Colour> summary = Footer(HoverUntilOpen());
    test::PointerLeaves(*WindowOfLayout(CardLayout().name));
    ASSERT_TRUE(MonthCloses());

    const fs::path holidays = fs::u8path(HolidayFilePath());
    fs::create_directories(holidays.parent_path());
    std::ofstream(holidays, std::ios::binary) << "2026-13-01 休 元旦\n";
    const std::vector<Colour> told = Footer(HoverUntilOpen());
    fs::remove(holidays);
    const int firstLineRows = kFooterHeight / 2 * kMonthWidth;
    EXPECT_TRUE(std::equal(told.begin(), told.begin() + firstLineRows, summary.begin()))
        << "today's lunar date stays";
    EXPECT_FALSE(
        std::equal(told.begin() + firstLineRows, told.end(), summary.begin() + firstLineRows))
        << "the summary gives way";
}

}  // namespace
}  // namespace morvane
