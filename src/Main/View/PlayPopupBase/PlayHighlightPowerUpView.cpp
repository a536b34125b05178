#include "Main/View/PlayPopupBase/PlayHighlightPowerUpView.h"

#include <map>
#include <vector>

#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/Tile.h"
#include "Game/View/LevelHandle.h"
#include "Game/View/LevelView.h"

namespace Tavorin::Tessaro::Main::View::PlayPopupBase {

namespace {
// The remaining tiles' names by x + y: one diagonal of the board per entry.
std::map<int, std::vector<std::string>> Diagonals(const Game::Model::Levels::Level& level) {
    std::map<int, std::vector<std::string>> diagonals;
    for (const auto* tile : level.remainingTiles()) diagonals[tile->x() + tile->y()].push_back(tile->name);
    return diagonals;
}

void TriggerUpdated(Game::Model::Levels::Level& level, const std::vector<std::string>& names) {
    for (auto* tile : level.remainingTiles())
        for (const auto& name : names)
            if (tile->name == name) tile->TriggerUpdated();
}
}  // namespace

Engine::Routine PlayHighlightPowerUpView::StepCo(Game::View::LevelView& levelView, Engine::GameObject&) {
    levelView.dimBlockedTiles = true;
    const Game::View::LevelHandle level = Game::View::LevelHandle::Of(levelView.level());
    if (!level) co_return;
    // Names, not tiles: a tile solved or replaced during the wave is simply not found.
    for (const auto& [sum, names] : Diagonals(*level.Get())) {
        auto* current = level.Get();
        if (!current) co_return;
        TriggerUpdated(*current, names);
        co_await Engine::NextFrame{};
    }
}

void PlayHighlightPowerUpView::ApplyThroughLevel(Game::View::LevelView& levelView) {
    levelView.dimBlockedTiles = true;
    if (auto* level = levelView.level())
        for (auto* tile : level->remainingTiles()) tile->TriggerUpdated();
}

}  // namespace Tavorin::Tessaro::Main::View::PlayPopupBase
