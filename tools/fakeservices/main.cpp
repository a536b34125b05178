// tessaro-fake-services: the loopback fakes of the online services as a program, for trying
// the game against them by hand.
//
//     tessaro-fake-services [folder]
//
// Makes a throwaway CA, starts the fakes on 127.0.0.1, writes fake-ca.pem and
// online-settings.json pointing at them into the folder (a new temporary one when none is
// given), prints the line that names the settings file for the game, then prints every
// GELF message it receives until it is stopped (Ctrl+C), and the database's tree at the end.
// SIGUSR1 ends the level event in a minute, SIGUSR2 the orb event (its results a minute later).
#include <chrono>
#include <csignal>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "FakeCloudFunctions.h"
#include "FakeEventGroups.h"
#include "FakeGelfInput.h"
#include "FakeGraphApi.h"
#include "FakeGraphAppEvents.h"
#include "FakeIdentityToolkit.h"
#include "FakeRealtimeDatabase.h"
#include "TestCertificates.h"

namespace {

using namespace Tavorin::Tessaro::Tools::FakeServices;

volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }
volatile std::sig_atomic_t levelEventEndRequested = 0;
volatile std::sig_atomic_t orbEventEndRequested = 0;
void RequestEventEnd(int signal) { (signal == SIGUSR1 ? levelEventEndRequested : orbEventEndRequested) = 1; }

constexpr int EXIT_USAGE = 2;

int Usage(const std::string& problem) {
    std::cerr << "tessaro-fake-services: " << problem << "\nusage: tessaro-fake-services [folder]\n";
    return EXIT_USAGE;
}

std::filesystem::path MakeFolder(int argc, char** argv) {
    if (argc > 1) {
        std::filesystem::create_directories(argv[1]);
        return argv[1];
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "tessaro-fake-services-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("Cannot make a temporary folder");
    return pattern;
}

// A Graph date-time text that long before now.
std::string GraphTimeAgo(std::chrono::hours ago) {
    const std::time_t when = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() - ago);
    std::tm utc{};
    gmtime_r(&when, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S+0000", &utc);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    // One folder at most: a second one would be dropped without a word.
    if (argc > 2) return Usage("one folder at most, not " + std::to_string(argc - 1) + " arguments");
    if (argc == 2 && std::string(argv[1]).rfind("-", 0) == 0) return Usage("unknown option " + std::string(argv[1]));
    try {
        const std::filesystem::path folder = MakeFolder(argc, argv);
        const TestCertificates certificates = TestCertificates::Make();
        const auto caFile = folder / "fake-ca.pem";
        certificates.WriteAuthority(caFile);

        std::mutex printing;
        FakeGelfInput gelf(certificates);
        gelf.OnMessage([&](const std::string& message) {
            std::lock_guard lock(printing);
            std::cout << "GELF " << message << std::endl;
        });
        FakeGraphAppEvents appEvents(certificates);
        // A test user with friends, two gifts waiting and pictures for everyone.
        const std::string userToken = "fake-user-token-0123456789";
        FakeGraphApi graphApi(certificates, userToken);
        graphApi.SetMe(FakeGraphApi::MeWithFriends("Tess", "4242", 12));
        for (int i = 1; i <= 12; ++i) graphApi.AddPicture("10" + std::to_string(i));
        graphApi.AddPicture("4242");
        graphApi.SetAppRequests(nlohmann::json::array(
            {{{"id", "501"}, {"from", {{"id", "101"}, {"first_name", "Friend1"}}}, {"data", R"({"type":"coins100"})"}, {"created_time", GraphTimeAgo(std::chrono::hours(2))}},
             {{"id", "502"}, {"from", {{"id", "102"}, {"first_name", "Friend2"}}}, {"data", R"({"type":"energy"})"}, {"created_time", GraphTimeAgo(std::chrono::hours(26))}}}));

        const nlohmann::ordered_json settings = {
            {"http", {{"caBundle", caFile.string()}}},
            {"graylog", {{"releaseHost", gelf.Server().HostAndPort()}, {"debugHost", gelf.Server().HostAndPort()}}},
            {"facebook",
             {{"appId", "100000000000001"},
              {"clientToken", "fake-client-token-0123456789"},
              {"graphUrl", appEvents.Server().BaseUrl()},
              {"graphApiUrl", graphApi.Server().BaseUrl()},
              {"userToken", userToken},
              {"userId", "4242"},
              {"graphVersion", "v17.0"}}},
            // The shared highscore's link; a reserved name that leads nowhere.
            {"share", {{"dynamicLinkHost", "https://tessaro.example"}}},
        };
        // The cloud's identity service knows the test user's Facebook token; its ID tokens call
        // the functions (and the database).
        const std::string apiKey = "fake-api-key-0123456789";
        FakeIdentityToolkit identity(certificates, apiKey);
        identity.AddFacebookToken(userToken, "4242");
        FakeCloudFunctions functions(certificates, [&identity](const std::string& token) { return identity.Verify(token); });
        // The cloud database under the rules the game ships, trusting the identity's ID tokens.
        FakeRealtimeDatabase realtimeDatabase(certificates, FakeRealtimeDatabase::RepositoryRules());
        realtimeDatabase.TrustIdentity(identity);
        // The event functions join the player, group it with rivals and mark claims in that database.
        FakeEventGroups eventGroups(functions, realtimeDatabase);
        nlohmann::ordered_json written = settings;
        written["firebase"].update(nlohmann::ordered_json{{"apiKey", apiKey},
                                                          {"databaseUrl", realtimeDatabase.BaseUrl()},
                                                          {"identityUrl", identity.Server().BaseUrl()},
                                                          {"functionsUrl", functions.Server().BaseUrl()}});

        const auto settingsFile = folder / "online-settings.json";
        std::ofstream(settingsFile) << written.dump(2) << '\n';

        std::cout << "Fake services are running. Start the game with:\n"
                  << "  TESSARO_ONLINE_SETTINGS=" << settingsFile.string() << " build/release/src/tessaro\n"
                  << std::endl;
        std::signal(SIGINT, RequestStop);
        std::signal(SIGTERM, RequestStop);
        std::signal(SIGUSR1, RequestEventEnd);
        std::signal(SIGUSR2, RequestEventEnd);
        while (!stopRequested) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            for (auto [flag, type] : {std::pair{&levelEventEndRequested, "Level"}, std::pair{&orbEventEndRequested, "Orb"}}) {
                if (!*flag) continue;
                *flag = 0;
                eventGroups.EndEvent(type, std::chrono::minutes(1), std::chrono::minutes(1));
                std::lock_guard lock(printing);
                std::cout << "The " << type << " event ends in a minute: " << eventGroups.Event(type).dump() << std::endl;
            }
        }
        std::cout << "Database tree: " << realtimeDatabase.Tree().dump(2) << std::endl;
        std::cout << "Stopped after " << gelf.Messages().size() << " GELF messages and " << appEvents.Posts().size()
                  << " app-event posts" << std::endl;
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "tessaro-fake-services: " << e.what() << '\n';
        return 1;
    }
}
