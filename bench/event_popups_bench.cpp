// The events' popups in the whole game run headless (the real scenes, a fresh store, the game's
// own main-scene services): the frame in which the competition's ranking opens with a group of
// 50 and builds its rows (each a copy of its template with the player's name and avatar), each
// frame of the player's row climbing past the 30 rows below it, and each frame of the fox's walk
// on the level event's map after a won level. Frames are timed by their CPU time; the counters
// give p50, p99 and the heaviest in milliseconds, beside the p50 of an idle frame of the map
// (what every frame of the whole game costs anyway). Targets, Release: the opening p99 at most
// 3 ms, the climb's and the walk's frames at most 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Services/Clock.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Levels/LevelEventMap.h"
#include "Main/View/GameMainSceneServices.h"
#include "Main/View/HighscorePopup/HighscorePopupView.h"
#include "Main/View/LevelEventMapPopup/LevelEventMapPopupView.h"
#include "Main/View/MainSceneServices.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Map/Model/MapModel.h"
#include "Scenes/EventIntrosSeen.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/StartPopupSteps.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"
#include "Shared/Model/Database/PublicProfile.h"
#include "Shared/Model/Database/ServerFunctions.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/EventGroupScore.h"
#include "Shared/Model/Events/EventLocal.h"
#include "Shared/Model/Events/EventMember.h"
#include "Shared/Model/Events/LevelEvent.h"
#include "Shared/Model/Events/OrbEvent.h"

#include "FrameTiming.h"

