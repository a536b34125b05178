// The local player's profile: which profile is stored, the take-over when `me` switches, and
// the first avatar.
#include "Shared/Model/Database/PublicProfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Engine/Services/Services.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/Model/TypeFactory.h"

namespace Tavorin::Tessaro::Shared::Model::Database {
namespace {

using Engine::LogLevel;
using namespace std::chrono_literals;

// A fixed moment, written in the same format in which the settings are expected to hold
// `updatedAt`.
const Engine::DateTime TODAY = *Engine::ParseUniversalSortable("2026-12-19 08:00:00Z");

// Fills the cached profile of this uid and returns a reference to that shared instance, so a later
// lookup by the same uid sees these values. It does not call Save, which lets the tests tell set
// values from stored ones.
PublicProfile& Profile(const std::string& uid, Engine::DateTime updatedAt, const std::string& name, int avatarId) {
    auto& profile = PublicProfile::FindOrInitialize(uid);
    profile.SetUpdatedAt(updatedAt);
    profile.SetName(name);
    profile.SetAvatarId(avatarId);
    return profile;
}

// The fallback text makes a missing key visible in a comparison, where an empty string could also
// be a stored value.
std::string Stored(const std::string& key) { return Engine::Services::Settings().GetString(key, "<none>"); }

struct SwitchCase {
    const char* name;
    // A negative age makes the new profile newer: -24 hours puts its `updatedAt` one day after
    // TODAY.
    std::chrono::hours newProfileAge;  // how much older than the current `me`
    bool takesOver;
};

class PublicProfileSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(PublicProfileSwitchTest, anOlderProfileTakesOverTheCurrentOnesData) {
    const auto& c = GetParam();
    auto& anonymous = Profile("anon-1", TODAY, "Edited", 6);
    // Made `me` before the subscription below, so that `changes` records just the switch under
    // test.
    PublicProfile::SetMe(&anonymous);
    auto& account = Profile("fb-user", TODAY - c.newProfileAge, "Old name", 4);
    std::vector<PublicProfile*> changes;
    auto subscription = PublicProfile::OnMeChanged().Subscribe([&](PublicProfile* me) { changes.push_back(me); });

    PublicProfile::SetMe(&account);

