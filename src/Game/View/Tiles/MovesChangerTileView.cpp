/*
 * Draws a tile whose model carries a signed moves modifier and hands that amount to the moves
 * controller when the tile is solved. Each update chooses the face sprites by sign before the base
 * draws, then sets the badge and signs, and restarts the badge's clip only when the modifier or
 * the accessibility differs from the pair stored last. RefreshCovers stores that pair without
 * playing anything. On solving, a copy of the sign flies off and the model's modifier becomes 0.
 */
#include "Game/View/Tiles/MovesChangerTileView.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/Tiles/MovesBombTileController.h"
#include "Game/Model/AddOns/AddOn.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/View/LevelView.h"
#include "Shared/View/SortingLayers.h"
#include "Shared/View/Utils/AnimatorUtil.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

void MovesChangerTileView::Awake() {
    StandardTileView::Awake();
    movesModifierChild_ = Shared::View::RequirePart(*this, Parts::MOVES_MODIFIER);
    if (auto* badge = movesModifierChild_.Get()) {
        // Stays off until PerformUpdate sees a change and enables it, so the clip does not run on
        // a freshly built tile.
        if (auto* animator = badge->GetComponent<Engine::Animator>()) animator->SetEnabled(false);
        for (auto* child : badge->Children()) child->SetActive(false);
    }
    plusChild_ = Shared::View::RequirePart(*this, Parts::PLUS);
    minusChild_ = Shared::View::RequirePart(*this, Parts::MINUS);
}

int MovesChangerTileView::modifier() const {
    // A missing tile, or one of another kind, reads as 0, which means original faces and no badge.
    const auto* changer = dynamic_cast<const Model::Tiles::MovesChangerTile*>(tile());
    return changer ? changer->movesModifier : 0;
}

void MovesChangerTileView::Initialize(LevelView& levelView, Tile& tile) {
    StandardTileView::Initialize(levelView, tile);
    // While initialized_ is false, an update run by the base sets only the faces. This call then
    // stores the starting state, so the next update with the same state plays no clip.
    RefreshCovers();
    initialized_ = true;
}

void MovesChangerTileView::RefreshCovers() {
    const int m = modifier();
    previousMovesModifier_ = m;
    previousWasAccessible_ = tile() && tile()->isAccessible();
    auto* badge = movesModifierChild_.Get();
    // With a modifier of -2 the badge and the minus sign show and the plus sign hides; without a
    // badge neither sign shows.
    if (badge) badge->SetActive(m != 0);
    if (auto* plus = plusChild_.Get()) plus->SetActive(badge && m > 0);
    if (auto* minus = minusChild_.Get()) minus->SetActive(badge && m < 0);
}

void MovesChangerTileView::PerformUpdate() {
    const int m = modifier();
    if (m > 0) {
        accessibleTileSprite = plusTileSprite;
        blockedTileSprite = plusBlockedTileSprite;
    } else if (m < 0) {
        accessibleTileSprite = minusTileSprite;
        blockedTileSprite = minusBlockedTileSprite;
    } else {
        // Going back to the originals matters once the modifier has been spent, since the fields
        // still hold the plus or minus sprites.
        accessibleTileSprite = originalAccessibleTileSprite();
        blockedTileSprite = originalBlockedTileSprite();
    }
    // Must follow the choice above, because the base update reads these sprite fields to draw the
    // face.
    StandardTileView::PerformUpdate();
    if (!initialized_ || !tile()) return;
    auto* badge = movesModifierChild_.Get();
    if (badge) badge->SetActive(m != 0);
    if (m == 0) {
        if (auto* plus = plusChild_.Get()) plus->SetActive(false);
        if (auto* minus = minusChild_.Get()) minus->SetActive(false);
        return;
    }
    // A change under cover is stored without a clip, so it does not start one by itself when the
    // tile appears. A change of accessibility at that moment still does.
    if (tile()->isFullyCovered()) {
        RefreshCovers();
        return;
    }
    const bool accessible = tile()->isAccessible();
    // Any new amount counts, not just a new sign: from 2 to 3 the plus clip plays again, from 2 to
    // -1 the minus clip plays.
    if (m == previousMovesModifier_ && accessible == previousWasAccessible_) return;
    previousMovesModifier_ = m;
    previousWasAccessible_ = accessible;
    if (auto* plus = plusChild_.Get()) plus->SetActive(m > 0);
    if (auto* minus = minusChild_.Get()) minus->SetActive(m <= 0);
    if (badge)
        if (auto* animator = badge->GetComponent<Engine::Animator>()) {
            animator->SetEnabled(true);
            Shared::View::Utils::AnimatorUtil::Play(*animator, Shared::View::Utils::AnimatorUtil::BASE_LAYER,
                                                    m <= 0 ? "MovesChangeToMinus" : "MovesChangeToPlus", 0);
        }
}

void MovesChangerTileView::GiveMovesBonusOnSolve(bool force) {
    auto* changer = dynamic_cast<Model::Tiles::MovesChangerTile*>(tile());
    // Read before the base call, because the base removes the add-on when it pays; afterwards its
    // absence shows that the payment happened.
    const bool carriesMoveAddOn = changer && changer->addOn() && changer->addOn()->shortClassName() == "MoveAddOn";
    StandardTileView::GiveMovesBonusOnSolve(force);
    if (!changer) return;
    if (carriesMoveAddOn) {
        // The moves icon is the tile's whole bonus: once it flies, the modifier is spent too, as
        // headless play pays the icon alone.
        if (!changer->addOn()) changer->movesModifier = 0;
        return;
    }
    const int m = changer->movesModifier;
    // Unless forced, a tile with solves still to go keeps its modifier for the last one.
    if (m == 0 || (!force && changer->requiredSolveCount != 0)) return;
    auto* moves = Controller::ControllerSingletons::TryInstance<Controller::Tiles::MovesBombTileController>();
    LevelView* view = levelView();
    Engine::GameObject* sign = m < 1 ? minusChild_.Get() : plusChild_.Get();
    // Without the moves controller or a sign to fly, the level view's settling pays the modifier.
    if (!moves || !view || !sign) return;
    // The copy hangs from the level view, so it does not go when this tile's children are
    // destroyed.
    Engine::GameObject& flying = Engine::Instantiate(*sign, &view->GetGameObject(), true);
    flying.SetName("MovesIcon");
    flying.SetActive(true);
    Shared::View::SortingLayers::Set(flying, Shared::View::SortingLayers::LEVEL_ELEVATED);
    if (auto* badge = movesModifierChild_.Get()) badge->SetActive(false);
    sign->SetActive(false);
    // Spent as it takes off, so the flight pays it and nothing else does.
    changer->movesModifier = 0;
    // m was copied before the reset, so the flight still carries the signed amount, such as -2.
    moves->SolveMovesIcon(flying, m);
}

void MovesChangerTileView::DestroyVisibleChildren() {
    StandardTileView::DestroyVisibleChildren();
    DestroyChild(plusChild_);
    DestroyChild(minusChild_);
    DestroyChild(movesModifierChild_);
}

}  // namespace Tavorin::Tessaro::Game::View::Tiles
