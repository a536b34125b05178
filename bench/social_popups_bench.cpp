// The social inbox opened on the map with 50 gifts waiting, in the whole game run headless (the
// real scenes, a fresh store, the game's own main-scene services as the executable installs
// them, a social network holding the requests): the frame in which the inbox opens and fills
// the rows in sight with the sender's picture and subject (the rows kept from the opening before,
// or in the first opening copies of their template), and the frame after it, which lays the rows
// out, culls those out of sight and draws the rest. Each
// opening's frame is timed by its CPU time; the counters give its p50, p99 and heaviest in
// milliseconds, the p99 of the frame after, the first opening's frames, and the frames after
// in which the rows out of sight are still being made (their count and the heaviest). Target,
// Release: every frame at most 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Services/Services.h"
#include "Main/View/InboxPopup/InboxPopupView.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/StartPopupSteps.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/Model/TypeFactory.h"

#include "FrameTiming.h"
#include "PopupOpenings.h"

namespace {

using namespace Tavorin::Tessaro;
using BenchFrames::ReportPercentiles;
using Main::View::InboxPopup::InboxPopupView;
using Shared::Model::SocialNetworks::SocialNetwork;
using Shared::Model::SocialNetworks::SocialNetworkRequest;

constexpr int kMessages = 50;

// A connected network holding gifts of coins and lives from 50 friends.
class FullInboxNetwork final : public SocialNetwork {
public:
    FullInboxNetwork() {
        SetInitialized(true);
        SetConnected(true);
        for (int i = 0; i < kMessages; ++i) {
            SocialNetworkRequest request;
            request.id = "request-" + std::to_string(i);
            request.type = i % 2 ? "energy" : "coins100";
            request.fromId = std::to_string(1000 + i);
            request.fromName = "Friend " + std::to_string(i);
            mutableRequests().push_back(request);
        }
    }
};

void BM_InboxOpeningFrameWith50Messages(benchmark::State& state) {
    Engine::Services::Log().SetConsoleOutput(false);
    BenchPopups::GameServices services;
    Scenes::Testing::GameFlowHarness game;
    // After the game's scenes are registered, which drop a social network without settings.
    Shared::Model::ScopedTypeRegistration<SocialNetwork> registration{
        SocialNetwork::FACEBOOK_TYPE, [] { return std::make_unique<FullInboxNetwork>(); }};
    if (!Scenes::Testing::TapStartPlay(game.app) || !game.RunUntilMapTakesTaps()) {
        state.SkipWithError("the map did not come");
        return;
    }
    auto& inbox = game.popups()->GetPopupView<InboxPopupView>();
    BenchPopups::Openings openings;
    std::vector<double> fillingFrameMs;
    const BenchPopups::OpeningLoop loop{
        .open = [&] { game.mainView()->OpenInboxPopup(); },
        .check = [&] {
            return !inbox.filling() && inbox.messagesHolder()->Children().size() == static_cast<std::size_t>(kMessages)
                       ? std::string()
                       : std::string("the inbox did not list the 50 messages");
        },
        // The rows out of sight that come in the frames after.
        .whileOpen = [&] {
            for (int frame = 0; frame < 60 && inbox.filling(); ++frame)
                fillingFrameMs.push_back(BenchPopups::RunOpeningFrame(game));
        }};
    if (!BenchPopups::TimeOpenings(state, game, inbox, loop, openings)) return;
    BenchPopups::ReportFirstOpening(state, openings);
    state.counters["filling_frames"] = static_cast<double>(fillingFrameMs.size());
    state.counters["filling_max_ms"] = fillingFrameMs.empty() ? 0 : *std::max_element(fillingFrameMs.begin(), fillingFrameMs.end());
    state.counters["next_frame_p99_ms"] = BenchPopups::P99(std::move(openings.nextFrameMs));
    ReportPercentiles(state, std::move(openings.openingFrameMs));
}
BENCHMARK(BM_InboxOpeningFrameWith50Messages)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
