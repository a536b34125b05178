/*
 * Plays the stages of a map win as routines that the caller awaits one after another: paying coins
 * for the moves left, the banner, and the piggy bank. The coin total goes out through a pointer,
 * which must stay valid until the routine ends. Views can disappear during a wait, so they are
 * looked up or checked again afterwards, and a missing view skips its visuals.
 */
#include "Game/View/Hud/WinPresentation.h"

#include <algorithm>

#include "Engine/Animation/Animator.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Services/Services.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Model/Levels/Level.h"
#include "Game/View/Hud/AnimationsView.h"
#include "Game/View/Hud/LevelMovesCounterView.h"
#include "Game/View/Hud/LevelTopPanelView.h"
#include "Game/View/LevelEndSequences.h"
#include "Game/View/LevelView.h"
#include "Shared/Model/Areas/AreaConfig.h"
#include "Shared/Model/Log.h"
#include "Shared/View/SortingLayers.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Game::View::Hud {

namespace {

const Shared::Model::Log& log() { return Shared::Model::Log::Of<LevelView>(); }

// A UI object on the level view stands where its rectangle is laid out, so the coin is put
// at `local` through its anchored position.
void PlaceAt(Engine::GameObject& object, const LevelView& levelView, Engine::Vector3 local) {
    if (auto* rect = object.GetComponent<Engine::RectTransform>()) {
        // The anchored position carries only x and y, shifted by the level view's own position;
        // the depth comes from the local position set below.
        const Engine::Vector3 at = levelView.GetTransform().LocalPosition();
        rect->anchoredPosition = {local.x + at.x, local.y + at.y};
    }
    object.GetTransform().SetLocalPosition(local);
}

// Ends at once for a null object or one without an animator. Otherwise it goes on after
// BANNER_DURATION even if "End" was not reached, so `reached` is not looked at.
Engine::Routine WaitForEndCo(Engine::GameObject* animation) {
    auto* animator = animation ? animation->GetComponent<Engine::Animator>() : nullptr;
    if (!animator) co_return;
    bool reached = false;
    co_await LevelEndSequences::WaitForStateAtMostCo(animator, "End", WinPresentation::BANNER_DURATION, &reached);
}

}  // namespace

float WinPresentation::ShotDuration(int movesLeft) {
    if (movesLeft <= 0) return SHOT_DURATION;
    // Up to 10 moves keep the full 0.7 s, since 7 / 10 = 0.7; 35 moves get 7 / 35 = 0.2 s each.
    // The guard above keeps zero out of the division.
    return std::min(SHOT_DURATION, LONGEST_SHOTS_SECONDS / static_cast<float>(movesLeft));
}

Engine::Routine WinPresentation::RewardForRemainingMovesCo(LevelView& levelView, int* reward) {
    Model::Levels::Level* level = levelView.level();
    if (!level) co_return;
    const int movesLeft = level->remainingMovesCount();
    const int coinsPerMove = level->areaConfig().coinsRewardForMove;
    if (level->mode() != Model::Levels::Mode::Moves || movesLeft <= 0 || !levelView.isCurrentMapLevelNumberUncapped() ||
        coinsPerMove <= 0)
        co_return;
    auto* panel = LevelTopPanelView::instance();
    // Held as a Ref because the counter may be destroyed while a shot flies; the loop tests it
    // again on each pass.
    const Engine::Ref<LevelMovesCounterView> counter(panel ? panel->GetModeView<LevelMovesCounterView>() : nullptr);
    if (!counter) log().Warning("No moves counter - the coins for the moves left are paid without their flights");
    auto& random = Engine::Services::SharedRandom();
    const float shotDuration = ShotDuration(movesLeft);
    int step = 1;
    // k is the count the counter shows after the shot, step the number of moves paid so far: 3
    // moves left give k = 2, 1, 0 and step = 1, 2, 3.
    for (int k = movesLeft - 1; k >= 0; --k, ++step) {
        *reward += coinsPerMove;
        log().Debug("Reward coins after movesLeft=" + std::to_string(step) + ": " + std::to_string(*reward));
        if (!counter) continue;
        // The shot's random target is reused for the coin, which therefore appears where the shot
        // ends.
        const float x = static_cast<float>(random.Range(0, 700) - 350);
        const float y = static_cast<float>(random.Range(0, 1000) - 500);
        Engine::GameObject& shot = counter->CloneMovesLeftShootingChild(levelView.GetGameObject());
        Engine::Tween::MoveLocalX(shot, x, shotDuration);
        Engine::Tween::MoveLocalY(shot, y, shotDuration).SetEase(Engine::Ease::InCubic);
        co_await Engine::WaitForSeconds{shotDuration};
        // The level may have been cleared or replaced during the flight. The old pointer is only
        // compared here, not dereferenced.
        if (levelView.level() != level) co_return;
        if (LevelMovesCounterView* live = counter.Get()) live->SetCounter(k);
        if (Engine::GameObject* coin = levelView.PlayAnimation("FreeCoin", FREE_COIN_DURATION, Shared::View::SortingLayers::LEVEL_EFFECTS)) {
            if (auto* label = coin->GetComponentInChildren<Engine::TextLabel>(true)) label->text = "+" + std::to_string(coinsPerMove);
            PlaceAt(*coin, levelView, {x, y, END_ANIMATION_DEPTH});
        }
    }
}

Engine::Routine WinPresentation::PlayWinBannerCo(bool firstGo) {
    auto* animations = AnimationsView::instance();
    if (!animations) {
        log().Debug(std::string("No AnimationsView - the ") + (firstGo ? "WinFirstGo" : "Win") + " animation is skipped");
        co_return;
    }
    const auto name = firstGo ? AnimationsView::AnimationName::WinFirstGo : AnimationsView::AnimationName::Win;
    co_await WaitForEndCo(animations->PlayAnimation(name, "Play", BANNER_DURATION));
    // Looked up again because the view may have gone during the wait of up to 5 s.
    if (auto* live = AnimationsView::instance()) live->StopAnimation(name);
}

Engine::Routine WinPresentation::PlayPiggyBankCo(bool wasFull, int diamondsAmount) {
    auto* animations = AnimationsView::instance();
    if (!animations) co_return;
    Engine::GameObject* piggy =
        animations->PlayAnimation(AnimationsView::AnimationName::PiggyBank, wasFull ? "PlayFull" : "PlayEmpty", BANNER_DURATION);
    if (!piggy) co_return;
    using Parts = PiggyBankParts;
    // The amount is written before the wait, so it shows while the clip plays; without the label
    // the animation still runs.
    if (auto* label = ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::TextLabel>(
            *animations, *piggy, {Parts::VALUE_BUBBLE, Parts::EMPTY, Parts::VALUE}))
        label->text = std::to_string(diamondsAmount);
    co_await WaitForEndCo(piggy);
}

}  // namespace Tavorin::Tessaro::Game::View::Hud
