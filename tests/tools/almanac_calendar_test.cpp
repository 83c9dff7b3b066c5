#include "tools/almanac_calendar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/ole_date.h"

namespace morvane {
namespace {

std::vector<AllDayEvent> EventsOn(int year, int month, int day,
                                  const std::vector<Birthday>& birthdays = {}) {
    const long long wanted = OleDayNumber(year, month, day);
    std::vector<AllDayEvent> on;
    for (AllDayEvent& event :
         AlmanacEventsOfYear(year, birthdays, HolidaySchedule(), XiaonianCustom::kNorthern)) {
        if (event.oleDay == wanted) {
            on.push_back(std::move(event));
        }
    }
    return on;
}

using Categories = std::vector<std::string_view>;

TEST(AlmanacEvents, GiveATermItsMomentAndQingmingOneEventOfBothKinds) {
    const std::vector<AllDayEvent> lichun = EventsOn(2025, 2, 3);
    ASSERT_EQ(lichun.size(), 1u);
    EXPECT_EQ(lichun[0].summary, "立春");
    EXPECT_EQ(lichun[0].description, "交节时刻 22:10（北京时间）");
    EXPECT_EQ(lichun[0].categories, (Categories{"solar-term"}));

    const std::vector<AllDayEvent> qingming = EventsOn(2025, 4, 4);
    ASSERT_EQ(qingming.size(), 1u);
    EXPECT_EQ(qingming[0].summary, "清明");
    EXPECT_EQ(qingming[0].categories, (Categories{"festival", "solar-term"}));
    EXPECT_EQ(qingming[0].description, "交节时刻 20:48（北京时间）");
    // The UID that 清明 the festival has always had.
    EXPECT_EQ(qingming[0].uid, "20250404-festival-e6b885e6988e@morvane-lunar");

    // 春节 on 立春: two names, two events.
    const std::vector<AllDayEvent> chunjie = EventsOn(1992, 2, 4);
    ASSERT_EQ(chunjie.size(), 2u);
    EXPECT_EQ(chunjie[0].summary, "春节");
    EXPECT_EQ(chunjie[0].description, "");
    EXPECT_EQ(chunjie[1].summary, "立春");
}

// A short name is written out in the UID as it always was; a long one is hashed, so that
// every UID is short whatever the name.
TEST(AlmanacEvents, KeepUidsShortWhateverTheName) {
    const std::string longName(200, 'x');
    const std::vector<AllDayEvent> events =
        EventsOn(2025, 10, 6, {{"张三", {8, 15, false}}, {longName, {8, 15, false}}});
    std::vector<std::string> uids;
    for (const AllDayEvent& event : events) {
        uids.push_back(event.uid);
    }
    EXPECT_NE(std::ranges::find(uids, "20251006-birthday-e5bca0e4b889@morvane-lunar"), uids.end());
    const std::string hashed =
        "20251006-birthday-sha256-"
        "aa20c23e3201834050679e1d88941b9a6fed0557c9a705cb2c315e2e63fd486d@morvane-lunar";
    EXPECT_NE(std::ranges::find(uids, hashed), uids.end()) << ::testing::PrintToString(uids);
}

// 闰六月三十 and 六月三十 of one name meet in the years without a leap sixth month.
TEST(AlmanacEvents, MakeOneEventOfOneNamesBirthdaysOnOneDay) {
    const std::vector<AllDayEvent> events =
        EventsOn(2024, 8, 3, {{"李四", {6, 30, true}}, {"李四", {6, 30, false}}});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].summary, "李四生日");
}

}  // namespace
}  // namespace morvane
