/*
 * Presents one booster treasure of a chest, either as cards with a progress bar or as the unlock
 * of a locked booster. CollectTreasure fills the row and sets isUnlockEvent_, which Update and
 * OnPlacement then follow: cards animate the bar on placement, while an unlock leaves the bar
 * hidden. For an unlock a copy of the character is placed under the main view and a coroutine is
 * queued to fly it to the map's booster button. Awake has to find the parts before any of this can
 * show.
 */
#include "Main/View/OpenChestPopup/BoosterTreasureView.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Model/Boosters/Booster.h"
#include "Main/View/MainAssetsManager.h"
#include "Main/View/MainView.h"
#include "Map/View/MapView.h"
#include "Shared/Model/Chests/BoosterTreasure.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/Log.h"
#include "Shared/View/SortingLayers.h"
#include "Shared/View/UIDisabler.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::OpenChestPopup {

namespace {
const ::Tavorin::Tessaro::Shared::Model::Log& log() { return ::Tavorin::Tessaro::Shared::Model::Log::Of<BoosterTreasureView>(); }

void Show(Engine::GameObject* child, bool show) {
    if (child) child->SetActive(show);
}
// Searches depth first: a child's whole subtree is tried before its next sibling, and the first
// match wins. The root's own name is not compared.
Engine::GameObject* FindDescendant(Engine::GameObject& root, const std::string& name) {
    for (auto* child : root.Children()) {
        if (child->Name() == name) return child;
        if (auto* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}
// The booster-overview button of the map's bottom panel; null off the map.
Engine::GameObject* BoosterOverviewButton() {
    auto* map = Map::View::MapView::instance();
    return map ? FindDescendant(map->GetGameObject(), BoosterTreasureView::BOOSTER_BUTTON_NAME) : nullptr;
}
}  // namespace

void BoosterTreasureView::Awake() {
    using ::Tavorin::Tessaro::Shared::View::RequireChildComponent;
    using ::Tavorin::Tessaro::Shared::View::RequirePart;
    if (auto* title = RequirePart(*this, Parts::TEXT_TITLE))
        textTitle_ = RequireChildComponent<Engine::TextLabel>(*this, *title);
    iconChild_ = RequirePart(*this, Parts::ICON);
    textValueChild_ = RequirePart(*this, Parts::TEXT_VALUE);
    if (auto* value = textValueChild_.Get()) textValue_ = RequireChildComponent<Engine::TextLabel>(*this, *value);
    progressBar_ = RequirePart<Shared::BoosterProgressBarView>(*this, Parts::BOOSTER_PROGRESS_BAR);
    unlockEventChild_ = RequirePart(*this, Parts::UNLOCK_EVENT);
    upgradeAvailableChild_ = RequirePart(*this, Parts::UPGRADE_AVAILABLE);
}

void BoosterTreasureView::Start() {
    // The bar pulses while it counts.
    auto* bar = progressBar_.Get();
    if (bar && bar->countUpHelper()) bar->countUpHelper()->animator = bar->GetGameObject().GetComponent<Engine::Animator>();
}

void BoosterTreasureView::Update() {
    const auto* bar = progressBar_.Get();
    // The check for progress above zero keeps an empty bar, 0 of 0, from counting as reached. With
    // a maximum of 10, progress 9 hides the mark and 10 or 12 shows it.
    const bool reached = bar && !isUnlockEvent_ && bar->progress() > 0 && bar->progress() >= bar->progressMax;
    // Comparing with the current state first means SetActive is called only when the mark has to
    // change, not on every frame.
    if (auto* mark = upgradeAvailableChild_.Get(); mark && mark->ActiveSelf() != reached) mark->SetActive(reached);
}

// Fills the row from the treasure and collects it at the end. Any other kind of treasure throws
// before the row is changed.
void BoosterTreasureView::CollectTreasure(::Tavorin::Tessaro::Shared::Model::Chests::Treasure& treasure) {
    auto* boosterTreasure = dynamic_cast<::Tavorin::Tessaro::Shared::Model::Chests::BoosterTreasure*>(&treasure);
    if (!boosterTreasure) throw std::invalid_argument("BoosterTreasureView cannot show this treasure");
    auto& booster = boosterTreasure->booster();
    const std::string boosterName = ::Tavorin::Tessaro::Shared::Model::EnumUtil::Name(booster.name());
    if (auto* title = textTitle_.Get()) title->text = booster.friendlyName();
    if (auto* icon = iconChild_.Get()) {
        // The picture already under the icon is removed first, so the new character does not lie
        // on top of it.
        for (auto* child : icon->Children()) Engine::Destroy(child);
        if (auto* assets = MainAssetsManager::instance()) assets->InstantiateCharacter(boosterName, icon);
    }
    // Kept in a field because Update and OnPlacement need the answer later, without the treasure
    // at hand.
    isUnlockEvent_ = booster.locked();
    Show(unlockEventChild_.Get(), isUnlockEvent_);
    Show(textValueChild_.Get(), !isUnlockEvent_);
    if (auto* bar = progressBar_.Get()) bar->GetGameObject().SetActive(!isUnlockEvent_);
    Show(upgradeAvailableChild_.Get(), false);
    // The reel index counts from 0 and the part names from 1: index 1 gives "BoosterCardReel2",
    // and the loop shows that card back and hides the other two.
    const std::string reel = Parts::BOOSTER_CARD_REEL + std::to_string(booster.reelIndex() + 1);
    for (int i = 1; i <= REELS_COUNT; ++i) {
        const std::string name = Parts::BOOSTER_CARD_REEL + std::to_string(i);
        Show(::Tavorin::Tessaro::Shared::View::RequirePart(*this, name), name == reel);
    }
    if (isUnlockEvent_) {
        QueueBoosterFlight();
    } else {
        if (auto* value = textValue_.Get()) value->text = "x" + std::to_string(boosterTreasure->cardsIncrease());
        if (auto* bar = progressBar_.Get()) {
            // The chest credited the cards when it opened: the bar fills from the cards held then.
            const int creditedSinceOpening = booster.cards() - boosterTreasure->cardsBefore();
            try {
                bar->progressMax = booster.absTotalCardsInThisLevel();
            } catch (const std::exception&) {
                // At the top level there is no next level to fill towards.
                bar->progressMax = 0;
            }
            bar->progressAfter = booster.absCardsInThisLevel();
            // More cards can be credited than count in this level: 4 now and 6 credited would give
            // -2, so the bar starts at 0.
            bar->progressBefore = std::max(0, bar->progressAfter - creditedSinceOpening);
            // Called only after the maximum, start and end are set, since these describe the run
            // of the bar.
            bar->InitProgressBar();
        }
    }
    // Comes last, after the booster's lock state and card counts have been read for display.
    treasure.Collect();
}

void BoosterTreasureView::OnPlacement() {
    // An unlock has its bar hidden, so there is nothing to count.
    if (isUnlockEvent_) return;
    if (auto* bar = progressBar_.Get()) bar->AnimateProgressBar(BAR_SECONDS);
}

void BoosterTreasureView::QueueBoosterFlight() {
    auto* mainView = MainView::instance();
    auto* icon = iconChild_.Get();
    if (!mainView || !icon) return;
    Engine::GameObject& clone = Engine::Instantiate(*icon, &mainView->GetGameObject(), true);
    clone.SetName("BoosterClone");
    // The copy stays hidden until the coroutine starts the flight and switches it on.
    clone.SetActive(false);
    boosterClone_ = &clone;
    log().Debug("Created booster clone");
    try {
        mainView->QueueCoroutineOnEnterMap(MOVE_BOOSTER_PRIORITY, MoveBoosterToTargetCo(boosterClone_));
    } catch (const std::logic_error&) {
        // One flight per map entry: a second unlock in the same chest keeps the first flight.
        log().Warning("A booster flight is queued already - this one is left out");
        // A refused flight would leave the hidden copy under the main view with nobody to remove
        // it. Resetting the reference makes boosterClone() report none.
        Engine::Destroy(&clone);
        boosterClone_.Reset();
    }
}

Engine::Routine BoosterTreasureView::MoveBoosterToTargetCo(Engine::Ref<Engine::GameObject> boosterClone) {
    if (!boosterClone) throw std::logic_error("boosterClone == null");
    log().Debug("Animating booster clone");
    Engine::GameObject* target = BoosterOverviewButton();
    // With no visible button to fly to, the copy is removed before the UI is disabled or anything
    // is shown.
    if (!target || !target->ActiveInHierarchy()) {
        Engine::Destroy(boosterClone.Get());
        co_return;
    }
    ::Tavorin::Tessaro::Shared::View::UIDisabler uiDisabler;
    // Input stays off during the flight and the landing effect's start; ReenabledUI below is the
    // matching call.
    uiDisabler.DisableUI();
    boosterClone->SetActive(true);
    co_await Engine::NextFrame{};
    // The copy may be destroyed while the coroutine is suspended, so the reference is tested again
    // after the waits that come before its next use.
    if (!boosterClone) throw std::logic_error("boosterClone == null");
    // The goal is read once, so the flight does not follow a button that moves later.
    const Engine::Vector3 to = target->GetTransform().Position();
    const Engine::Vector3 scale = boosterClone->GetTransform().LocalScale();
    Engine::Tween::MoveX(*boosterClone, to.x, FLIGHT_SECONDS).SetEase(Engine::Ease::Linear);
    // Different easings bend the path: halfway through the time, x has covered half its way but y
    // only 0.5 cubed, or 12.5 percent.
    Engine::Tween::MoveY(*boosterClone, to.y, FLIGHT_SECONDS).SetEase(Engine::Ease::InCubic);
    Engine::Tween::Scale(*boosterClone, {scale.x * 1.6f, scale.y * 1.6f, scale.z}, FLIGHT_SECONDS / 3);
    // The delay lets the growth to 1.6 times the size take the first third before this tween leads
    // back to the original scale.
    Engine::Tween::Scale(*boosterClone, scale, FLIGHT_SECONDS).SetDelay(FLIGHT_SECONDS / 3);
    co_await Engine::WaitForSeconds{FLIGHT_SECONDS};
    if (!boosterClone) throw std::logic_error("boosterClone == null");
    // The position must be read before the copy is destroyed, because the effect is placed there a
    // frame later.
    const Engine::Vector3 landed = boosterClone->GetTransform().Position();
    Engine::Destroy(boosterClone.Get());
    co_await Engine::NextFrame{};
    if (auto* mainView = MainView::instance())
        if (auto* solve = mainView->PlayAnimation("SolveAnimation", 2, ::Tavorin::Tessaro::Shared::View::SortingLayers::LEVEL_EFFECTS))
            solve->GetTransform().SetPosition(landed);
    uiDisabler.ReenabledUI();
    log().Debug("Done animating booster clone");
}

}  // namespace Tavorin::Tessaro::Main::View::OpenChestPopup
