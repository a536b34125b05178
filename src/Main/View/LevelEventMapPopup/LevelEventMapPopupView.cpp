/*
 * Runs the event map's opening as two phases around the open transition. Open reads the progress
 * from LevelEventMap, decides between intro, level-up walk and standing still, and freezes the
 * animators in the starting pose. OpenFinished then starts AnimateAfterOpenCo, which lets them
 * run, plays the walk and gift chosen before, refreshes buttons and gifts, and opens whichever
 * popup follows. The two phases share levelUp_, showIntroAnimation_ and levelEvent_, so Open must
 * come first. previousLevelNumber links one opening to the next, and sequenceId_ tells a running
 * sequence from one left over from an earlier opening.
 */
#include "Main/View/LevelEventMapPopup/LevelEventMapPopupView.h"

#include <algorithm>
#include <string>

#include "Engine/Rendering/RectTransform.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelEventMap.h"
#include "Game/View/Hud/CharacterView.h"
#include "Main/Model/Shop/CurrencyShopItem.h"
#include "Main/View/Common/AnimationWaits.h"
#include "Main/View/CurrenciesPanel/CurrenciesPanelView.h"
#include "Main/View/LevelEventBuyEnergyPopup/LevelEventBuyEnergyPopupView.h"
#include "Main/View/LevelEventIntroPopup/LevelEventIntroPopupView.h"
#include "Main/View/LevelEventMapPopup/LevelEventMapButtonView.h"
#include "Main/View/LevelEventMapPopup/LevelEventMapStates.h"
#include "Main/View/LevelEventOverPopup/LevelEventOverPopupView.h"
#include "Main/View/LevelEventWonPopup/LevelEventWonPopupView.h"
#include "Main/View/MainPopupOpeners.h"
#include "Main/View/MainView.h"
#include "Main/View/OpenGiftPopup/OpenGiftPopupView.h"
#include "Main/View/PopupManager.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/LevelEvent.h"
#include "Shared/Model/Log.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/Utils/AnimatorUtil.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::LevelEventMapPopup {

using Game::Model::Levels::LevelEventMap;
using ::Tavorin::Tessaro::Shared::Model::Currencies::Currency;
using ::Tavorin::Tessaro::Shared::Model::Events::EventBase;
using ::Tavorin::Tessaro::Shared::View::RequirePart;
using ::Tavorin::Tessaro::Shared::View::Utils::AnimatorUtil;
using States = LevelEventMapStates;

namespace {
const ::Tavorin::Tessaro::Shared::Model::Log& log() {
    return ::Tavorin::Tessaro::Shared::Model::Log::Of<LevelEventMapPopupView>();
}
}  // namespace

// Marks the after-open sequence as running and keeps the popup's touches off for as long as
// it lives, however the routine ends. A sequence cut short by the popup's close may be undone
// after the next one began: only the latest one acts, and touches come back only to a popup
// still open.
class LevelEventMapPopupView::SequenceRunning {
public:
    // Taking the next id makes each earlier guard stale: once a guard with id 5 exists, a new Open
    // moves the counter to 6 and the old guard no longer matches it.
    explicit SequenceRunning(LevelEventMapPopupView& view) : view_(&view), id_(++view.sequenceId_) {
        view.animating_ = true;
        if (auto* raycaster = view.graphicRaycaster()) raycaster->SetEnabled(false);
    }
    ~SequenceRunning() {
        auto* view = view_.Get();
        // The ref is empty if the popup is gone before the routine's frame. A stale guard must
        // leave animating_ and the touches alone, as they now belong to the newer opening.
        if (!view || view->sequenceId_ != id_) return;
        view->animating_ = false;
        ++view->sequencesEnded_;
        auto* raycaster = view->graphicRaycaster();
        // During a close the raycaster stays off, so a popup on its way out does not take touches
        // again.
        if (raycaster && view->isOpen() && !view->isClosing()) raycaster->SetEnabled(true);
    }
    SequenceRunning(const SequenceRunning&) = delete;
    SequenceRunning& operator=(const SequenceRunning&) = delete;

private:
    Engine::Ref<LevelEventMapPopupView> view_;
    int id_;
};

LevelEventMapPopupView::LevelEventMapPopupView() {
    // The map stands still behind its fox: it fades in and out without a slide.
    moveOnOpenAndClose = false;
    using CurrenciesPanel::CurrenciesPanelView;
    // Both setters receive the address of the panel's list, so the same currencies are visible and
    // carry an add button.
    SetVisibleCurrencyViewTypes(&CurrenciesPanelView::LEVEL_EVENT_CURRENCY_VIEW_TYPES());
    SetCurrencyViewTypesWithAddButton(&CurrenciesPanelView::LEVEL_EVENT_CURRENCY_VIEW_TYPES());
}

