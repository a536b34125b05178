// The online settings file: a section per service, nothing when the file is missing or broken,
// and no value of it in any log line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "Engine/Services/AppInfo.h"
#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"
#include "Shared/Model/CapturedLog.h"
#include "TestSupport/TempDirectory.h"

namespace {

using Engine::OnlineSettings;

// Writes small settings files into a temporary folder, loads them and checks what is kept, what is
// refused and what the error text says. Loading doesn't throw on bad input: it gives back settings
// without any service, and puts the reason into an optional string. The last two tests go one step
// further, to how the file's path is chosen and how start-up uses the result to pick the HTTP
// service.
class OnlineSettingsTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& text) {
        const auto file = folder.path() / "online-settings.json";
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete when its path is returned. Each call overwrites the file of the
        // call before.
        std::ofstream(file) << text;
        return file;
    }
    TestSupport::TempDirectory folder;
};

TEST_F(OnlineSettingsTest, readsTheTextValuesOfEachServiceSection) {
    const auto settings = OnlineSettings::Load(
        Write(R"({"graylog": {"releaseHost": "logs.example.org", "port": 12}, "facebook": {"appId": "42"}, "stray": 3})"));
    // The names come back sorted, not in the order of the file, and "stray" is missing because its
    // value is a number.
    EXPECT_EQ(settings.ServiceNames(), (std::vector<std::string>{"facebook", "graylog"}));
    EXPECT_EQ(settings.String("graylog", "releaseHost"), "logs.example.org");
    EXPECT_EQ(settings.String("graylog", "port"), "") << "a number is not a text";
    EXPECT_EQ(settings.String("graylog", "debugHost"), "");
    // A missing section reads as empty text, just like a missing key, so callers need no check
    // beforehand.
    EXPECT_EQ(settings.String("firebase", "apiSecret"), "");
    EXPECT_FALSE(settings.Has("stray")) << "a section must be an object";
}

TEST_F(OnlineSettingsTest, aMissingOrBrokenFileLeavesEveryServiceOffAndTheErrorShowsNoContent) {
    std::string error;
    EXPECT_TRUE(OnlineSettings::Load(folder.path() / "absent.json", &error).ServiceNames().empty());
    // A missing file is a normal state and not an error, so the text stays empty.
    EXPECT_EQ(error, "");

    // The text breaks off inside the token. A parser's own message tends to quote the place where
    // it failed, which here would be the secret.
    const auto broken = OnlineSettings::Load(Write(R"({"facebook": {"clientToken": "tok-live-9876)"), &error);
    EXPECT_TRUE(broken.ServiceNames().empty());
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
    EXPECT_EQ(error.find("tok-live-9876"), std::string::npos) << error;

    OnlineSettings::Load(Write("[1, 2]"), &error);
    // An array is valid JSON, but it has no sections to look up, so it gets a reason of its own.
    EXPECT_NE(error.find("not a JSON object"), std::string::npos) << error;

    // Valid JSON whose number no double holds: refused, not thrown into the start-up.
    OnlineSettings::Load(Write(R"({"graylog": {"port": 1e999}})"), &error);
    // A double ends near 1.8e308, so 1e999 can't be held.
    EXPECT_NE(error.find("a number too large to read"), std::string::npos) << error;
}

TEST_F(OnlineSettingsTest, anEndlessOrUnreadableFileIsReportedNotReadWholeNorTakenAsAbsent) {
    struct Case {
        std::filesystem::path file;
        std::string said;
    };
    // The value alone is as long as the limit, so the JSON around it takes the file over. It is
    // valid JSON, so nothing but its size can be the reason for the refusal.
    const auto large = Write("{\"http\": {\"caBundle\": \"" + std::string(OnlineSettings::MAX_FILE_BYTES, 'x') + "\"}}");
    // The device never ends, so reading must stop by counting bytes. The last case is a folder,
    // which exists but has no content to read, and must not pass for a missing file. The texts
    // spell out 262144, so they change along with the limit.
    const Case cases[] = {
        {"/dev/zero", "Online settings /dev/zero holds more than the 262144 bytes it may hold; every online service stays off"},
        {large, "Online settings " + large.string() + " holds more than the 262144 bytes it may hold; every online service stays off"},
        {folder.path(), "Online settings " + folder.path().string() + " cannot be read; every online service stays off"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_TRUE(OnlineSettings::Load(c.file, &error).ServiceNames().empty()) << c.file;
        EXPECT_EQ(error, c.said);
    }
}

TEST_F(OnlineSettingsTest, theEnvironmentVariableNamesTheFileElseTheDataFolderHoldsIt) {
    Engine::AppInfo app;
    app.persistentDataPath = folder.path();
    ::unsetenv(OnlineSettings::ENVIRONMENT_VARIABLE);
    // The variable is cleared first, because the shell that runs the tests may have set it.
    EXPECT_EQ(OnlineSettings::DefaultPath(app), folder.path() / "online-settings.json");
    ::setenv(OnlineSettings::ENVIRONMENT_VARIABLE, "/elsewhere/mine.json", 1);
    // The variable wins over the data folder, and its path is taken as it stands, whether or not
    // such a file exists. It is removed again afterwards, since the environment belongs to the
    // whole process and would reach later tests.
    EXPECT_EQ(OnlineSettings::DefaultPath(app), std::filesystem::path("/elsewhere/mine.json"));
    ::unsetenv(OnlineSettings::ENVIRONMENT_VARIABLE);
}

TEST_F(OnlineSettingsTest, startUpNamesTheServicesWithSettingsAndInstallsTheNetworkOnlyThen) {
    using namespace Engine::Services;
    Tavorin::Tessaro::Shared::Model::CapturedLog log;
    // Kept as an address: the same object must be installed after a start without settings, and
    // another one after a start with them.
    const auto offline = &Http();
    StartOnlineServices(folder.path() / "absent.json");
    EXPECT_EQ(&Http(), offline) << "without settings the offline service stays";
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Online services off: no online settings"));

    StartOnlineServices(Write(R"({"graylog": {"releaseHost": "logs.example.org"}, "facebook": {"clientToken": "tok-live-9876"}})"));
    EXPECT_NE(&Http(), offline);
    EXPECT_EQ(Online().String("graylog", "releaseHost"), "logs.example.org");
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Online settings for: facebook, graylog"));
    // The log may name the services, but neither a secret nor a plain host from the file.
    EXPECT_EQ(log.CountContaining("tok-live-9876"), 0);
    EXPECT_EQ(log.CountContaining("logs.example.org"), 0);
}

}  // namespace
