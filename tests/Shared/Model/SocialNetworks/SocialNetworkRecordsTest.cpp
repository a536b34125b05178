// The stored pacing of requests (ask-friends and per-recipient blocks), the request templates
// and the expiry of received requests.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "Engine/Services/Services.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/Model/SocialNetworks/AskFriendsRequest.h"
#include "Shared/Model/SocialNetworks/RecentRequest.h"
#include "Shared/Model/SocialNetworks/RecentRequests.h"
#include "Shared/Model/SocialNetworks/SocialNetworkRequestTemplate.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Shared::Model::SocialNetworks {
namespace {

using Engine::DateTimeFromUnixMilliseconds;
using Engine::LogLevel;
using namespace std::chrono_literals;

constexpr std::int64_t T = 1'765'000'000;  // a Unix time in seconds

// A live build (12-hour blocks; a debug build waits a minute) at that Unix time.
std::shared_ptr<Engine::FakeClock> InstallClockAt(std::int64_t unixSeconds) {
    // A fresh AppInfo replaces whatever was installed, so a test that wants a debug build must set
    // its own after this call.
    Engine::Services::SetApp(std::make_shared<Engine::AppInfo>());
    auto clock = std::make_shared<Engine::FakeClock>(DateTimeFromUnixMilliseconds(unixSeconds * 1000));
    Engine::Services::SetClock(clock);
    return clock;
}

// One moment after asking, and whether the player may ask again then.
struct PacingCase {
    const char* name;
    std::chrono::seconds sinceAsked;
    bool available;
};

class AskFriendsPacingTest : public ::testing::TestWithParam<PacingCase> {};

TEST_P(AskFriendsPacingTest, askingWaitsTwelveHours) {
    // Asked at 08:00 UTC: unavailable until 20:00, available just after.
    const auto askedAt = *Engine::ParseUniversalSortable("2026-12-19 08:00:00Z");
    // The clock helper takes whole seconds. Nothing is lost in the division, as the time has no
    // fraction of a second.
    auto clock = InstallClockAt(Engine::ToUnixMilliseconds(askedAt) / 1000);
    auto& request = AskFriendsRequest::FindOrInitializeByType("coins100");
    EXPECT_TRUE(request.available()) << "never asked";
    // UpdateAskedAt changes the record in memory and Save writes it to the store; the save must
    // come before the reset below for the time to be found again.
    request.UpdateAskedAt();
    request.Save();
    clock->Advance(GetParam().sinceAsked);
    ModelRegistry::ResetAllForTests();  // read back from the store, as at the next start
    // Looked up anew after the reset, so the checks below use the stored time and not the record
    // held in the old reference.
    auto& reread = AskFriendsRequest::FindOrInitializeByType("coins100");
    EXPECT_EQ(reread.askedAt(), askedAt);
    EXPECT_EQ(reread.askAgainAt(), *Engine::ParseUniversalSortable("2026-12-19 20:00:00Z"));
    EXPECT_EQ(reread.available(), GetParam().available);
    EXPECT_TRUE(AskFriendsRequest::FindOrInitializeByType("energy").available()) << "each type keeps its own time";
}

// The limit itself still waits: at exactly 12 hours asking is refused, and one second later it is
// allowed. The recipient block further down ends at exactly 12 hours instead.
INSTANTIATE_TEST_SUITE_P(Times, AskFriendsPacingTest,
                         ::testing::Values(PacingCase{"justAsked", 0s, false}, PacingCase{"at1959", 11h + 59min, false},
                                           PacingCase{"at2000", 12h, false}, PacingCase{"at2000and1s", 12h + 1s, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AskFriendsRequestTest, aDebugBuildWaitsOneMinute) {
    auto clock = InstallClockAt(T);
    // Installed after the clock helper, which would otherwise put a live build back.
    auto app = std::make_shared<Engine::AppInfo>();
    app->debugBuild = true;
    Engine::Services::SetApp(app);
    auto& request = AskFriendsRequest::FindOrInitializeByType("energy");
    request.UpdateAskedAt();
    // One second past the minute, because a request is not yet available at the limit itself.
    clock->Advance(61s);
    EXPECT_TRUE(request.available());
}

// Stamps two recipients in one call, then moves the clock to both sides of the limit. 43200
// seconds are 12 hours.
TEST(RecentRequestTest, aRecipientIsBlockedForTwelveHoursFromItsStamp) {
    auto clock = InstallClockAt(T);
    RecentRequest::UpdateAllTimestamps("energy", {"f1", "f2"});
    const auto& record = RecentRequest::FindOrInitializeByTypeAndRecipientId("energy", "f1");
    EXPECT_EQ(record.timestamp(), T);
    // One millisecond before the limit, the closest the clock gets while the block must hold.
    clock->SetUtc(DateTimeFromUnixMilliseconds((T + 43200) * 1000 - 1));
    EXPECT_TRUE(record.recipientIsBlocked()) << "below T + 43200";
    clock->SetUtc(DateTimeFromUnixMilliseconds((T + 43200) * 1000));
    EXPECT_FALSE(record.recipientIsBlocked()) << "free at T + 43200";
    EXPECT_FALSE(RecentRequest::FindOrInitializeByTypeAndRecipientId("coins100", "f1").recipientIsBlocked())
        << "another type keeps its own list";
}

// Two records an hour apart show that a query for blocked recipients also tidies the list. At the
// end "old" is 12.5 hours old and "new" 11.5 hours, so one is dropped and the other kept.
TEST(RecentRequestsTest, blockedQueriesDropRecordsThatAreFreeAgain) {
    auto clock = InstallClockAt(T);
    RecentRequest::UpdateAllTimestamps("energy", {"old"});
    clock->Advance(1h);
    RecentRequest::UpdateAllTimestamps("energy", {"new"});
    clock->Advance(11h + 30min);  // "old" is free again, "new" still blocked
    CapturedLog log;
    auto& list = RecentRequests::FindOrInitializeByType("energy");
    // The stamp of "new", sent one hour after T.
    EXPECT_EQ(list.FindMostRecentRequestTimestamp(), T + 3600);
    EXPECT_EQ(RecentRequest::FindAllBlockedRecipientIdsByType("energy"), std::vector<std::string>{"new"});
    // Counted after the blocked query, since it is that query which must have removed "old".
    EXPECT_EQ(list.records().size(), 1u);
    EXPECT_TRUE(log.Has(LogLevel::Info, "RecentRequests: apprequest energy cleared old"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "RecentRequests: apprequest energy blocked new"));
}

// A stored text for the list, the number of records it must load and whether an error is logged.
struct StoredListCase {
    const char* name;
    std::optional<const char*> stored;  // none: nothing stored
    std::size_t records;
    bool logsError;
};

class RecentRequestsLoadTest : public ::testing::TestWithParam<StoredListCase> {};

TEST_P(RecentRequestsLoadTest, aStoredListLoadsOrStartsEmpty) {
    TestSupport::ExpectedErrorLog expectedErrors;
    const auto& c = GetParam();
    // Stored before the list is first looked up, because loading happens in that lookup. The
    // absent case skips this and leaves the key unset.
    if (c.stored) Engine::Services::Settings().SetString("RecentRequests.coins100.list", *c.stored);
    CapturedLog log;
    auto& list = RecentRequests::FindOrInitializeByType("coins100");
    EXPECT_EQ(list.records().size(), c.records);
    // Damage is reported once for the whole list; an empty or absent list is normal and logs
    // nothing.
    EXPECT_EQ(log.Count(LogLevel::Error), c.logsError ? 1 : 0);
}

// One bad record discards the whole list: recordWithoutRecipient starts with a valid record and
// still loads 0. A timestamp given as the text "5" is not converted but counts as damage.
INSTANTIATE_TEST_SUITE_P(
    Lists, RecentRequestsLoadTest,
    ::testing::Values(StoredListCase{"empty", "[]", 0, false}, StoredListCase{"absent", std::nullopt, 0, false},
                      StoredListCase{"two", R"([{"recipientId":"a","timestamp":5},{"recipientId":"b","timestamp":7}])", 2, false},
                      StoredListCase{"notAnArray", R"({"recipientId":"a","timestamp":5})", 0, true},
                      StoredListCase{"notJson", "[{", 0, true},
                      StoredListCase{"recordWithoutRecipient", R"([{"recipientId":"a","timestamp":5},{"timestamp":7}])", 0, true},
                      StoredListCase{"textTimestamp", R"([{"recipientId":"a","timestamp":"5"}])", 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecentRequestsTest, savingOneRecordWritesAOneElementArray) {
    InstallClockAt(T);
    RecentRequest::UpdateAllTimestamps("coins100", {"friend-9"});
    // Compared as parsed JSON, so spacing and the order of the members do not matter, but the
    // timestamp must be a number.
    const auto stored = nlohmann::json::parse(Engine::Services::Settings().GetString("RecentRequests.coins100.list", ""));
    EXPECT_EQ(stored, nlohmann::json::parse(R"([{"recipientId":"friend-9","timestamp":1765000000}])"));
    // After the reset the record has to come from the stored array, which proves that the written
    // form can be read again.
    ModelRegistry::ResetAllForTests();
    EXPECT_EQ(RecentRequest::FindOrInitializeByTypeAndRecipientId("coins100", "friend-9").timestamp(), T);
}

TEST(SocialNetworkRequestTemplateTest, requestsCarryTheTranslatedMessageAndUnknownTypesFail) {
    auto app = std::make_shared<Engine::AppInfo>();
    // The language is set before the request is created, since the message is translated at that
    // point.
    app->systemLanguage = "German";
    Engine::Services::SetApp(app);
    const auto request = SocialNetworkRequestTemplate::CreateRequest("energy");
    EXPECT_EQ(request.type, "energy");
    EXPECT_EQ(request.message, "Hier ist ein Leben für dich. Kannst du mir auch eins schicken?");
    // The template fills in type and message and leaves the id empty.
    EXPECT_TRUE(request.id.empty());
    EXPECT_EQ(SocialNetworkRequestTemplate::CreateRequest("coins100").message,
              "Hier sind 100 Münzen für dich. Kannst du mir auch welche schicken?");
    // A type without a template throws instead of giving a request with an empty message.
    EXPECT_THROW(SocialNetworkRequestTemplate::CreateRequest("diamonds"), std::out_of_range);
}

TEST(SocialNetworkRequestTest, aRequestExpiresAfterSevenDays) {
    auto clock = InstallClockAt(T);
    SocialNetworkRequest request;
    // 604800 seconds are seven days. At exactly that age the request is still valid; it expires
    // once it is older, as the extra second shows.
    request.createdAt = DateTimeFromUnixMilliseconds((T - 604800) * 1000);
    EXPECT_FALSE(request.expired()) << "604800 s old";
    clock->Advance(1s);
    EXPECT_TRUE(request.expired()) << "604801 s old";
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::SocialNetworks
