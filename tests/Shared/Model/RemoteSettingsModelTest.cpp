/*
 * Checks that remote settings come from the service installed in RemoteSettingsService, fall back
 * to defaults, and are copied into the settings store without being read back from it. The model
 * tests install a LocalRemoteSettings built from JSON before they ask for the model, then compare
 * its getters with the stored copies. The later tests write Config/RemoteSettings.json into a
 * temporary folder, make that folder the resource root and build a LocalRemoteSettings directly,
 * so the file must exist before the object does.
 */
#include "Shared/Model/RemoteSettingsModel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "Engine/Services/Services.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/LocalRemoteSettings.h"
#include "Shared/Model/RemoteSettingsService.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/TempDirectory.h"

namespace Tavorin::Tessaro::Shared::Model {
namespace {

auto& store() { return Engine::Services::Settings(); }

TEST(RemoteSettingsModelTest, withoutValuesTheDefaultsServeAndAreStored) {
    RemoteSettingsService::Set(std::make_shared<LocalRemoteSettings>(nlohmann::json::object()));
    EXPECT_EQ(RemoteSettingsModel::instance().minimumVersion(), "0.0.0");
    EXPECT_EQ(RemoteSettingsModel::instance().privacyPolicyVersion(), 0);
    // The fallbacks "" and -1 differ from the expected "0.0.0" and 0, so a value that was not
    // stored fails here.
    EXPECT_EQ(store().GetString("RemoteSettings.MinimumVersion", ""), "0.0.0");
    EXPECT_EQ(store().GetInt("RemoteSettings.PrivacyPolicyVersion", -1), 0);
}

TEST(RemoteSettingsModelTest, storedCopiesAreNeverReadBack) {
    // A higher version is planted in the store before the model is asked for. Reading it back
    // would give "9.9.9"; instead the service's "1.2.0" is served and overwrites it.
    store().SetString("RemoteSettings.MinimumVersion", "9.9.9");
    RemoteSettingsService::Set(std::make_shared<LocalRemoteSettings>(nlohmann::json{{"MinimumVersion", "1.2.0"}}));
    EXPECT_EQ(RemoteSettingsModel::instance().minimumVersion(), "1.2.0");
    EXPECT_EQ(store().GetString("RemoteSettings.MinimumVersion", ""), "1.2.0");
}

TEST(RemoteSettingsModelTest, updateReplacesOnlyTheValuesThatArrive) {
    auto remote = std::make_shared<LocalRemoteSettings>(nlohmann::json{{"MinimumVersion", "1.0.0"}, {"PrivacyPolicyVersion", 2}});
    RemoteSettingsService::Set(remote);
    auto& model = RemoteSettingsModel::instance();
    CapturedLog log;
    // Sends one key only: the version goes from 2 to 3 in the model and the store, while the
    // absent MinimumVersion keeps "1.0.0".
    remote->Update({{"PrivacyPolicyVersion", 3}});
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Got updated RemoteSettings"));
    EXPECT_EQ(model.minimumVersion(), "1.0.0");
    EXPECT_EQ(model.privacyPolicyVersion(), 3);
    EXPECT_EQ(store().GetInt("RemoteSettings.PrivacyPolicyVersion", -1), 3);
}

// No service is set here. The version 1 differs from the default 0 seen above, so it must have
// been read from a file.
TEST(RemoteSettingsModelTest, shippedFileIsTheDefaultService) {
    EXPECT_EQ(RemoteSettingsModel::instance().minimumVersion(), "0.0.0");
    EXPECT_EQ(RemoteSettingsModel::instance().privacyPolicyVersion(), 1);
}

TEST(RemoteSettingsModelTest, damagedOrMistypedFileValuesFallBackToDefaults) {
    TestSupport::ExpectedErrorLog expectedErrors;
    TestSupport::TempDirectory folder;
    std::filesystem::create_directories(folder.path() / "Config");
    // Each text is paired with the version it must yield. 99999999999 does not fit a 32-bit int,
    // and 18446744073709551614 would turn into -2 if cut down to one. A repeated key gives neither
    // 4 nor 5 but the default, and the last text shows that a good file is still read.
    const std::pair<const char*, int> files[] = {
        {"{ not json", 0}, {"[1, 2]", 0}, {R"({"PrivacyPolicyVersion": "two", "MinimumVersion": [1]})", 0},
        {R"({"PrivacyPolicyVersion": 99999999999})", 0}, {R"({"PrivacyPolicyVersion": 18446744073709551614})", 0},
        {R"({"PrivacyPolicyVersion": 4, "PrivacyPolicyVersion": 5})", 0}, {R"({"PrivacyPolicyVersion": 1e999})", 0},
        {R"({"PrivacyPolicyVersion": 4})", 4}};
    Engine::Services::SetResources(
        std::make_shared<Engine::FileResources>(std::vector<std::filesystem::path>{folder.path()}));
    for (const auto& [text, version] : files) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the next line reads it; opening it again truncates the previous case.
        std::ofstream(folder.path() / "Config/RemoteSettings.json") << text;
        LocalRemoteSettings remote;
        EXPECT_EQ(remote.GetInt("PrivacyPolicyVersion", 0), version) << text;
        EXPECT_EQ(remote.GetString("MinimumVersion", "0.0.0"), "0.0.0") << text;
    }
}

TEST(RemoteSettingsModelTest, aNumberPastTheRangeOfANumberGivesTheDefaultsAndOneErrorNamingTheFile) {
    TestSupport::ExpectedErrorLog expectedErrors;
    TestSupport::TempDirectory folder;
    std::filesystem::create_directories(folder.path() / "Config");
    std::ofstream(folder.path() / "Config/RemoteSettings.json") << R"({"PrivacyPolicyVersion": 1e999})";
    Engine::Services::SetResources(
        std::make_shared<Engine::FileResources>(std::vector<std::filesystem::path>{folder.path()}));
    CapturedLog log;
    LocalRemoteSettings remote;
    EXPECT_EQ(remote.GetInt("PrivacyPolicyVersion", 0), 0);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error,
                        "LocalRemoteSettings: Config/RemoteSettings: holds a number too large to read; using the defaults"));
    // One damaged file gives one error, even though a value has been looked up after loading.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
}

TEST(RemoteSettingsModelTest, aMisspeltKeyIsNamedAndTheOthersAreRead) {
    TestSupport::TempDirectory folder;
    std::filesystem::create_directories(folder.path() / "Config");
    std::ofstream(folder.path() / "Config/RemoteSettings.json") << R"({"PrivacyPolicyVersion": 4, "MinimumVersoin": "2.0.0"})";
    Engine::Services::SetResources(
        std::make_shared<Engine::FileResources>(std::vector<std::filesystem::path>{folder.path()}));
    CapturedLog log;
    LocalRemoteSettings remote;
    // The warning is already there before any lookup, so keys are checked while the object is
    // built.
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "LocalRemoteSettings: Config/RemoteSettings: unknown key \"MinimumVersoin\" is not read"));
    EXPECT_EQ(log.CountContaining("unknown key"), 1);
    EXPECT_EQ(remote.GetInt("PrivacyPolicyVersion", 0), 4);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model
