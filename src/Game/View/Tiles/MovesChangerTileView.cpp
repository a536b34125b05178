#include "Game/View/Tiles/MovesChangerTileView.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Game/Model/AddOns/AddOn.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Shared/View/Utils/AnimatorUtil.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

void MovesChangerTileView::Awake() {
    StandardTileView::Awake();
    movesModifierChild_ = GetGameObject().FindChild("MovesModifier");
    if (auto* badge = movesModifierChild_.Get()) {
        if (auto* animator = badge->GetComponent<Engine::Animator>()) animator->SetEnabled(false);
        for (auto* child : badge->Children()) child->SetActive(false);
    }
    plusChild_ = GetGameObject().FindChild("Plus");
    minusChild_ = GetGameObject().FindChild("Minus");
}

int MovesChangerTileView::modifier() const {
    const auto* changer = dynamic_cast<const Model::Tiles::MovesChangerTile*>(tile());
    return changer ? changer->movesModifier : 0;
}

void MovesChangerTileView::Initialize(LevelView& levelView, Tile& tile) {
    StandardTileView::Initialize(levelView, tile);
    RefreshCovers();
    initialized_ = true;
}

void MovesChangerTileView::RefreshCovers() {
    const int m = modifier();
    previousMovesModifier_ = m;
    previousWasAccessible_ = tile() && tile()->isAccessible();
    auto* badge = movesModifierChild_.Get();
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
        accessibleTileSprite = originalAccessibleTileSprite();
        blockedTileSprite = originalBlockedTileSprite();
    }
    StandardTileView::PerformUpdate();
    if (!initialized_ || !tile()) return;
    auto* badge = movesModifierChild_.Get();
    if (badge) badge->SetActive(m != 0);
    if (m == 0) {
        if (auto* plus = plusChild_.Get()) plus->SetActive(false);
        if (auto* minus = minusChild_.Get()) minus->SetActive(false);
        return;
    }
    if (tile()->isFullyCovered()) {
        RefreshCovers();
        return;
    }
    const bool accessible = tile()->isAccessible();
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
    StandardTileView::GiveMovesBonusOnSolve(force);
    // The moves controller that would fly the badge and apply the modifier has not landed: the
    // level view pays the modifier once the board settles, so the badge only goes here.
    const Tile* self = tile();
    if (!self || (self->addOn() && self->addOn()->shortClassName() == "MoveAddOn")) return;
    if (modifier() == 0 || (!force && self->requiredSolveCount != 0)) return;
    if (auto* badge = movesModifierChild_.Get()) badge->SetActive(false);
}

void MovesChangerTileView::DestroyVisibleChildren() {
    StandardTileView::DestroyVisibleChildren();
    DestroyChild(plusChild_);
    DestroyChild(minusChild_);
    DestroyChild(movesModifierChild_);
}

}  // namespace Tavorin::Tessaro::Game::View::Tiles