void LevelEventMapPopupView::Awake() {
    PopupView::Awake();
    mapAnimator_ = RequirePart<Engine::Animator>(*this, {});
    infoButton_ = RequirePart<Engine::Button>(*this, Parts::INFO);
    if (auto* info = infoButton_.Get()) infoClick_ = info->OnClick().Subscribe([this] { InfoPressed(); });
    // Cleared before it is filled, so a repeated Awake would not list buttons twice.
    buttons_.clear();
    auto* levels = RequirePart(*this, Parts::MAP_LEVELS);
    // Without the levels object the refs below stay empty; the methods that use them check for
    // that, and the popup still opens without its map parts.
    if (!levels) return;
    for (auto* button : levels->GetComponentsInChildren<LevelEventMapButtonView>(true)) {
        button->SetMapPopup(this);
        buttons_.emplace_back(button);
    }
    character_ = RequirePart(*this, *levels, Parts::CHARACTER);
    fox_ = RequirePart<Game::View::Hud::CharacterView>(*this, *levels, {Parts::CHARACTER, Parts::FOX});
    if (auto* fox = fox_.Get())
        foxAnimator_ = RequirePart<Engine::Animator>(*this, fox->GetGameObject(), Parts::FOX_RIG);
    introEffects_ = RequirePart(*this, *levels, Parts::INTRO_EFFECTS);
    gift1_ = RequirePart(*this, *levels, Parts::GIFT1);
    gift2_ = RequirePart(*this, *levels, Parts::GIFT2);
}

void LevelEventMapPopupView::OnEnable() {
    // The fox carries a balloon for each one left.
    energyChanged_ = Currency::levelEventEnergy().OnChanged().Subscribe([this](Currency&) { UpdateFox(); });
}

void LevelEventMapPopupView::OnDisable() {
    energyChanged_ = {};
    // Cleared here as well as in the guard: a guard that a new Open has made stale skips its own
    // reset, and a flag left on would block Play and InfoPressed.
    animating_ = false;
}

void LevelEventMapPopupView::LateUpdate() {
    auto* fox = fox_.Get();
    // The walk clips move character_, so its local x and y are copied to the fox's anchored
    // position each frame. If either object is missing, the fox stays where it is.
    auto* rect = fox ? fox->GetGameObject().GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect || !character_) return;
    const Engine::Vector3 at = character_->GetTransform().LocalPosition();
    rect->anchoredPosition = {at.x, at.y};
}

Game::View::Hud::CharacterView* LevelEventMapPopupView::fox() const { return fox_.Get(); }

// Only gifts 1 and 2 have an object on the map; other indexes, including 3, give null.
Engine::GameObject* LevelEventMapPopupView::giftChild(int index) const {
    return index == 1 ? gift1_.Get() : index == 2 ? gift2_.Get() : nullptr;
}

void LevelEventMapPopupView::UpdateFox() {
    if (auto* fox = fox_.Get()) {
        fox->forceLevel = Currency::levelEventEnergy().value();
        fox->UpdateLevel();
    }
}

void LevelEventMapPopupView::UpdateButtons() {
    // The uncapped number goes past the last level once all are won: 9 turns all eight buttons to
    // solved, which a value capped at 8 could not do.
    const int current = LevelEventMap::instance().currentLevelNumberUncapped();
    for (const auto& button : buttons_)
        if (button) button->UpdateState(current);
}

void LevelEventMapPopupView::UpdateGifts() {
    const auto& eventMap = LevelEventMap::instance();
    if (auto* gift = gift1_.Get()) gift->SetActive(!eventMap.GiftClaimed(1));
    if (auto* gift = gift2_.Get()) gift->SetActive(!eventMap.GiftClaimed(2));
}

// Call this with false only after the wanted states have been set, because Advance(0) applies the
// pose of the state that is set at that moment.
void LevelEventMapPopupView::SetAnimatorsRunning(bool running) {
    for (auto* animator : {mapAnimator_.Get(), foxAnimator_.Get()}) {
        if (!animator) continue;
        animator->SetEnabled(running);
        // A frozen animator still shows the pose of the state it was set to.
        if (!running) animator->Advance(0);
    }
}

void LevelEventMapPopupView::SetFoxPosition(int n) {
    // Normalized time 1 jumps to the end of the clip, so for n = 3 the fox stands where
    // "LevelEvent2-3" finishes, without walking.
    if (auto* animator = mapAnimator_.Get()) AnimatorUtil::Play(*animator, AnimatorUtil::BASE_LAYER, States::Walk(n), 1);
}