namespace {

using namespace Tavorin::Tessaro;
using BenchFrames::ReportPercentiles;
using BenchFrames::ThreadCpuMilliseconds;
using Main::View::PopupView;
using Main::View::HighscorePopup::HighscorePopupView;
using Main::View::LevelEventMapPopup::LevelEventMapPopupView;
using Shared::Model::Database::ServerAnswer;
using Shared::Model::Database::ServerFunctions;
using Shared::Model::Events::EventGroupScore;
using Shared::Model::Events::EventMember;
using Shared::Model::Events::OrbEvent;

constexpr int kGroupSize = 50;
constexpr const char* kEventId = "cup";
constexpr const char* kGroupId = "cup-group";

// The game's seams to its meta models for the benchmark's run, as the executable installs them.
class GameServices {
public:
    GameServices() { Main::View::MainSceneServices::Install(std::make_shared<Main::View::GameMainSceneServices>()); }
    ~GameServices() { Main::View::MainSceneServices::Install(nullptr); }
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;
};

// A competition running for two more hours; every other call is left unanswered.
class CompetitionServer final : public ServerFunctions {
public:
    explicit CompetitionServer(std::int64_t nowMs)
        : orbEvent_{{"type", "Orb"},
                    {"id", kEventId},
                    {"active", true},
                    {"startsAt", nowMs - 86400000},
                    {"endsAt", nowMs + 7200000},
                    {"joinEndsAt", nowMs + 7200000},
                    {"resultsAt", nowMs + 7800000},
                    {"blocksUntil", nowMs + 90000000},
                    {"maxGroupSize", kGroupSize}} {}
    void Call(const std::string& method, const nlohmann::json& parameters, const ServerAnswer& answer) override {
        if (method == "getCurrentEvent") answer.Respond(parameters.at("eventType") == "Orb" ? orbEvent_ : nlohmann::json());
    }

private:
    nlohmann::json orbEvent_;
};

// The player twentieth in a group of fifty, every rival with a name and an avatar.
void SeatGroup() {
    auto& member = EventMember::FindOrInitialize<OrbEvent>();
    member.eventId = kEventId;
    member.groupId = kGroupId;
    Shared::Model::Events::EventLocal::FindOrInitializeByEventId(kEventId).introShown = true;
    EventGroupScore::FindOrInitializeByGroupIdAndUserId(kGroupId, EventGroupScore::PlayerUserId()).score = 500;
    for (int i = 0; i < kGroupSize - 1; ++i) {
        const std::string id = "rival" + std::to_string(i + 1);
        EventGroupScore::FindOrInitializeByGroupIdAndUserId(kGroupId, id).score = i < 19 ? 1000 - i : 400 - i;
        auto& profile = Shared::Model::Database::PublicProfile::FindOrInitialize(id);
        profile.SetName("Rival " + std::to_string(i + 1));
        profile.SetAvatarId(4 + i % 7);
    }
}

bool ClosedEverything(Scenes::Testing::GameFlowHarness& game) {
    auto* popups = game.popups();
    popups->CloseAllPopups();
    return game.app.RunUntil(
        [&] { return !popups->hasOpenPopups() && !popups->hasClosingPopups() && !popups->backdropShown(); }, 240);
}

void BM_RankingOf50OpeningAndClimb(benchmark::State& state) {
    Engine::Services::Log().SetConsoleOutput(false);
    GameServices services;
    const auto clock = std::make_shared<Engine::FakeClock>();
    Engine::Services::SetClock(clock);
    auto server = std::make_shared<CompetitionServer>(Engine::ToUnixMilliseconds(clock->UtcNow()));
    ServerFunctions::Install(server);
    SeatGroup();
    auto& map = Map::Model::MapModel::instance();
    map.SetCurrentLevelNumberUncapped(40);
    map.SetPreviousLevelNumberUncapped(40);
    Scenes::Testing::GameFlowHarness game;
    if (!Scenes::Testing::TapStartPlay(game.app) || !game.RunUntilMapTakesTaps() || !ClosedEverything(game)) {
        state.SkipWithError("the map did not come");
        ServerFunctions::Install(nullptr);
        return;
    }
    auto* popups = game.popups();
    auto& ranking = popups->GetPopupView<HighscorePopupView>();
    bool openedThisFrame = false;
    const Engine::Subscription opened = popups->OnOpenPopup().Subscribe([&](PopupView& popup) {
        if (&popup == &ranking) openedThisFrame = true;
    });
    // What a frame of the map costs with nothing happening, to tell the ranking's share apart.
    std::vector<double> idleFrameMs;
    for (int frame = 0; frame < 200; ++frame) {
        const double before = ThreadCpuMilliseconds();
        game.app.RunFrames(1);
        idleFrameMs.push_back(ThreadCpuMilliseconds() - before);
    }
    std::sort(idleFrameMs.begin(), idleFrameMs.end());
    state.counters["map_idle_p50_ms"] = idleFrameMs[idleFrameMs.size() / 2];
    std::vector<double> openingFrameMs;
    std::vector<double> climbFrameMs;
    for (auto _ : state) {
        // As from the map's button: no rank known, so the player climbs from the last place.
        ranking.previousRank = 0;
        openedThisFrame = false;
        game.mainView()->popupOpeners().OpenHighscorePopup();
        for (int frame = 0; frame < 120 && !openedThisFrame; ++frame) {
            const double before = ThreadCpuMilliseconds();
            game.app.RunFrames(1);
            if (openedThisFrame) openingFrameMs.push_back(ThreadCpuMilliseconds() - before);
        }
        for (int frame = 0; frame < 240 && ranking.climbing(); ++frame) {
            const double before = ThreadCpuMilliseconds();
            game.app.RunFrames(1);
            climbFrameMs.push_back(ThreadCpuMilliseconds() - before);
        }
        state.PauseTiming();
        if (ranking.entryViews().size() != static_cast<std::size_t>(kGroupSize) ||
            ranking.passedHighscoreEntryViews().size() != 30u || ranking.climbing()) {
            state.SkipWithError("the ranking did not climb past 30 of its 50 rows");
            break;
        }
        ClosedEverything(game);
        game.log.lines.clear();
        state.ResumeTiming();
    }
    ServerFunctions::Install(nullptr);
    ReportPercentiles(state, std::move(openingFrameMs));
    std::sort(climbFrameMs.begin(), climbFrameMs.end());
    if (!climbFrameMs.empty()) {
        const auto at = [&](double q) {
            return climbFrameMs[std::min(climbFrameMs.size() - 1, static_cast<std::size_t>(q * climbFrameMs.size()))];
        };
        state.counters["climb_p50_ms"] = at(0.50);
        state.counters["climb_p99_ms"] = at(0.99);
    }
}
BENCHMARK(BM_RankingOf50OpeningAndClimb)->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_LevelEventMapWalkFrame(benchmark::State& state) {
    Engine::Services::Log().SetConsoleOutput(false);
    GameServices services;
    Scenes::Testing::InstalledFakeEventServer server;
    auto& map = Map::Model::MapModel::instance();
    map.SetCurrentLevelNumberUncapped(40);
    map.SetPreviousLevelNumberUncapped(40);
    Scenes::Testing::GameFlowHarness game;
    const auto event = Scenes::Testing::TapStartPlay(game.app) && game.RunUntilMapTakesTaps()
                           ? Shared::Model::Events::EventBase::currentLevelEvent()
                           : nullptr;
    if (!event) {
        state.SkipWithError("no level event on the map");
        return;
    }
    auto& eventMap = Game::Model::Levels::LevelEventMap::instance();
    eventMap.ResetForEventId(event->id());
    auto& mapPopup = game.popups()->GetPopupView<LevelEventMapPopupView>();
    std::vector<double> walkFrameMs;
    for (auto _ : state) {
        state.PauseTiming();
        // Level 1 won since the last look: the next opening walks the fox to level 2.
        Shared::Model::Currencies::Currency::levelEventEnergy().SetValue(3);
        eventMap.Restart();
        eventMap.LevelWon(1);
        mapPopup.previousLevelNumber = 1;
        const int ended = mapPopup.sequencesEnded();
        game.mainView()->OpenPopupNamed("LevelEventMapPopupView");
        if (!game.app.RunUntil([&] { return mapPopup.animating(); }, 120)) {
            state.SkipWithError("the map did not start its walk");
            break;
        }
        state.ResumeTiming();
        for (int frame = 0; frame < 240 && mapPopup.sequencesEnded() == ended; ++frame) {
            const double before = ThreadCpuMilliseconds();
            game.app.RunFrames(1);
            walkFrameMs.push_back(ThreadCpuMilliseconds() - before);
        }
        state.PauseTiming();
        if (mapPopup.sequencesEnded() == ended) {
            state.SkipWithError("the walk did not end");
            break;
        }
        ClosedEverything(game);
        game.log.lines.clear();
        state.ResumeTiming();
    }
    ReportPercentiles(state, std::move(walkFrameMs));
}
BENCHMARK(BM_LevelEventMapWalkFrame)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
