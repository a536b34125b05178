/*
 * Checks how launches are turned into day counts: days since the last launch, active days in a row
 * and total active days. Each story is a list of local times with the counts expected after
 * TrackLaunch; between launches the models are reset, while the settings store carries the state
 * forward. A separate test starts from a stored launch time that cannot be parsed.
 */
#include "Shared/Model/Retention.h"

#include <gtest/gtest.h>

#include <memory>

#include "Engine/Services/Services.h"
#include "Shared/Model/ModelRegistry.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Shared::Model {
namespace {

// One start of the game: the local clock reading and the three counts expected once TrackLaunch
// has run.
struct Launch {
    const char* localTime;
    int daysSinceLastLaunch;
    int activeDaysInARow;
    int totalDaysActive;
};

struct Story {
    const char* name;
    std::vector<Launch> launches;
};

// GoogleTest finds this overload by argument lookup and prints the story's name instead of the raw
// bytes of the struct.
void PrintTo(const Story& story, std::ostream* out) { *out << story.name; }

class RetentionTest : public ::testing::TestWithParam<Story> {};

// Each launch runs in a fresh process, so every value must come back from the store.
TEST_P(RetentionTest, countsCalendarDaysOfTheLocalClock) {
    // A local clock two hours ahead of UTC: the day changes at local midnight, not UTC's.
    auto clock = std::make_shared<Engine::FakeClock>(Engine::DateTime{}, std::chrono::minutes(120));
    Engine::Services::SetClock(clock);
    for (const auto& launch : GetParam().launches) {
        ModelRegistry::ResetAllForTests();
        // The text ends in Z but is set as the local reading. Local 2024-03-06 00:00:00 is 22:00
        // UTC on the 5th, so counting UTC days would give 0 where acrossMidnight expects 1.
        clock->SetLocal(*Engine::ParseUniversalSortable(launch.localTime));
        auto& retention = Retention::instance();
        retention.TrackLaunch();
        EXPECT_EQ(retention.daysSinceLastLaunch(), launch.daysSinceLastLaunch) << launch.localTime;
        EXPECT_EQ(retention.activeDaysInARow(), launch.activeDaysInARow) << launch.localTime;
        EXPECT_EQ(retention.totalDaysActive(), launch.totalDaysActive) << launch.localTime;
        EXPECT_EQ(retention.firstDayWithInterstitials(), 1) << launch.localTime;
        // Stored as the local reading, unconverted.
        EXPECT_EQ(Engine::Services::Settings().GetString("Retention.LastLaunchedAt", ""), launch.localTime);
    }
}

// The first launch is measured from the earliest date, which is why its day count is this large.
constexpr int kFirst = 738949;  // calendar days from 0001-01-01 to 2024-03-05

INSTANTIATE_TEST_SUITE_P(
    Days, RetentionTest,
    ::testing::Values(
        Story{"firstLaunch", {{"2024-03-05 10:00:00Z", kFirst, 1, 1}}},
        Story{"sameDayTwice", {{"2024-03-05 00:00:00Z", kFirst, 1, 1}, {"2024-03-05 23:59:59Z", 0, 1, 1}}},
        Story{"acrossMidnight",
              {{"2024-03-05 23:59:59Z", kFirst, 1, 1},
               {"2024-03-06 00:00:00Z", 1, 2, 2},
               {"2024-03-07 00:00:01Z", 1, 3, 3}}},
        Story{"gapResetsTheRow",
              {{"2024-03-05 12:00:00Z", kFirst, 1, 1},
               {"2024-03-06 12:00:00Z", 1, 2, 2},
               {"2024-03-08 00:30:00Z", 2, 1, 3},
               {"2024-03-09 08:00:00Z", 1, 2, 4}}},
        Story{"clockSetBack",
              {{"2024-03-05 12:00:00Z", kFirst, 1, 1},
               {"2024-03-06 12:00:00Z", 1, 2, 2},
               {"2024-03-04 12:00:00Z", -2, 2, 2},
               {"2024-03-05 09:00:00Z", 1, 3, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RetentionDamageTest, damagedLaunchTimeCountsAsAFirstLaunchAndKeepsTheCounters) {
    TestSupport::ExpectedErrorLog expectedErrors;
    auto& store = Engine::Services::Settings();
    // This is not the sortable format, so it cannot be parsed. All four values are stored before
    // the model is first asked for, because it loads them then.
    store.SetString("Retention.LastLaunchedAt", "05.03.2024 10:00");
    store.SetInt("Retention.ActiveDaysInARow", 4);
    store.SetInt("Retention.TotalDaysActive", 9);
    store.SetInt("Retention.FirstDayWithInterstitials", 2);
    auto clock = std::make_shared<Engine::FakeClock>();
    Engine::Services::SetClock(clock);
    auto& retention = Retention::instance();
    EXPECT_EQ(retention.lastLaunchedAt(), Engine::DateTimeMin());
    retention.TrackLaunch();
    // The row of 4 restarts at 1 as after a long gap, while the total goes from 9 to 10.
    EXPECT_EQ(retention.activeDaysInARow(), 1);
    EXPECT_EQ(retention.totalDaysActive(), 10);
    EXPECT_EQ(retention.firstDayWithInterstitials(), 2);
    EXPECT_EQ(store.GetString("Retention.LastLaunchedAt", ""), Engine::FormatUniversalSortable(clock->LocalNow()));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model
