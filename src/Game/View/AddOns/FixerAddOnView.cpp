/*
 * Turns the solve of a fixer's tile into the replacement of the tiles that SingleTileReplacements
 * picks. PerformSolved gets activators for those tiles from the controller and starts FixCo, which
 * awaits the controller's animation; without a controller or level view the tiles are replaced
 * directly. Each path returns false, so the tile view's own presentation still runs.
 */
#include "Game/View/AddOns/FixerAddOnView.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Model/AddOns/FixerAddOn.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/SingleTileReplacements.h"
#include "Game/Model/Tiles/Tile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/View/InputBlock.h"
#include "Game/View/LevelView.h"
#include "Game/View/SingleTileActivatorView.h"
#include "Game/View/Tiles/TileView.h"

namespace Tavorin::Tessaro::Game::View::AddOns {

bool FixerAddOnView::PerformSolved(Model::Tiles::Tile* /*causer*/) {
    Model::Tiles::Tile* carrier = tile();
    auto* fixer = carrier ? Model::Tiles::TileAs<Model::AddOns::FixerAddOn>(carrier->addOn()) : nullptr;
    // One fix per fixer, however often its tile's solve is presented.
    if (!fixer || used_) return false;
    // Set before the work below, so a solve presented again during that work stops at the check
    // above.
    used_ = true;
    Engine::Services::Log().Info(carrier->ToString() + " solved with fixer add-on");
    auto replacers = Model::Levels::SingleTileReplacements::ChooseForFixer(*fixer);
    if (replacers.empty()) {
        Engine::Services::Log().Info("Found nothing to fix");
        return false;
    }
    auto* controller = Controller::ControllerSingletons::TryInstance<Controller::SingleTilesController>();
    LevelView* levelView = LevelView::instance();
    if (!controller || !levelView) {
        // Nothing to fly them: the pair changes at once.
        for (auto& replacer : replacers) Model::Levels::SingleTileReplacements::ReplaceOne(replacer);
        // The level is told once, after the whole loop, so it does not look at a half-replaced
        // pair.
        if (Model::Levels::Level* level = carrier->level()) level->TilesSolved(Model::Levels::MoveReason::NoMove);
        return false;
    }
    std::vector<Model::Tiles::Tile*> tiles;
    // Collected while replacers is still intact; the list itself is moved into FixCo further down.
    for (const auto& replacer : replacers) tiles.push_back(replacer.existingTile);
    auto activators = controller->SpawnSingleTileActivators(tiles);
    // They rise from the solved tile.
    const Engine::Vector3 from = tileView()->GetTransform().Position();
    for (auto& activator : activators)
        if (SingleTileActivatorView* live = activator.Get()) live->GetTransform().SetPosition(from);
    // FixCo is static and takes its arguments by value, so the running routine owns both lists and
    // does not need this view to stay alive. The controller travels as a Ref and is looked up
    // again when the routine runs.
    levelView->StartFinishableCoroutine(FixCo(controller, std::move(activators), std::move(replacers)), "FixerAddOnView.FixCo");
    return false;
}

Engine::Routine FixerAddOnView::FixCo(Engine::Ref<Controller::SingleTilesController> controller,
                                      Controller::SingleTilesController::Activators activators,
                                      std::vector<Model::Tiles::TileReplacer> replacers) {
    LevelView* levelView = LevelView::instance();
    Controller::SingleTilesController* live = controller.Get();
    if (!levelView || !live) co_return;
    // A local of the coroutine, so it lives across the co_await below and ends when the routine
    // returns or is destroyed midway.
    InputBlock block(*levelView);
    co_await live->AnimateSingleTileActivatorsCo(std::move(activators), std::move(replacers), true);
}

}  // namespace Tavorin::Tessaro::Game::View::AddOns