void LevelEventMapPopupView::FoxJump() {
    if (auto* animator = foxAnimator_.Get()) AnimatorUtil::Play(*animator, AnimatorUtil::BASE_LAYER, States::FOX_JUMP, 0);
}

void LevelEventMapPopupView::Open() {
    PopupView::Open();
    // A sequence an earlier close cut short no longer speaks for this opening.
    ++sequenceId_;
    UpdateFox();
    levelEvent_ = EventBase::currentLevelEvent();
    if (auto* effects = introEffects_.Get()) effects->SetActive(false);
    auto& eventMap = LevelEventMap::instance();
    // The reset has to come before UpdateButtons and the level reads below, or a new event would
    // open with the progress of the one before.
    if (levelEvent_) eventMap.ResetForEventId(levelEvent_->id());
    UpdateButtons();
    const int current = std::clamp(eventMap.currentLevelNumberUncapped(), 1, LevelEventMap::LEVEL_COUNT + 1);
    log().Debug("levelNumber on open: " + std::to_string(current));
    // A highest level of 0 marks an event whose map has not been walked yet. The intro takes
    // precedence over levelUp_ both here and in the after-open sequence.
    showIntroAnimation_ = eventMap.maxLevelNumberUncapped() == 0;
    // -1 means that no sequence has finished in this run, so the first opening shows the fox at
    // its level instead of a walk to it.
    levelUp_ = previousLevelNumber != -1 && previousLevelNumber < current;
    if (levelUp_) log().Debug("levelUp");
    // On a level-up the fox starts one level back, so that the walk can bring it forward. With
    // previousLevelNumber 3 and current 4 it stands at 3, and AnimateLevelUpCo(4) plays
    // "LevelEvent3-4". The walk covers one step even if more levels were won in between.
    const int n = levelUp_ ? current - 1 : current;
    if (showIntroAnimation_) {
        if (auto* effects = introEffects_.Get()) effects->SetActive(true);
        if (auto* animator = mapAnimator_.Get()) AnimatorUtil::Play(*animator, AnimatorUtil::BASE_LAYER, States::INTRO, 0);
    } else {
        SetFoxPosition(std::max(n, 1));
    }
    // Holds the first pose while the popup opens; AnimateAfterOpenCo sets the animators running
    // again.
    SetAnimatorsRunning(false);
    UpdateGifts();
}

void LevelEventMapPopupView::OpenFinished() {
    PopupView::OpenFinished();
    if (auto* audio = ::Tavorin::Tessaro::Shared::View::AudioManager::instance()) audio->PlayMapMusic();
    StartRoutine(AnimateAfterOpenCo());
}

// The state name is taken by value so that the coroutine frame owns it across the wait. Without an
// animator the routine ends at once and the sequence goes on to its next step.
Engine::Routine LevelEventMapPopupView::PlayStateCo(std::string state) {
    if (!mapAnimator_) co_return;
    AnimatorUtil::Play(*mapAnimator_, AnimatorUtil::BASE_LAYER, state, 0);
    co_await Common::AnimationWaits::WaitUntilFinishedCo(mapAnimator_, state);
}

Engine::Routine LevelEventMapPopupView::AnimateAfterOpenCo() {
    // Declared first, so that each co_return below, and a routine that is stopped midway, goes
    // through its destructor.
    const SequenceRunning running(*this);
    SetAnimatorsRunning(true);
    auto& eventMap = LevelEventMap::instance();
    // A gift claimed before and not delivered yet comes first; else the one reached now.
    const int giftIndex = eventMap.ClaimGiftIndex();
    const int current = eventMap.currentLevelNumberUncapped();
    if (showIntroAnimation_) {
        co_await PlayStateCo(States::INTRO);
        co_await AnimateLevelUpCo(1, giftIndex);
    } else if (levelUp_) {
        log().Debug("animate levelUp");
        co_await AnimateLevelUpCo(current, giftIndex);
        // Checked after the walk, so the fox reaches the finish and the last gift is handed out
        // before the won popup opens.
        if (eventMap.playedThrough()) {
            MainPopupOpeners().OpenPopup<LevelEventWonPopup::LevelEventWonPopupView>();
            co_return;
        }
    } else if (giftIndex > 0) {
        // Reached without the walk to it (a restart or an earlier opening cut short): the gift
        // is handed out here rather than lost.
        co_await GiveGiftCo(giftIndex);
    }
    // Updated only after the walk: if the popup closes midway, the old value stays and the next
    // opening plays the level-up again.
    previousLevelNumber = eventMap.currentLevelNumberUncapped();
    UpdateButtons();
    UpdateGifts();
    // Comes after the gifts, so a gift that is due is still handed out, and before the energy
    // check, so an ended event offers no energy to buy.
    if (!levelEvent_ || levelEvent_->ended()) {
        MainPopupOpeners().OpenPopup<LevelEventOverPopup::LevelEventOverPopupView>();
        co_return;
    }
    if (Currency::levelEventEnergy().value() == 0) {
        // At level 1 there is nothing to lose, so the buy-energy popup opens without a restart or
        // a run back.
        if (previousLevelNumber > 1) {
            eventMap.Restart();
            UpdateButtons();
            FoxJump();
            // previousLevelNumber still holds the level from before Restart, which is where the
            // fox stands: from 4 it plays "LevelEvent4-0", and then "LevelEvent0-1" brings it to
            // level 1.
            co_await PlayStateCo(States::Back(previousLevelNumber));
            co_await AnimateLevelUpCo(1, 0);
            // Stored again after the restart; with the old, higher number kept, wins up to that
            // level would not count as level-ups.
            previousLevelNumber = eventMap.currentLevelNumberUncapped();
        }
        MainPopupOpeners().OpenPopup<LevelEventBuyEnergyPopup::LevelEventBuyEnergyPopupView>(
            [](LevelEventBuyEnergyPopup::LevelEventBuyEnergyPopupView& popup) { popup.level = 1; });
    }
}