    EXPECT_EQ(PublicProfile::me(), &account);
    // Looks at the last notification alone, because saving `me` notifies as well and a take-over
    // may therefore notify more than once. The exact count is checked in the branch without a
    // take-over.
    EXPECT_EQ(changes.back(), &account);
    if (c.takesOver) {
        EXPECT_EQ(account.name(), "Edited");
        EXPECT_EQ(account.avatarId(), 6);
        // The time stamp moves along with the name and avatar, so the account counts as being as
        // recent as the data it now holds.
        EXPECT_EQ(account.updatedAt(), TODAY);
        EXPECT_EQ(Stored("PublicProfile.fb-user.name"), "Edited");
        EXPECT_EQ(Engine::Services::Settings().GetInt("PublicProfile.fb-user.avatarId", 0), 6);
        EXPECT_EQ(Stored("PublicProfile.fb-user.updatedAt"), "2026-12-19 08:00:00Z");
    } else {
        EXPECT_EQ(account.name(), "Old name");
        EXPECT_EQ(account.avatarId(), 4);
        EXPECT_FALSE(Engine::Services::Settings().HasKey("PublicProfile.fb-user.name"));
        EXPECT_EQ(changes.size(), 1u);
    }
}

// Only a strictly older profile is overwritten; with equal times the new profile keeps its own
// data.
INSTANTIATE_TEST_SUITE_P(Ages, PublicProfileSwitchTest,
                         ::testing::Values(SwitchCase{"older", std::chrono::hours(24 * 7), true},
                                           SwitchCase{"newer", std::chrono::hours(-24), false},
                                           SwitchCase{"equal", std::chrono::hours(0), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PublicProfileTest, settingTheSameProfileAgainDoesNothing) {
    auto& profile = PublicProfile::FindOrInitialize("u1");
    PublicProfile::SetMe(&profile);
    int changes = 0;
    auto subscription = PublicProfile::OnMeChanged().Subscribe([&](PublicProfile*) { ++changes; });
    PublicProfile::SetMe(&profile);
    EXPECT_EQ(changes, 0);
}

TEST(PublicProfileTest, onlyTheLocalPlayersProfileIsStored) {
    auto& mine = Profile("me-1", TODAY, "Mine", 5);
    auto& theirs = Profile("other-2", TODAY, "Theirs", 7);
    PublicProfile::SetMe(&mine);
    int saved = 0;
    // Saving somebody else's profile must neither write settings nor raise its saved event; the
    // info message is the sole trace.
    auto subscription = theirs.OnSaved().Subscribe([&] { ++saved; });
    CapturedLog log;

    theirs.Save();

    EXPECT_TRUE(log.Has(LogLevel::Info, "PublicProfile: Not saving remote profile!"));
    EXPECT_FALSE(Engine::Services::Settings().HasKey("PublicProfile.other-2.name"));
    EXPECT_EQ(saved, 0);

    // Both callbacks append to one list, which proves the order: the profile's own saved event
    // comes before the notification about `me`.
    std::vector<std::string> order;
    auto onSaved = mine.OnSaved().Subscribe([&] { order.push_back("saved"); });
    auto onMe = PublicProfile::OnMeChanged().Subscribe([&](PublicProfile*) { order.push_back("me"); });
    mine.Save();
    EXPECT_EQ(order, (std::vector<std::string>{"saved", "me"}));
    EXPECT_EQ(Stored("PublicProfile.me-1.name"), "Mine");
}

TEST(PublicProfileTest, anEmptyUidIsRefusedAndProfilesAreCachedByUid) {
    // Written as try and catch because the message is compared too, which EXPECT_THROW cannot do.
    try {
        PublicProfile::FindOrInitialize("");
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "uid cannot be null!");
    }
    // Compares addresses, not contents: two lookups must give the same object, since `me` is
    // handled by pointer.
    EXPECT_EQ(&PublicProfile::FindOrInitialize("u1"), &PublicProfile::FindOrInitialize("u1"));
    EXPECT_EQ(PublicProfile::FindOrInitialize("u1").userId(), "u1");
}

// Is connected as soon as it is constructed, so the factory below can return it without further
// setup.
class ConnectedNetwork : public SocialNetworks::SocialNetwork {
public:
    ConnectedNetwork() { SetConnected(true); }
};

struct AvatarCase {
    const char* name;
    bool connected;
    int avatarBefore;
    // The avatar ids accepted afterwards; several where the choice is random.
    std::vector<int> allowed;
};

class PublicProfileAvatarTest : public ::testing::TestWithParam<AvatarCase> {};

TEST_P(PublicProfileAvatarTest, saveWithUpdateChoosesAFirstAvatarAndStampsTheTime) {
    const auto& c = GetParam();
    // The optional makes the registration depend on the case and still keeps it alive after the
    // `if`, until the end of the test.
    std::optional<ScopedTypeRegistration<SocialNetworks::SocialNetwork>> facebook;
    if (c.connected)
        facebook.emplace(SocialNetworks::SocialNetwork::FACEBOOK_TYPE, [] { return std::make_unique<ConnectedNetwork>(); });
    Engine::Services::SetClock(std::make_shared<Engine::FakeClock>(TODAY));
    // Starts with the earliest possible time, so that reading TODAY afterwards proves the stamp
    // was set.
    auto& profile = Profile("me-1", Engine::DateTimeMin(), "Ann", c.avatarBefore);
    PublicProfile::SetMe(&profile);

    profile.SaveWithUpdate();

    EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), profile.avatarId()), c.allowed.end()) << profile.avatarId();
    EXPECT_EQ(profile.updatedAt(), TODAY);
    EXPECT_EQ(Engine::Services::Settings().GetInt("PublicProfile.me-1.avatarId", -1), profile.avatarId());
}

// Avatar 0 stands for none chosen yet: without a connection one from 4 to 10 is drawn, with one it
// becomes 1. An avatar already chosen, here 8, is kept.
INSTANTIATE_TEST_SUITE_P(
    Avatars, PublicProfileAvatarTest,
    ::testing::Values(AvatarCase{"notConnected", false, 0, {4, 5, 6, 7, 8, 9, 10}},
                      AvatarCase{"connected", true, 0, {1}}, AvatarCase{"alreadyChosen", true, 8, {8}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PublicProfileTest, randomAvatarsCoverTheBuiltInSet) {
    auto& profile = Profile("me-1", TODAY, "", 0);
    std::set<int> seen;
    // With seven equally likely avatars, the chance that 200 draws miss one of them is far below
    // one in a billion. The id goes back to 0 each round so that a new choice is made.
    for (int i = 0; i < 200; ++i) {
        profile.SetAvatarId(0);
        profile.ChooseInitialAvatarId();
        seen.insert(profile.avatarId());
    }
    EXPECT_EQ(seen, (std::set<int>{4, 5, 6, 7, 8, 9, 10}));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Database
