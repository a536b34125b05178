/*
 * Checks when an accepted privacy policy still counts. Accept stores the time and the version that
 * the remote settings gave at launch; the acceptance holds in later launches while that version is
 * above 0 and not below the one then reported. A launch is played by resetting the models and
 * installing a new remote-settings service, while the settings store is kept, so what one launch
 * saved is judged by the next.
 */
#include "Shared/Model/Consent.h"

#include <gtest/gtest.h>

#include <memory>

#include "Engine/Services/Services.h"
#include "Shared/Model/LocalRemoteSettings.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/Model/RemoteSettingsService.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Shared::Model {
namespace {

// A new launch whose remote-settings service reports `remoteVersion` (none: no value).
void Launch(std::optional<int> remoteVersion) {
    // Drops the old Consent, so the next instance() call builds one that reads the stored
    // acceptance and the version installed below. The settings store is not cleared here.
    ModelRegistry::ResetAllForTests();
    nlohmann::json values = nlohmann::json::object();
    // Without a version the key is left out altogether, so the service has no value to report.
    if (remoteVersion) values["PrivacyPolicyVersion"] = *remoteVersion;
    RemoteSettingsService::Set(std::make_shared<LocalRemoteSettings>(values));
}

// One acceptance, if any, and the launch after it that judges whether it still counts.
struct VersionCase {
    std::optional<int> acceptedUnder;  // remote version when accepting; none: never accepted
    std::optional<int> laterRemote;
    bool acceptedLater;
};

void PrintTo(const VersionCase& c, std::ostream* out) {
    *out << "accepted under " << (c.acceptedUnder ? std::to_string(*c.acceptedUnder) : "-") << ", later remote "
         << (c.laterRemote ? std::to_string(*c.laterRemote) : "-");
}

class ConsentVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(ConsentVersionTest, acceptanceCountsUntilANewerPolicyIsPublished) {
    const auto& c = GetParam();
    if (c.acceptedUnder) {
        Launch(c.acceptedUnder);
        Consent::instance().Accept();
        // Accepting under version 0 is stored like any other version but does not count, even
        // within the same launch.
        EXPECT_EQ(Consent::instance().privacyPolicyAccepted(), *c.acceptedUnder > 0);
        EXPECT_EQ(Engine::Services::Settings().GetInt("Consent.AcceptedPrivacyPolicyVersion", -1), *c.acceptedUnder);
    }
    Launch(c.laterRemote);
    EXPECT_EQ(Consent::instance().privacyPolicyAccepted(), c.acceptedLater);
}

// The comparison is not plain equality: 3 still counts when the remote later reports 2, and stops
// counting when it reports 4.
INSTANTIATE_TEST_SUITE_P(
    Versions, ConsentVersionTest,
    ::testing::Values(VersionCase{std::nullopt, 3, false}, VersionCase{std::nullopt, std::nullopt, false},
                      VersionCase{3, 3, true}, VersionCase{3, 4, false}, VersionCase{3, 2, true},
                      // No remote version when accepting: version 0 is stored and never counts.
                      VersionCase{std::nullopt, 0, false}, VersionCase{0, 0, false}, VersionCase{0, std::nullopt, false},
                      VersionCase{0, 1, false}));

TEST(ConsentTest, acceptStoresUtcTimeAndVersionAndRaisesOnSaved) {
    auto clock = std::make_shared<Engine::FakeClock>();
    clock->SetUtc(*Engine::ParseUniversalSortable("2024-03-05 17:04:09Z"));
    // Installed before Accept reads the time, so the stored stamp can be compared to the second.
    Engine::Services::SetClock(clock);
    Launch(5);
    int saved = 0;
    auto subscription = Consent::instance().OnSaved().Subscribe([&] { ++saved; });
    Consent::instance().Accept();
    EXPECT_EQ(saved, 1);
    auto& store = Engine::Services::Settings();
    EXPECT_EQ(store.GetString("Consent.AcceptedPrivacyPolicyAt", ""), "2024-03-05 17:04:09Z");
    EXPECT_EQ(store.GetInt("Consent.AcceptedPrivacyPolicyVersion", -1), 5);
}

TEST(ConsentTest, versionArrivingLaterCountsOnlyFromTheNextLaunch) {
    auto remote = std::make_shared<LocalRemoteSettings>(nlohmann::json{{"PrivacyPolicyVersion", 2}});
    RemoteSettingsService::Set(remote);
    // This builds Consent, which takes version 2 and keeps it. The update to 3 below reaches the
    // service only, so the acceptance is still measured against 2.
    Consent::instance().Accept();
    remote->Update({{"PrivacyPolicyVersion", 3}});
    EXPECT_EQ(Consent::instance().currentVersion(), 2);
    EXPECT_TRUE(Consent::instance().privacyPolicyAccepted());
}

TEST(ConsentTest, defaultTimeSurvivesASaveAndReload) {
    // Saving without an Accept writes the default time as text. That text must parse back to the
    // same default after the reset, and must not turn into an acceptance.
    Consent::instance().Save();
    EXPECT_EQ(Engine::Services::Settings().GetString("Consent.AcceptedPrivacyPolicyAt", ""), "0001-01-01 00:00:00Z");
    ModelRegistry::ResetAllForTests();
    EXPECT_EQ(Consent::instance().acceptedPrivacyPolicyAt(), Consent::ACCEPTED_PRIVACY_POLICY_AT_DEFAULT);
    EXPECT_FALSE(Consent::instance().privacyPolicyAccepted());
}

TEST(ConsentTest, damagedStoredTimeReadsAsTheDefault) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // Both values are written before Consent is first asked for, because it reads them when it is
    // built. The unreadable time falls back alone; version 2 beside it is kept.
    Engine::Services::Settings().SetString("Consent.AcceptedPrivacyPolicyAt", "last tuesday");
    Engine::Services::Settings().SetInt("Consent.AcceptedPrivacyPolicyVersion", 2);
    EXPECT_EQ(Consent::instance().acceptedPrivacyPolicyAt(), Engine::DateTimeMin());
    EXPECT_EQ(Consent::instance().acceptedPrivacyPolicyVersion(), 2);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model
