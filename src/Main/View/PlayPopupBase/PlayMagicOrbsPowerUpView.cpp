#include "Main/View/PlayPopupBase/PlayMagicOrbsPowerUpView.h"

#include <string>

#include "Engine/Scene/GameObject.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/SingleTilesInitializer.h"
#include "Game/Model/Tiles/Tile.h"
#include "Game/Model/Tiles/TileReplacer.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/TileView.h"
#include "Main/View/Common/IconFlights.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Main::View::PlayPopupBase {

namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<PlayMagicOrbsPowerUpView>(); }

void CollectActivators(Engine::GameObject& object, std::vector<Engine::Ref<Engine::GameObject>>& found) {
    for (auto* child : object.Children()) {
        if (child->Name().rfind(PlayMagicOrbsPowerUpView::ACTIVATOR_PREFIX, 0) == 0) found.emplace_back(child);
        CollectActivators(*child, found);
    }
}
}  // namespace

void PlayMagicOrbsPowerUpView::PrepareStep(Engine::GameObject& child) {
    activators_.clear();
    CollectActivators(child, activators_);
}

std::vector<std::string> PlayMagicOrbsPowerUpView::TurnIntoSingleTiles(Game::View::LevelView& levelView, int count) {
    std::vector<std::string> names;
    auto* level = levelView.level();
    if (!level) return names;
    level->Validate(false);
    // Whole pairs only, so no tile is left without a partner.
    auto replacers = Game::Model::Levels::SingleTilesInitializer(*level, {}).SpawnRandomSingleTiles(count & ~1, {});
    for (auto& replacer : replacers) {
        names.push_back(replacer.existingTile->name);
        replacer.Replace(true);
        level->Validate(false);
    }
    log().Debug(std::to_string(names.size()) + " tiles turned into single tiles");
    return names;
}

Engine::Routine PlayMagicOrbsPowerUpView::StepCo(Game::View::LevelView& levelView, Engine::GameObject&) {
    std::vector<Engine::Ref<Engine::GameObject>> clones;
    for (const auto& activator : activators_)
        if (activator)
            if (auto* clone = Common::IconFlights::CloneUnderLevelView(*activator)) clones.emplace_back(clone);
    if (clones.empty()) {
        log().Error("No orbs in the start animation - turning the tiles without");
        ApplyThroughLevel(levelView);
        co_return;
    }
    const std::vector<std::string> names = TurnIntoSingleTiles(levelView, static_cast<int>(clones.size()));
    // Each orb flies onto one of the new single tiles; orbs without a tile fade where they are.
    for (std::size_t i = 0; i < clones.size(); ++i) {
        auto* tileView = i < names.size() ? Game::View::Tiles::TileView::FindByName(names[i]) : nullptr;
        if (!tileView || !clones[i]) continue;
        levelView.StartRoutine(Common::IconFlights::FlyCo(clones[i], tileView->GetTransform().Position(), FLIGHT_SECONDS));
    }
    co_await Engine::WaitForSeconds{FLIGHT_SECONDS};
    for (auto& clone : clones)
        if (clone) Engine::Destroy(clone.Get());
}

void PlayMagicOrbsPowerUpView::ApplyThroughLevel(Game::View::LevelView& levelView) {
    TurnIntoSingleTiles(levelView, DEFAULT_ACTIVATORS_COUNT);
}

}  // namespace Tavorin::Tessaro::Main::View::PlayPopupBase