// Walks the fox to level n, by way of a gift if giftIndex is not 0. For n = 4 with a gift it plays
// "LevelEvent3-Gift", waits for the gift popup to close, then plays "LevelEventGift-4". For n = 9
// there is no button to walk on to, so the finish clip follows the gift.
Engine::Routine LevelEventMapPopupView::AnimateLevelUpCo(int n, int giftIndex) {
    FoxJump();
    if (giftIndex == 0) {
        co_await PlayStateCo(States::Walk(n));
        co_return;
    }
    co_await PlayStateCo(States::ToGift(n));
    co_await GiveGiftCo(giftIndex);
    if (n > LevelEventMap::LEVEL_COUNT) {
        co_await PlayStateCo(States::FINISH);
    } else {
        FoxJump();
        co_await PlayStateCo(States::FromGift(n));
    }
}

Engine::Routine LevelEventMapPopupView::GiveGiftCo(int giftIndex) {
    // A missing event, a missing gift and a gift that is not a CurrencyShopItem all end up as null
    // here, and the walk continues without a popup.
    auto* item = levelEvent_ ? dynamic_cast<Main::Model::Shop::CurrencyShopItem*>(levelEvent_->GetGift(giftIndex)) : nullptr;
    if (!item) {
        log().Warning("No gift " + std::to_string(giftIndex) + " to hand out - it stays for the next opening");
        co_return;
    }
    using OpenGiftPopup::OpenGiftPopupView;
    auto* gift = MainPopupOpeners().OpenPopup<OpenGiftPopupView>([item, giftIndex](OpenGiftPopupView& popup) {
        popup.currencyShopItem = item;
        popup.giftIndex = giftIndex;
    });
    // If no popup opened, GiftDelivered is not called and the gift stays pending.
    if (!gift) co_return;
    const Engine::Ref<OpenGiftPopupView> shown(gift);
    // The player closes it; the map's own close stops this routine.
    const auto giftShows = [&shown] {
        auto* popups = PopupManager::instance();
        // Closing counts as showing, so the fox does not walk on until the gift popup has finished
        // its close.
        return shown && popups && (popups->IsPopupOpen(*shown) || popups->IsPopupClosing(*shown));
    };
    while (giftShows()) co_await Engine::NextFrame{};
    // The popup may have been destroyed by now, so the ref is checked before it is asked about the
    // delivery.
    if (shown && shown->delivered()) LevelEventMap::instance().GiftDelivered();
}

void LevelEventMapPopupView::Play(int levelNumber) {
    log().Debug("play " + std::to_string(levelNumber));
    // levelEvent_ was stored by Open and supplies the level group, so without an event there is
    // nothing to play.
    if (!levelEvent_ || animating_ || !canAct()) return;
    if (auto* mainView = MainView::instance())
        mainView->PlayLevelEventLevel(std::make_unique<Game::Model::Levels::Level>(levelEvent_->levelGroup(), levelNumber),
                                      false);
}

void LevelEventMapPopupView::InfoPressed() {
    if (animating_) return;
    MainPopupOpeners().OpenPopup<LevelEventIntroPopup::LevelEventIntroPopupView>();
}

void LevelEventMapPopupView::ClosePressed() {
    // Checked before the base call so that a second press during the close does not ask for the
    // menu map again.
    if (!isOpen() || isClosing()) return;
    PopupView::ClosePressed();
    auto* mainView = MainView::instance();
    if (mainView && mainView->state != MainView::State::Map) mainView->OpenMenuMap();
}

}  // namespace Tavorin::Tessaro::Main::View::LevelEventMapPopup
