// One road from a tap to the board: the level screen's gates (input blocked, a tutorial's
// restriction to another tile, bomb mode) crossed with the tile's state (free, covered, solved,
// the level finished). Where no gate stops it, a touch on the screen gives the same answer and
// leaves the same board as a tap in headless play; where one does, the board stays as it was.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Engine/Services/Services.h"
#include "Game/Model/Levels/LevelPlayer.h"
#include "Game/Model/Levels/PlayerTap.h"
#include "Game/View/InputBlock.h"
#include "Game/View/LevelSceneFixture.h"
#include "Game/View/LevelTouchInput.h"
#include "TestSupport/CaseNames.h"

namespace Tavorin::Tessaro::Game::View {
namespace {

using Model::Levels::Level;
using Model::Levels::TapAnswer;
using Model::Levels::Testing::FloorRow;
using Model::Tiles::Tile;

// The first layer's pairs lie half under the second layer's pair, so the first layer's tile
// at 0 is covered on its right half and shows its left half.
const std::vector<std::vector<std::string>> kBoard = {{FloorRow(8)}, {"s1 s2 s1 s2"}, {"10s3 _ 10s3"}};

enum class Gate { None, InputBlocked, TutorialOnAnotherTile, BombMode };
enum class State { Free, Covered, Solved, LevelFinished };

struct TapCase {
    std::string name;
    Gate gate;
    State state;
};
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

// The tile each state taps: the free top tile, or the covered one at the first layer's start.
Tile* TappedTile(const Level& level, State state) {
    return state == State::Covered ? Model::Levels::Testing::TileAt(level, 1, 0, 0)
                                   : Model::Levels::Testing::TileAt(level, 2, 1, 0);
}

void PutInState(Level& level, State state) {
    if (state == State::Solved) TappedTile(level, state)->SetSolved(true);
    if (state == State::LevelFinished) level.finished = true;
}

std::string SelectedName(const Level& level) { return level.selectedTile() ? level.selectedTile()->name : "(none)"; }

class LevelTapGatesTest : public Testing::LevelSceneFixture, public ::testing::WithParamInterface<TapCase> {
protected:
    // The headless answer and board for the same state.
    struct Headless {
        TapAnswer answer;
        bool tapped;
        std::string selected;
        int movesCount;
    };
    static Headless PlayHeadless(State state) {
        Engine::Services::SharedRandom().Seed(7);
        auto level = Model::Levels::Testing::MakeLevel(kBoard);
        level->Initialize();
        PutInState(*level, state);
        Tile& tile = *TappedTile(*level, state);
        const TapAnswer answer = Model::Levels::PlayerTap::Judge(*level, tile);
        Model::Levels::LevelPlayer player(*level);
        const bool tapped = player.Tap(tile);
        return {answer, tapped, SelectedName(*level), level->movesCount};
    }

    // A touch on the tile's own visible part: its left quarter for the covered tile.
    void Touch(const Tile& tile, State state) {
        const Tiles::TileView* tileView = ViewOf(tile);
        ASSERT_NE(tileView, nullptr);
        const float left = state == State::Covered ? -0.3f * tileView->touchableRect.width : 0.0f;
        const Engine::Vector3 at = tileView->GetTransform().LocalPosition();
        const Engine::Vector3 world = view->GetTransform().TransformPoint({at.x + left, at.y, at.z});
        app.TapScreen(Engine::Camera::Main()->WorldToScreen(world));
    }
};

TEST_P(LevelTapGatesTest, aTouchOnTheScreenAnswersAsHeadlessPlayUnlessAScreenGateStopsIt) {
    const auto& c = GetParam();
    const Headless headless = PlayHeadless(c.state);
    EXPECT_EQ(headless.tapped, headless.answer == TapAnswer::Flipped);

    Engine::Services::SharedRandom().Seed(7);
    Level* level = Start(kBoard);
    ASSERT_NE(level, nullptr);
    PutInState(*level, c.state);
    Tile& tile = *TappedTile(*level, c.state);
    std::optional<InputBlock> block;
    if (c.gate == Gate::InputBlocked) block.emplace(*view);
    if (c.gate == Gate::TutorialOnAnotherTile)
        view->SetActiveTileNames({Model::Levels::Testing::TileAt(*level, 2, 5, 0)->name});
    if (c.gate == Gate::BombMode) view->ActivateBombMode();
    Touch(tile, c.state);

    const TileTapReport& report = view->touchInput().lastTap();
    switch (c.gate) {
        case Gate::None:
            EXPECT_EQ(report.tile, &tile);
            EXPECT_EQ(report.gate, TapGate::None);
            ASSERT_TRUE(report.answer.has_value());
            EXPECT_EQ(*report.answer, headless.answer);
            EXPECT_EQ(SelectedName(*level), headless.selected);
            EXPECT_EQ(level->movesCount, headless.movesCount);
            return;
        case Gate::InputBlocked:
            // Dropped before the search: no view hears of it.
            EXPECT_EQ(report.tile, nullptr);
            break;
        case Gate::TutorialOnAnotherTile: EXPECT_EQ(report.gate, TapGate::TutorialRestriction); break;
        case Gate::BombMode: EXPECT_EQ(report.gate, TapGate::BombMode); break;
    }
    EXPECT_FALSE(report.answer.has_value());
    EXPECT_EQ(level->selectedTile(), nullptr);
    EXPECT_EQ(level->movesCount, 0);
    EXPECT_FALSE(tile.removed());
}

std::vector<TapCase> AllCases() {
    const std::vector<std::pair<Gate, std::string>> gates = {{Gate::None, "no gate"},
                                                             {Gate::InputBlocked, "input blocked"},
                                                             {Gate::TutorialOnAnotherTile, "tutorial on another tile"},
                                                             {Gate::BombMode, "bomb mode"}};
    const std::vector<std::pair<State, std::string>> states = {{State::Free, "free tile"},
                                                               {State::Covered, "covered tile"},
                                                               {State::Solved, "solved tile"},
                                                               {State::LevelFinished, "level finished"}};
    std::vector<TapCase> cases;
    for (const auto& [gate, gateName] : gates)
        for (const auto& [state, stateName] : states) cases.push_back({gateName + " " + stateName, gate, state});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(GatesAndStates, LevelTapGatesTest, ::testing::ValuesIn(AllCases()),
                         TestSupport::NameFrom<&TapCase::name>{});

// The answers themselves, so the table above cannot pass with both roads wrong in one way.
TEST(PlayerTapTest, judgesAFreeTileFlippedACoveredOneBlockedASolvedOneGoneAndNothingOnceTheLevelHasFinished) {
    struct Expected {
        State state;
        TapAnswer answer;
    };
    for (const auto& [state, answer] : std::vector<Expected>{{State::Free, TapAnswer::Flipped},
                                                             {State::Covered, TapAnswer::TileBlocked},
                                                             {State::Solved, TapAnswer::TileGone},
                                                             {State::LevelFinished, TapAnswer::LevelFinished}}) {
        auto level = Model::Levels::Testing::MakeLevel(kBoard);
        level->Initialize();
        PutInState(*level, state);
        Tile& tile = *TappedTile(*level, state);
        EXPECT_EQ(Model::Levels::PlayerTap::Apply(*level, tile), answer);
        EXPECT_EQ(level->selectedTile() == &tile, answer == TapAnswer::Flipped);
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::View
