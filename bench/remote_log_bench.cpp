// The remote log's cost per frame: building and encoding one GELF message with a 4 KB stack
// trace, and the frame loop's HTTP pump with nothing in flight and with one message in
// flight (to a loopback input that stays silent) and eleven waiting.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Services/CurlHttpService.h"
#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"
#include "FakeGelfInput.h"
#include "Game/Model/Trackings/GraylogTracking.h"
#include "Game/Model/Trackings/GraylogTrackingSender.h"

namespace {

using Tavorin::Tessaro::Game::Model::Trackings::GraylogTracking;
namespace Fakes = Tavorin::Tessaro::Tools::FakeServices;

// Whole lines are added until the text reaches the asked size, then the excess is cut, so the
// length is exact and the last line may be partial. For 4096 bytes, each line takes 97, so 43
// lines make 4171 and the last keeps 22 characters.
std::string StackTrace(std::size_t bytes) {
    std::string trace;
    for (int frame = 0; trace.size() < bytes; ++frame)
        trace += "  at Tavorin::Tessaro::Game::Model::Levels::Level::Solve(Tile&, Tile&) [0x" + std::to_string(4096 + frame) + "] in Level.cpp:" +
                 std::to_string(100 + frame) + "\n";
    trace.resize(bytes);
    return trace;
}

// The message and trace are made before the loop, so only gathering the fields, adding to them and
// writing the JSON are timed.
void BM_BuildAndEncodeGelfMessageWith4KbStackTrace(benchmark::State& state) {
    Engine::Services::Log().SetConsoleOutput(false);
    Engine::Services::SetOnlineSettings(Engine::OnlineSettings(nlohmann::json{{"graylog", {{"releaseHost", "logs.example.test"}, {"debugHost", "logs.example.test"}}}}));
    const std::string message = "std::runtime_error: stored value \"x\" of Map.CurrentLevelNumber cannot be read";
    const std::string trace = StackTrace(4096);
    GraylogTracking tracker;
    std::size_t bytes = 0;
    for (auto _ : state) {
        GraylogTracking::Fields fields = tracker.GetFields("Exception");
        // This replaces a value by position, so it depends on the order in which GetFields returns
        // its entries and needs at least two of them.
        fields[1].second = std::int32_t{3};
        fields.emplace_back("full_message", message + "\n" + trace);
        fields.emplace_back("host", GraylogTracking::Host());
        const std::string json = GraylogTracking::Write(fields);
        bytes = json.size();
        benchmark::DoNotOptimize(json.data());
    }
    state.counters["json_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildAndEncodeGelfMessageWith4KbStackTrace)->Unit(benchmark::kMicrosecond);

// The service is a local one that is never given a request, so each pass measures the bare cost of
// a pump.
void BM_HttpPumpWithNothingInFlight(benchmark::State& state) {
    Engine::CurlHttpService http;
    for (auto _ : state) http.Pump();
}
BENCHMARK(BM_HttpPumpWithNothingInFlight)->Unit(benchmark::kMicrosecond);

void BM_HttpPumpWithOneInFlightAndElevenWaiting(benchmark::State& state) {
    Engine::Services::Log().SetConsoleOutput(false);
    const auto folder = std::filesystem::temp_directory_path() / "tessaro-remote-log-bench";
    std::filesystem::create_directories(folder);
    const auto certificates = Fakes::TestCertificates::Make();
    // The authority file must exist before the HTTP service below is pointed at it.
    certificates.WriteAuthority(folder / "ca.pem");
    Fakes::FakeGelfInput input(certificates);
    // A silence far longer than the run keeps the first request open, so every timed pump meets
    // the same state.
    input.Server().SetBehaviour(Fakes::LoopbackServer::Behaviour::StaySilent, 0, std::chrono::minutes(10));
    Engine::Services::SetHttp(std::make_shared<Engine::CurlHttpService>(Engine::CurlHttpService::Options{folder / "ca.pem"}));
    Engine::Services::SetOnlineSettings(
        Engine::OnlineSettings(nlohmann::json{{"graylog", {{"releaseHost", input.Server().HostAndPort()}, {"debugHost", input.Server().HostAndPort()}}}}));
    {
        GraylogTracking tracker;
        // Twelve messages give one to send and eleven to wait; the counters below show the actual
        // split.
        for (int level = 1; level <= 12; ++level) tracker.TrackUnlockLevel(level);
        // Until the request has reached the input and waits for its answer.
        while (input.Server().RequestCount() == 0) Engine::Services::Http().Pump();
        for (auto _ : state) Engine::Services::Http().Pump();
        // Both counters are read before CancelAll, which would otherwise change what they report.
        state.counters["waiting"] = static_cast<double>(tracker.sender().queued());
        state.counters["in_flight"] = static_cast<double>(Engine::Services::Http().OpenRequests());
        Engine::Services::Http().CancelAll();
    }
    // The settings and HTTP service are shared by the whole process, so they are reset before the
    // input and the certificate folder go away.
    Engine::Services::ResetOnlineToDefaults();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HttpPumpWithOneInFlightAndElevenWaiting)->Unit(benchmark::kMicrosecond);

}  // namespace
