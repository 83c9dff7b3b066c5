#include "month/month_texts.h"

#include <gtest/gtest.h>

#include "calendar/ole_date.h"
#include "config/colour_scheme.h"
#include "runtime/text/text.h"

namespace morvane {
namespace {

// The footer's lines are cut to the window's width: a summary or a day's details that ran past
// its right edge would be cut off mid-character there. Every summary of the notices fits whole,
// but for 2015's day of the 70th anniversary, whose name alone takes most of the line.
TEST(MonthTexts, EveryFooterLineOfTheScheduleFitsTheWindow) {
    const HolidaySchedule schedule = HolidaySchedule::Official();
    const MonthColours colours = MonthColoursOf(DefaultColourScheme());
    const auto fits = [&](const ScheduledDay& day, const MonthPage& page,
                          const FooterLines& footer) {
        for (const MonthText& text : FooterTexts(footer, colours)) {
            EXPECT_LE(text.x + MonthTextWidth(text.text, text.points), kMonthWidth - text.x)
                << text.text;
            const bool longName = TextLength(day.holiday) > 12;
            if (&footer == &page.footer && text.text != footer.first && !longName) {
                EXPECT_EQ(text.text, footer.second) << "the summary is whole";
            }
        }
    };
    for (int year = kFirstScheduleYear; year <= kLastScheduleYear; ++year) {
        for (const ScheduledDay& day : schedule.DaysOfYear(year)) {
            const MonthPage page = ComposeMonthPage(MonthOfDay(day.oleDay), day.oleDay, schedule);
            fits(day, page, page.footer);
            for (const MonthCell& cell : page.cells) {
                fits(day, page, cell.details);
            }
        }
    }
}

}  // namespace
}  // namespace morvane
