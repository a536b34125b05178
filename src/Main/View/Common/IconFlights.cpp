/*
 * Moves an icon frame by frame to a HUD counter and credits the level when it lands, with one path
 * for bonus moves and one for time. The moves path books its count as queued when the icon is sent
 * and turns it into real bonus moves on landing; the time path awaits FlyCo and then gives its
 * seconds. Both hold the icon by Ref and the level by LevelHandle, since either may go between two
 * frames: a lost icon still pays, a lost level ends the routine unpaid.
 */
#include "Main/View/Common/IconFlights.h"

#include <algorithm>
#include <memory>

#include "Engine/Scene/SceneManager.h"
#include "Engine/Time/Time.h"
#include "Game/Model/Levels/Level.h"
#include "Game/View/Hud/LevelMovesCounterView.h"
#include "Game/View/Hud/LevelTimerView.h"
#include "Game/View/LevelHandle.h"
#include "Game/View/LevelView.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Main::View::Common {

namespace {
// The icons flying to the moves counter now: each new one takes longer, so they arrive one by one.
int& movesIconsFlying() {
    static int count = 0;
    return count;
}

// Counts one flight for as long as it lives. As a local of the coroutine it is released on every
// way out, also when the routine's frame is destroyed in mid-flight. Copying is deleted because a
// copy would lower the count without having raised it.
struct FlyingMovesIcon {
    FlyingMovesIcon() { ++movesIconsFlying(); }
    ~FlyingMovesIcon() { --movesIconsFlying(); }
    FlyingMovesIcon(const FlyingMovesIcon&) = delete;
    FlyingMovesIcon& operator=(const FlyingMovesIcon&) = delete;
};

// Without a target the icon's own position is returned, so the flight runs its full time on the
// spot and still pays at the end.
Engine::Vector3 PositionOr(const Engine::Component* target, const Engine::GameObject& icon) {
    return target ? target->GetGameObject().GetTransform().Position() : icon.GetTransform().Position();
}

Engine::Routine MovesIconCo(Engine::Ref<Game::View::LevelView> levelView, Game::View::LevelHandle level,
                            Engine::Ref<Engine::GameObject> icon, int count, float seconds) {
    FlyingMovesIcon flying;
    auto* counter = Engine::SceneManager::FindObjectOfType<Game::View::Hud::LevelMovesCounterView>();
    if (icon) {
        const Engine::Vector3 start = icon->GetTransform().Position();
        const Engine::Vector3 target = PositionOr(counter, *icon);
        const double began = Engine::Time::GameTime();
        for (;;) {
            const float t = std::min(1.0f, static_cast<float>((Engine::Time::GameTime() - began) / seconds));
            // The icon can be destroyed during the wait for the next frame. Leaving the loop, not
            // the routine, lets the moves still be credited.
            if (!icon) break;
            icon->GetTransform().SetPosition(Engine::Vector3::Lerp(start, target, t));
            if (t >= 1) break;
            co_await Engine::NextFrame{};
        }
    }
    if (icon) Engine::Destroy(icon.Get());
    auto* current = level.Get();
    if (!current) co_return;
    // Still the level it was sent for: the moves on their way become the level's.
    if (auto* view = levelView.Get()) view->queuedBonusMovesCount = std::max(0, view->queuedBonusMovesCount - count);
    current->bonusMovesCount += count;
    if (counter && counter->GetGameObject().ActiveInHierarchy()) counter->PlayMoveAddedAnimation(true);
}
}  // namespace

Engine::GameObject* IconFlights::CloneUnderLevelView(const Engine::GameObject& original) {
    auto* levelView = Game::View::LevelView::instance();
    if (!levelView) return nullptr;
    const Engine::Vector3 at = original.GetTransform().Position();
    Engine::GameObject& clone = Engine::Instantiate(original, &levelView->GetGameObject(), true);
    clone.GetTransform().SetPosition(at);
    clone.SetActive(true);
    Shared::View::SortingLayers::Set(clone, Shared::View::SortingLayers::LEVEL_ELEVATED);
    return &clone;
}

void IconFlights::SendMovesIcon(Game::View::LevelView& levelView, Engine::GameObject& icon, int count) {
    // Read before this icon's own flight is counted: with two icons flying it takes 0.5 + 0.2 * 2
    // = 0.9 seconds, a lone one 0.5.
    const float seconds = MOVES_FLIGHT_SECONDS + MOVES_FLIGHT_STAGGER_SECONDS * static_cast<float>(movesIconsFlying());
    // Moves on their way count already, so the board takes taps while they fly.
    levelView.queuedBonusMovesCount += count;
    levelView.StartPayOutCoroutine(MovesIconCo(Engine::Ref<Game::View::LevelView>(&levelView),
                                               Game::View::LevelHandle::Of(levelView.level()),
                                               Engine::Ref<Engine::GameObject>(&icon), count, seconds),
                                   "SolveMovesIcon");
}

Engine::Routine IconFlights::FlyCo(Engine::Ref<Engine::GameObject> icon, Engine::Vector3 target, float seconds) {
    if (!icon) co_return;
    const Engine::Vector3 start = icon->GetTransform().Position();
    const Engine::Vector3 scale = icon->GetTransform().LocalScale();
    const double began = Engine::Time::GameTime();
    for (;;) {
        // Capping at 1 makes the last step land exactly on the target, however late the frame.
        // After 0.3 of 0.6 seconds t is 0.5: halfway there, at 1.5 times the starting scale.
        const float t = std::min(1.0f, static_cast<float>((Engine::Time::GameTime() - began) / seconds));
        if (!icon) co_return;
        icon->GetTransform().SetPosition(Engine::Vector3::Lerp(start, target, t));
        // It grows to twice its size on the way.
        icon->GetTransform().SetLocalScale(scale * (1 + t));
        if (t >= 1) co_return;
        co_await Engine::NextFrame{};
    }
}

// The levelView reference is read only before the first wait; after it the level is reached
// through the handle. With no icon the flight is skipped and the seconds are given at once.
Engine::Routine IconFlights::SolveTimeIconCo(Game::View::LevelView& levelView, Engine::Ref<Engine::GameObject> icon) {
    const Game::View::LevelHandle level = Game::View::LevelHandle::Of(levelView.level());
    auto* timer = Engine::SceneManager::FindObjectOfType<Game::View::Hud::LevelTimerView>();
    if (icon) co_await FlyCo(icon, PositionOr(timer, *icon), TIME_FLIGHT_SECONDS);
    if (icon) Engine::Destroy(icon.Get());
    auto* current = level.Get();
    if (!current) co_return;
    current->GiveTimeBonus(TIME_ICON_SECONDS);
    if (timer && timer->GetGameObject().ActiveInHierarchy()) timer->PlayTimeAddedAnimation();
}

}  // namespace Tavorin::Tessaro::Main::View::Common
