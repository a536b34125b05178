// The events' popups in the whole game run headless (the real scenes, a fresh store, the game's
// own main-scene services), opened and closed through the popup benchmarks' shared loop: the
// frame in which the competition's ranking opens with a group of 50 and builds its rows (each a
// copy of its template with the player's name and avatar) and the frame after it, each frame of
// the player's row climbing past the 30 rows below it, and each frame of the fox's walk on the
// level event's map after a won level beside the frame in which that map opens. Frames are timed
// by their CPU time; the counters give p50, p99 and the heaviest in milliseconds, beside the p50
// of an idle frame of the map (what every frame of the whole game costs anyway) and the frames
// of the map in which the ranking's rows are copied ahead of its first opening. Targets,
// Release: the ranking's opening p99 at most 3 ms, the climb's and the walk's frames at most 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Services/Clock.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Levels/LevelEventMap.h"
#include "Main/View/HighscorePopup/HighscorePopupView.h"
#include "Main/View/LevelEventMapPopup/LevelEventMapPopupView.h"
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
#include "PopupOpenings.h"

namespace {

using namespace Tavorin::Tessaro;
using BenchFrames::ReportPercentiles;
using BenchFrames::ThreadCpuMilliseconds;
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

void BM_RankingOf50OpeningAndClimb(benchmark::State& state) {
    Engine::Services::Log().SetConsoleOutput(false);
    BenchPopups::GameServices services;
    const auto clock = std::make_shared<Engine::FakeClock>();
    Engine::Services::SetClock(clock);
    auto server = std::make_shared<CompetitionServer>(Engine::ToUnixMilliseconds(clock->UtcNow()));
    ServerFunctions::Install(server);
    SeatGroup();
    auto& map = Map::Model::MapModel::instance();
    map.SetCurrentLevelNumberUncapped(40);
    map.SetPreviousLevelNumberUncapped(40);
    Scenes::Testing::GameFlowHarness game;
    if (!Scenes::Testing::TapStartPlay(game.app) || !game.RunUntilMapTakesTaps() || !BenchPopups::CloseEverything(game)) {
        state.SkipWithError("the map did not come");
        ServerFunctions::Install(nullptr);
        return;
    }
    auto& ranking = game.popups()->GetPopupView<HighscorePopupView>();
    // What a frame of the map costs with nothing happening, to tell the ranking's share apart;
    // the first of them copy the ranking's rows ahead of its first opening, counted apart.
    std::vector<double> idleFrameMs;
    std::vector<double> preparingFrameMs;
    for (int frame = 0; frame < 200; ++frame) {
        const bool preparing = ranking.preparingRows();
        const double before = ThreadCpuMilliseconds();
        game.app.RunFrames(1);
        (preparing ? preparingFrameMs : idleFrameMs).push_back(ThreadCpuMilliseconds() - before);
    }
    if (ranking.preparingRows()) {
        state.SkipWithError("the ranking's rows were still being copied after 200 frames of the map");
        ServerFunctions::Install(nullptr);
        return;
    }
    state.counters["map_idle_p50_ms"] = BenchPopups::Percentile(std::move(idleFrameMs), 0.5);
    state.counters["preparing_frames"] = static_cast<double>(preparingFrameMs.size());
    state.counters["preparing_max_ms"] =
        preparingFrameMs.empty() ? 0 : *std::max_element(preparingFrameMs.begin(), preparingFrameMs.end());
    state.counters["preparing_p50_ms"] = BenchPopups::Percentile(std::move(preparingFrameMs), 0.5);
    std::vector<double> climbFrameMs;
    BenchPopups::Openings openings;
    const BenchPopups::OpeningLoop loop{
        // As from the map's button: no rank known, so the player climbs from the last place.
        .prepare = [&] { ranking.previousRank = 0; },
        .open = [&] { game.mainView()->popupOpeners().OpenHighscorePopup(); },
        .check = [&] {
            return ranking.entryViews().size() == static_cast<std::size_t>(kGroupSize) &&
                           ranking.passedHighscoreEntryViews().size() == 30u && !ranking.climbing()
                       ? std::string()
                       : std::string("the ranking did not climb past 30 of its 50 rows");
        },
        .whileOpen = [&] {
            for (int frame = 0; frame < 240 && ranking.climbing(); ++frame) {
                const double before = ThreadCpuMilliseconds();
                game.app.RunFrames(1);
                climbFrameMs.push_back(ThreadCpuMilliseconds() - before);
            }
        }};
    const bool timed = BenchPopups::TimeOpenings(state, game, ranking, loop, openings);
    ServerFunctions::Install(nullptr);
    if (!timed) return;
    state.counters["climb_p50_ms"] = BenchPopups::Percentile(climbFrameMs, 0.5);
    state.counters["climb_p99_ms"] = BenchPopups::P99(std::move(climbFrameMs));
    BenchPopups::ReportFirstOpening(state, openings);
    state.counters["next_frame_p99_ms"] = BenchPopups::P99(std::move(openings.nextFrameMs));
    ReportPercentiles(state, std::move(openings.openingFrameMs));
}
BENCHMARK(BM_RankingOf50OpeningAndClimb)->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_LevelEventMapWalkFrame(benchmark::State& state) {
    Engine::Services::Log().SetConsoleOutput(false);
    BenchPopups::GameServices services;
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
    int endedBefore = 0;
    bool walked = false;
    BenchPopups::Openings openings;
    const BenchPopups::OpeningLoop loop{
        // Level 1 won since the last look: the opening walks the fox to level 2.
        .prepare = [&] {
            Shared::Model::Currencies::Currency::levelEventEnergy().SetValue(3);
            eventMap.Restart();
            eventMap.LevelWon(1);
            mapPopup.previousLevelNumber = 1;
            endedBefore = mapPopup.sequencesEnded();
            walked = false;
        },
        .open = [&] { game.mainView()->OpenPopupNamed("LevelEventMapPopupView"); },
        .check = [&] {
            return walked && mapPopup.sequencesEnded() != endedBefore ? std::string()
                                                                      : std::string("the fox's walk did not start or end");
        },
        // Only the walk's frames count, from the first in which the map animates to its end.
        .whileOpen = [&] {
            if (!game.app.RunUntil([&] { return mapPopup.animating(); }, 120)) return;
            walked = true;
            for (int frame = 0; frame < 240 && mapPopup.sequencesEnded() == endedBefore; ++frame) {
                const double before = ThreadCpuMilliseconds();
                game.app.RunFrames(1);
                walkFrameMs.push_back(ThreadCpuMilliseconds() - before);
            }
        }};
    if (!BenchPopups::TimeOpenings(state, game, mapPopup, loop, openings)) return;
    state.counters["opening_p99_ms"] = BenchPopups::P99(std::move(openings.openingFrameMs));
    ReportPercentiles(state, std::move(walkFrameMs));
}
BENCHMARK(BM_LevelEventMapWalkFrame)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
