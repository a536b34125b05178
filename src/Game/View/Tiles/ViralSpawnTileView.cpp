/*
 * Adds two eyelids on top of the base tile presentation: each update lets TileView redraw the tile
 * first, then sets both eyelids from the model's counter, while solving replaces the base
 * presentation altogether.
 */
#include "Game/View/Tiles/ViralSpawnTileView.h"

#include "Engine/Scene/GameObject.h"
#include "Game/Model/Tiles/ViralSpawnTile.h"
#include "Shared/View/SortingLayers.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

void ViralSpawnTileView::Awake() {
    TileView::Awake();
    eyelidLeftChild_ = Shared::View::RequirePart(*this, Parts::EYELID_LEFT);
    eyelidRightChild_ = Shared::View::RequirePart(*this, Parts::EYELID_RIGHT);
}

void ViralSpawnTileView::PerformUpdate() {
    TileView::PerformUpdate();
    const auto* spawner = dynamic_cast<const Model::Tiles::ViralSpawnTile*>(tile());
    const bool awake = spawner && spawner->isAccessible() && !spawner->solved();
    // Counter 2 shows only the right eyelid, 3 shows both; a tile that is blocked, solved or of
    // another kind shows neither.
    if (auto* right = eyelidRightChild_.Get()) right->SetActive(awake && spawner->counter > 1);
    if (auto* left = eyelidLeftChild_.Get()) left->SetActive(awake && spawner->counter > 2);
}

void ViralSpawnTileView::PerformSolved(Tile* /*causer*/) {
    SetSortingLayerName(Shared::View::SortingLayers::LEVEL_EFFECTS);
    PlayAnimationClip(solveAnimationClipName);
    // The delayed destroy leaves the object alive for 2 s, so the clip started above has something
    // to play on.
    Engine::Destroy(&GetGameObject(), SOLVE_DESTROY_DELAY_SECONDS);
}

void ViralSpawnTileView::Shoot() {
    if (auto* face = tileSetSpriteRenderer(); face && !shootTileSprite.empty()) face->sprite = shootTileSprite;
}

void ViralSpawnTileView::DestroyVisibleChildren() {
    TileView::DestroyVisibleChildren();
    DestroyChild(eyelidLeftChild_);
    DestroyChild(eyelidRightChild_);
}

}  // namespace Tavorin::Tessaro::Game::View::Tiles
