/*
 * Guides two pair matches as phases driven by events. A valid start runs a routine for the first
 * two steps; a cover tap then restricts the board to the first pair and subscribes to moves, and
 * two moves of the entered level advance and finish the run. The phase and clickActive decide
 * which events count.
 */
#include "Tutorials/View/WelcomeTutorialView.h"

#include <algorithm>
#include <vector>

#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelEvents.h"
#include "Game/Model/Tiles/Tile.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Tutorials::View {
namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<WelcomeTutorialView>(); }
}  // namespace

std::string WelcomeTutorialView::WhyPairsUnplayable() const {
    const auto* level = EnteredLevel().Get();
    if (!level) return "its level is not on the screen";
    const auto& free = level->accessibleTiles();
    for (const TileNames* pair : {&firstActiveTileNames, &secondActiveTileNames}) {
        std::array<Game::Model::Tiles::Tile*, 2> tiles{};
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            tiles[i] = FindEnteredTile((*pair)[i]);
            if (!tiles[i]) return "no tile " + (*pair)[i];
            // Being on the board is not enough: if Tile_L1_Y0_X6 exists but is not in the
            // accessible list, the answer is "Tile_L1_Y0_X6 is not free".
            if (std::find(free.begin(), free.end(), tiles[i]) == free.end()) return (*pair)[i] + " is not free";
        }
        if (!tiles[0]->WillSolve(*tiles[1])) return (*pair)[0] + " and " + (*pair)[1] + " do not match";
    }
    return {};
}

bool WelcomeTutorialView::StartTutorial() {
    // A run starts afresh: a tap kept from an earlier run must not race the first two steps.
    clickActive = false;
    phase_ = Phase::Greeting;
    if (const std::string why = WhyPairsUnplayable(); !why.empty()) {
        log().Error("Welcome cannot guide the first level's pairs (" + why + "): the level is played without it");
        // This still counts as a started run: Finished ends it, while returning false would make
        // the overlay drop the view as refused.
        Finish();
        return true;
    }
    EndWithEnteredLevel();
    StartRoutine(ShowFirstTwoStepsCo());
    return true;
}

Engine::Routine WelcomeTutorialView::ShowFirstTwoStepsCo() {
    SetClickCoverActive(true);
    DisableUI();
    ActivateCurrentStep();
    co_await Engine::WaitForSeconds{FIRST_STEP_SECONDS};
    co_await HideCurrentStepCo();
    ActivateNextStep();
    // Taps before this point are ignored; the overlay's 1.2 s debounce, counted from step 2's
    // activation, still applies after it.
    clickActive = true;
}

void WelcomeTutorialView::HintPair(const TileNames& names) {
    std::vector<Game::Model::Tiles::Tile*> tiles;
    for (const auto& name : names)
        if (auto* tile = FindEnteredTile(name)) tiles.push_back(tile);
    SetManualHintTiles(std::move(tiles));
}

void WelcomeTutorialView::ClickCoverPressed() {
    if (!clickActive || !tutorial || phase_ != Phase::Greeting) return;
    // The phase moves on first, so a second tap cannot subscribe to moves twice.
    phase_ = Phase::FirstPair;
    SetClickCoverActive(false);
    RestrictTaps({firstActiveTileNames.begin(), firstActiveTileNames.end()});
    HintPair(firstActiveTileNames);
    Keep(Game::Model::Levels::LevelEvents::instance().OnMove.Subscribe(
        [this](Game::Model::Levels::Level& level, Game::Model::Levels::MoveReason reason) { OnMove(level, reason); }));
    StartRoutine(ActivateNextStepCo());
}

void WelcomeTutorialView::OnMove(Game::Model::Levels::Level& level, Game::Model::Levels::MoveReason) {
    // The move event is the whole game's: only the entered level's moves count.
    if (!tutorial || &level != EnteredLevel().Get()) return;
    if (phase_ == Phase::FirstPair) {
        phase_ = Phase::SecondPair;
        // Must come before HintPair: it also takes back manual hint tiles, so the second pair's
        // hint would be lost the other way round.
        ReleaseLevel();  // every free tile takes taps again
        HintPair(secondActiveTileNames);
        StartRoutine(ActivateNextStepCo());
        return;
    }
    // Taps are unrestricted in the second phase, so any move on this level ends the run, hinted
    // pair or not.
    Finish();
}

void WelcomeTutorialView::Finish() {
    SetClickCoverActive(false);
    ReenabledUI();
    // Lifts the tap restriction and the hint, whichever step the run ends on.
    ReleaseLevel();
    Finished();
}

}  // namespace Tavorin::Tessaro::Tutorials::View
