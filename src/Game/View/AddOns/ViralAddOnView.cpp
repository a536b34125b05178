/*
 * Puts the infected look on a tile view, answers the solve of that tile and plays a recovery
 * effect when the add-on comes off early. Attach uses the sprite that Awake took from the face.
 * PerformSolved either passes the solve to the controller with the closest spawner and returns
 * true, or reports one solved infection for the level and returns false. Detach restores the tile
 * view's sprites whether or not the effect plays.
 */
#include "Game/View/AddOns/ViralAddOnView.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/Tiles/ViralSpawnTileController.h"
#include "Game/Model/AddOns/ViralAddOn.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/Tile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/Model/Tiles/ViralSpawnTile.h"
#include "Game/View/Tiles/TileView.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/SortingLayers.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Game::View::AddOns {

void ViralAddOnView::Awake() {
    tileSetChild_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, Parts::TILE_SET);
    if (Engine::GameObject* face = tileSetChild_.Get()) {
        tileSetSpriteRenderer_ = face->GetComponent<Engine::SpriteRenderer>();
        if (auto* renderer = tileSetSpriteRenderer_.Get()) tileSetSprite_ = renderer->sprite;
        // The face just supplies a sprite name; the tile view shows it after Attach, so the part
        // itself is hidden at once.
        face->SetActive(false);
    }
}

void ViralAddOnView::Attach() {
    if (Tiles::TileView* view = tileView()) {
        // Free and blocked look the same here: both take the face's sprite, and the three sprites
        // below share activatedTileSprite.
        view->accessibleTileSprite = tileSetSprite_;
        view->blockedTileSprite = tileSetSprite_;
        view->selectedTileSprite = activatedTileSprite;
        view->activatedTileSprite = activatedTileSprite;
        view->activatedBlockedTileSprite = activatedTileSprite;
    }
}

bool ViralAddOnView::PerformSolved(Model::Tiles::Tile* causer) {
    Model::Tiles::Tile* carrier = tile();
    Tiles::TileView* view = tileView();
    if (!carrier || !view || !Model::Tiles::TileAs<Model::AddOns::ViralAddOn>(carrier->addOn())) return false;
    // One answer per infection: its spreaders hear of it once.
    if (handled_) return false;
    // Set before the spawner is looked up, so the fallback below also counts as the one answer.
    handled_ = true;
    auto* infection = Model::Tiles::TileAs<Model::AddOns::ViralAddOn>(carrier->addOn());
    Model::Tiles::ViralSpawnTile* spawner = infection->FindClosestViralSpawnTile();
    auto* controller = Controller::ControllerSingletons::TryInstance<Controller::Tiles::ViralSpawnTileController>();
    if (!spawner || !controller) {
        if (Model::Levels::Level* level = carrier->level()) Model::Tiles::ViralSpawnTile::SolvedViralInfected(*level, 1);
        return false;
    }
    controller->OnViralTileSolved(*view, causer, *spawner);
    // Rises even when there is no audio manager or no clip path, so it counts handed-over solves.
    ++solveSoundsPlayed_;
    if (auto* audio = Shared::View::AudioManager::instance(); audio && !solveSound.path.empty()) audio->PlayEffectSound(solveSound, 1);
    return true;
}

void ViralAddOnView::Detach() {
    Model::Tiles::Tile* carrier = tile();
    Tiles::TileView* view = tileView();
    // The infection was lifted from a tile still to be solved: it recovers visibly.
    if (carrier && view && !view->destroyed() && carrier->requiredSolveCount > 0 && !carrier->removed()) {
        // Runs before the cover test below; a tile that is fully covered gets no effect.
        carrier->CheckLayerAndNextLayer();
        if (!carrier->isFullyCovered())
            if (auto* controller = Controller::ControllerSingletons::TryInstance<Controller::Tiles::ViralSpawnTileController>())
                view->PlayEffect(controller->viralSpawnResetAnimation, RESET_DURATION, Shared::View::SortingLayers::LEVEL_EFFECTS);
    }
    if (view) view->ResetOriginalTileSprites();
    AddOnView::Detach();
}

}  // namespace Tavorin::Tessaro::Game::View::AddOns
