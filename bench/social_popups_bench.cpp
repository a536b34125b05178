// The social inbox opened with 50 gifts waiting, in the whole game headless (the main scene's
// popup manager, a social network holding the requests): from the opener's call through the
// frame in which the popup builds its 50 rows to the next frame, which lays out, culls and
// draws them. Each opening's CPU time is kept; p50 and p99 are reported in milliseconds
// (target, Release: p99 at most 4 ms, a quarter of a 60 Hz frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/Services.h"
#include "Main/View/InboxPopup/InboxPopupView.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Scenes/GameScenes.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/Model/TypeFactory.h"

#include "FrameTiming.h"

namespace {

using BenchFrames::ReportPercentiles;
using BenchFrames::ThreadCpuMilliseconds;
using Tavorin::Tessaro::Main::View::MainView;
using Tavorin::Tessaro::Main::View::PopupManager;
using Tavorin::Tessaro::Main::View::InboxPopup::InboxPopupView;
using Tavorin::Tessaro::Shared::Model::ScopedTypeRegistration;
using Tavorin::Tessaro::Shared::Model::SocialNetworks::SocialNetwork;
using Tavorin::Tessaro::Shared::Model::SocialNetworks::SocialNetworkRequest;

constexpr int kMessages = 50;

// A connected network with half coins, half lives from 50 friends.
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

class Game {
public:
    Game() : app(Engine::ScreenInfo{540, 960, 220}) {
        Engine::Services::Log().SetConsoleOutput(false);
        Tavorin::Tessaro::Scenes::GameScenes::Register({});
        // After the game's scenes are registered, which drop a social network without settings.
        registration = std::make_unique<ScopedTypeRegistration<SocialNetwork>>(
            SocialNetwork::FACEBOOK_TYPE, [] { return std::make_unique<FullInboxNetwork>(); });
        Engine::SceneManager::LoadScene(Tavorin::Tessaro::Scenes::GameScenes::BOOT_SCENE);
        app.RunUntil([] { return MainView::instance() && MainView::instance()->started(); }, 600);
        CloseAll();
    }
    ~Game() { Engine::SceneManager::UnregisterAllScenes(); }
    void CloseAll() {
        auto* popups = PopupManager::instance();
        popups->CloseAllPopups();
        app.RunUntil([popups] { return !popups->hasOpenPopups() && !popups->hasClosingPopups(); }, 600);
    }

    Engine::Headless::TestApp app;
    std::unique_ptr<ScopedTypeRegistration<SocialNetwork>> registration;
};

void BM_OpenInboxWith50Messages(benchmark::State& state) {
    Game game;
    auto& inbox = PopupManager::instance()->GetPopupView<InboxPopupView>();
    std::vector<double> openingMs;
    for (auto _ : state) {
        const double before = ThreadCpuMilliseconds();
        MainView::instance()->OpenInboxPopup();
        game.app.RunUntil([&] { return inbox.messagesHolder() && !inbox.messagesHolder()->Children().empty(); }, 10);
        game.app.RunFrames(1);
        openingMs.push_back(ThreadCpuMilliseconds() - before);
        state.PauseTiming();
        if (inbox.messagesHolder()->Children().size() != static_cast<std::size_t>(kMessages))
            state.SkipWithError("the inbox did not list the 50 messages");
        game.CloseAll();
        state.ResumeTiming();
    }
    ReportPercentiles(state, std::move(openingMs));
}
BENCHMARK(BM_OpenInboxWith50Messages)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
