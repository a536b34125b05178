// tessaro-fake-services: the loopback fakes of the online services as a program, for trying
// the game against them by hand.
//
//     tessaro-fake-services [folder]
//
// Makes a throwaway CA, starts the fakes on 127.0.0.1, writes fake-ca.pem and
// online-settings.json pointing at them into the folder (a new temporary one when none is
// given), prints the line that names the settings file for the game, then prints every
// GELF message it receives until it is stopped (Ctrl+C).
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "FakeGelfInput.h"
#include "FakeGraphAppEvents.h"
#include "TestCertificates.h"

namespace {

using namespace Tavorin::Tessaro::Tools::FakeServices;

volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }

std::filesystem::path MakeFolder(int argc, char** argv) {
    if (argc > 1) {
        std::filesystem::create_directories(argv[1]);
        return argv[1];
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "tessaro-fake-services-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("Cannot make a temporary folder");
    return pattern;
}

}  // namespace

int main(int argc, char** argv) {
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

        const nlohmann::ordered_json settings = {
            {"http", {{"caBundle", caFile.string()}}},
            {"graylog", {{"releaseHost", gelf.Server().HostAndPort()}, {"debugHost", gelf.Server().HostAndPort()}}},
            {"facebook",
             {{"appId", "100000000000001"},
              {"clientToken", "fake-client-token-0123456789"},
              {"graphUrl", appEvents.Server().BaseUrl()},
              {"graphVersion", "v17.0"}}},
        };
        const auto settingsFile = folder / "online-settings.json";
        std::ofstream(settingsFile) << settings.dump(2) << '\n';

        std::cout << "Fake services are running. Start the game with:\n"
                  << "  TESSARO_ONLINE_SETTINGS=" << settingsFile.string() << " build/release/src/tessaro\n"
                  << std::endl;
        std::signal(SIGINT, RequestStop);
        std::signal(SIGTERM, RequestStop);
        while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::cout << "Stopped after " << gelf.Messages().size() << " GELF messages and " << appEvents.Posts().size()
                  << " app-event posts" << std::endl;
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "tessaro-fake-services: " << e.what() << '\n';
        return 1;
    }
}
