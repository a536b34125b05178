/*
 * Carries out the magic orbs step once the start animation has played. PrepareStep gathers the orb
 * objects before the wait, and StepCo later swaps each surviving one for an activator at the same
 * spot and awaits their flight. Without a controller or activators, ApplyThroughLevel changes the
 * tiles directly, so the power-up still takes effect.
 */
#include "Main/View/PlayPopupBase/PlayMagicOrbsPowerUpView.h"

#include <string>

#include "Engine/Scene/GameObject.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/SingleTilesController.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/SingleTileReplacements.h"
#include "Game/View/LevelView.h"
#include "Game/View/SingleTileActivatorView.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Main::View::PlayPopupBase {

namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<PlayMagicOrbsPowerUpView>(); }

using Game::Controller::SingleTilesController;

// Walks the whole subtree depth first, so orbs may sit at any depth. rfind with position 0 matches
// only at the start of the name, which makes it a prefix test.
void CollectOrbs(Engine::GameObject& object, std::vector<Engine::Ref<Engine::GameObject>>& found) {
    for (auto* child : object.Children()) {
        if (child->Name().rfind(PlayMagicOrbsPowerUpView::ACTIVATOR_PREFIX, 0) == 0) found.emplace_back(child);
        CollectOrbs(*child, found);
    }
}
}  // namespace

void PlayMagicOrbsPowerUpView::PrepareStep(Engine::GameObject& child) {
    // Cleared first so that orbs from an earlier run are not used again.
    orbs_.clear();
    CollectOrbs(child, orbs_);
}

Engine::Routine PlayMagicOrbsPowerUpView::StepCo(Game::View::LevelView& levelView, Engine::GameObject&) {
    auto* singles = Game::Controller::ControllerSingletons::TryInstance<SingleTilesController>();
    if (!singles) {
        log().Error("No single tiles controller - turning the tiles without their flight");
        ApplyThroughLevel(levelView);
        co_return;
    }
    // Each orb hands over to an activator where it is shown, which then flies to its tile.
    SingleTilesController::Activators activators;
    const Engine::Transform& board = levelView.GetGameObject().GetTransform();
    for (const auto& orb : orbs_) {
        // An orb may have been destroyed during the animation wait; its reference then tests
        // false.
        if (!orb) continue;
        // The orb's world position is turned into the board's local space, and z is set to 0 to
        // put the activator in the board's plane.
        Engine::Vector3 at = board.InverseTransformPoint(orb->GetTransform().Position());
        at.z = 0;
        if (auto* activator = singles->CloneSingleTileActivator(at)) activators.emplace_back(activator);
        orb->SetActive(false);
    }
    // Also reached when orbs were found but no activator could be cloned for them.
    if (activators.empty()) {
        log().Error("No orbs in the start animation - turning the tiles without their flight");
        ApplyThroughLevel(levelView);
        co_return;
    }
    co_await singles->AnimateRandomSingleTileActivatorsCo(std::move(activators));
}

void PlayMagicOrbsPowerUpView::ApplyThroughLevel(Game::View::LevelView& levelView) {
    auto* level = levelView.level();
    if (!level) return;
    auto replacers = Game::Model::Levels::SingleTileReplacements::ChooseRandomPairs(*level, DEFAULT_ACTIVATORS_COUNT);
    for (auto& replacer : replacers) Game::Model::Levels::SingleTileReplacements::ReplaceOne(replacer);
    log().Debug(std::to_string(replacers.size()) + " tiles turned into single tiles");
}

}  // namespace Tavorin::Tessaro::Main::View::PlayPopupBase
