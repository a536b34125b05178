/*
 * Maps a finish reason to a routine, queues it on the level view, and ends it by opening a popup
 * or returning to the map. Wins and losses are tracked first and then branch on the level's group;
 * the continue offers go straight to their popup. A map win is the longest path: energy back,
 * coins, banner, piggy bank, orbs, won popup. Since the level can be cleared during any wait, the
 * routines copy what they need beforehand or check a handle afterwards.
 */
#include "Game/View/LevelEndSequences.h"

#include "Engine/Time/Time.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelEventMap.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Game/View/Hud/WinPresentation.h"
#include "Game/View/LevelHandle.h"
#include "Game/View/LevelScreenServices.h"
#include "Game/View/LevelView.h"
#include "Main/View/LevelEventMapPopup/LevelEventMapPopupView.h"
#include "Main/View/NoMoreSolvableTilesPopup/NoMoreSolvableTilesPopupView.h"
#include "Main/View/OutOfFreeTilesPopup/OutOfFreeTilesPopupView.h"
#include "Main/View/OutOfMovesPopup/OutOfMovesPopupView.h"
#include "Main/View/TimeOverPopup/TimeOverPopupView.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Shared/Model/Areas/AreaConfig.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/PiggyBank.h"
#include "Shared/Model/Trackings/Tracking.h"
#include "Shared/View/Utils/AnimatorUtil.h"

namespace Tavorin::Tessaro::Game::View {

using Model::Levels::FinishReason;
using Model::Levels::LevelGroupType;

namespace {

const Shared::Model::Log& log() {
    static const Shared::Model::Log instance = Shared::Model::Log::For<LevelView>();
    return instance;
}

std::string GroupName(LevelGroupType group) { return Shared::Model::EnumUtil::Name(group); }

template <typename TPopupView>
void CloseAllAndOpen() {
    auto* popups = Main::View::PopupManager::instance();
    if (!popups) {
        log().Warning("No PopupManager - cannot open the popup of the level's end");
        return;
    }
    // The order matters: closing after opening would take the new popup away too.
    popups->CloseAllPopups();
    popups->OpenPopup<TPopupView>();
}

}  // namespace

void LevelEndSequences::QueueFor(FinishReason finishReason) {
    switch (finishReason) {
        case FinishReason::Success:
            levelView_.QueueFinishableCoroutine(WonCo(), "WonCo");
            return;
        case FinishReason::OutOfMoves:
            levelView_.QueueFinishableCoroutine(ContinueOfferCo<Main::View::OutOfMovesPopup::OutOfMovesPopupView>(), "OutOfMovesCo");
            return;
        case FinishReason::NoMoreSolvableTiles:
            levelView_.QueueFinishableCoroutine(ContinueOfferCo<Main::View::NoMoreSolvableTilesPopup::NoMoreSolvableTilesPopupView>(),
                                                "NoMoreSolvableTilesCo");
            return;
        case FinishReason::TimeOver:
            levelView_.QueueFinishableCoroutine(TimeOverCo(), "TimeOverCo");
            return;
        case FinishReason::OutOfFreeTiles:
            levelView_.QueueFinishableCoroutine(ContinueOfferCo<Main::View::OutOfFreeTilesPopup::OutOfFreeTilesPopupView>(),
                                                "OutOfFreeTilesCo");
            return;
        // Leaves the switch for LostCo below, where a value without a case of its own would also
        // end up.
        case FinishReason::GoalsNotReached:
            break;
    }
    levelView_.QueueFinishableCoroutine(LostCo(), "LostCo");
}

// The template's body is in this source file, so an offer for another popup type has to be
// instantiated here.
template <typename TPopupView>
Engine::Routine LevelEndSequences::ContinueOfferCo() {
    co_await Engine::WaitForSeconds{POPUP_DELAY};
    CloseAllAndOpen<TPopupView>();
}

Engine::Routine LevelEndSequences::TimeOverCo() {
    // Opens at once, without the POPUP_DELAY that the other offers wait for.
    CloseAllAndOpen<Main::View::TimeOverPopup::TimeOverPopupView>();
    co_return;
}

void LevelEndSequences::LeaveUnsupportedGroup(const std::string& group) {
    log().Error("Unsupported level group: " + group);
    if (auto* mainView = Main::View::MainView::instance()) mainView->OpenMenuMap();
}

void LevelEndSequences::OpenLevelEventMapPopup() { CloseAllAndOpen<Main::View::LevelEventMapPopup::LevelEventMapPopupView>(); }

Engine::Routine LevelEndSequences::LostCo() {
    Model::Levels::Level* level = levelView_.level();
    if (!level) co_return;
    // Tracking and the penalty come before the delay, so they count even if the routine is stopped
    // while waiting. A loss adds 2 to the penalty, a win 1.
    Shared::Model::Trackings::Tracking::instance().TrackLevelFail(level->areaTrackingName(), level->levelTrackingName());
    LevelScreenServices::Current().IncreaseInterstitialPenalty(2);
    // Copied before the wait because the level may be gone afterwards; nothing below reads the
    // level pointer.
    const LevelGroupType group = level->levelGroupType();
    co_await Engine::WaitForSeconds{POPUP_DELAY};
    switch (group) {
        case LevelGroupType::LevelEvent:
            OpenLevelEventMapPopup();
            break;
        case LevelGroupType::Map:
            if (auto* mainView = Main::View::MainView::instance()) mainView->OpenLostPopup();
            break;
        case LevelGroupType::Unknown:
            LeaveUnsupportedGroup(GroupName(group));
            break;
    }
}

Engine::Routine LevelEndSequences::WonCo() {
    Model::Levels::Level* level = levelView_.level();
    if (!level) co_return;
    Shared::Model::Trackings::Tracking::instance().TrackLevelSuccess(level->areaTrackingName(), level->levelTrackingName());
    LevelScreenServices::Current().IncreaseInterstitialPenalty(1);
    switch (level->levelGroupType()) {
        case LevelGroupType::Map:
            co_await WonMapCo();
            break;
        case LevelGroupType::LevelEvent:
            co_await WonLevelEventCo();
            break;
        case LevelGroupType::Unknown:
            LeaveUnsupportedGroup(GroupName(level->levelGroupType()));
            break;
    }
}

Engine::Routine LevelEndSequences::WonMapCo() {
    Model::Levels::Level* level = levelView_.level();
    if (!level) co_return;
    // Turns empty once the level view clears the level. It is tested after the coin, banner and
    // piggy bank stages, so a level that was left neither submits orbs nor opens the won popup.
    const LevelHandle levelHandle = LevelHandle::Of(level);
    bool firstGo = false;
    // A count of 1 means the winning start was the only one. A win on the second start has 2 and
    // gets the ordinary banner.
    if (auto* progress = level->levelProgress(); progress && progress->startedCount == 1) {
        log().Debug("Solved on first go!");
        progress->solvedOnFirstGo = true;
        progress->Save();
        firstGo = true;
    }
    GiveEnergyOnWon();
    // Lives in this routine's frame, so the pointer stays valid while the awaited routine adds to
    // it.
    int reward = 0;
    co_await Hud::WinPresentation::RewardForRemainingMovesCo(levelView_, &reward);
    if (!levelHandle) co_return;
    co_await Engine::WaitForSeconds{POPUP_DELAY};
    co_await Hud::WinPresentation::PlayWinBannerCo(firstGo);
    if (!levelHandle) co_return;
    // The condition tests whether a value is present, not the value itself: a bank that collected
    // without having been full returns false and still plays, as "PlayEmpty". The diamonds are
    // read after collecting, so the bubble shows the new amount.
    if (const std::optional<bool> wasFull = CollectPiggyBank())
        co_await Hud::WinPresentation::PlayPiggyBankCo(*wasFull, Shared::Model::PiggyBank::instance().diamondsAmount());
    if (!levelHandle) co_return;
    // Queues the orb animation before the won popup opens, so it is already waiting when the map
    // is next entered.
    SubmitOrbs();
    if (auto* mainView = Main::View::MainView::instance()) mainView->OpenWonPopup(reward);
}

void LevelEndSequences::GiveEnergyOnWon() {
    auto* payment = levelView_.energyPayment();
    // No payment means there is nothing to give back, and the counter is left alone.
    if (!payment) return;
    payment->GiveBackOnWin();
    // The energy only comes back: the hidden counter must not count it up on the map as a gain.
    if (auto* mainView = Main::View::MainView::instance()) mainView->ResetEnergyCounter();
}

std::optional<bool> LevelEndSequences::CollectPiggyBank() {
    const std::optional<bool> available = LevelScreenServices::Current().PiggyBankItemAvailable();
    if (!available) {
        log().Debug("No shop item PiggyBank - the piggy bank is skipped");
        return std::nullopt;
    }
    auto& bank = Shared::Model::PiggyBank::instance();
    // Three cases: no value means the shop has no such item, false means the item is not
    // available, and true still needs a bank that can collect.
    if (!*available || !bank.canCollect()) return std::nullopt;
    // Must be read before Collect, as the animation is chosen by the state the bank had until
    // then.
    const bool wasFull = bank.isFull();
    bank.Collect();
    bank.Save();
    log().Debug("Piggy bank collected: " + std::to_string(bank.diamondsAmount()));
    return wasFull;
}

void LevelEndSequences::SubmitOrbs() {
    // Expects a loaded level: WonMapCo tests its handle directly before the call, with no wait in
    // between.
    Model::Levels::Level* level = levelView_.level();
    if (level->collectedOrbs <= 0) return;
    std::string groupId;
    // The answer arrives through the callbacks, which capture nothing and only log, so they do not
    // depend on this object still existing.
    const bool submitted = LevelScreenServices::Current().SubmitOrbs(
        *level, groupId,
        [](const std::string& answer) { log().Debug("Response on orb event submit score: " + answer); },
        [](const std::string& error) { log().Warning("Couldn't submit orb event score: " + error); });
    if (!submitted) return;
    // The queued routine is static and takes its arguments by value, so it can run on the map
    // after the level and this object are gone.
    if (auto* mainView = Main::View::MainView::instance())
        mainView->QueueCoroutineOnEnterMap(ORB_ANIMATION_PRIORITY, PlayOrbEventAddAnimationCo(level->collectedOrbs, groupId));
}

Engine::Routine LevelEndSequences::WonLevelEventCo() {
    Model::Levels::Level* level = levelView_.level();
    if (!level) co_return;
    // The event's map moves on and the balloon the level took comes back.
    Model::Levels::LevelEventMap::instance().LevelWon(level->number);
    // The event map was advanced before this wait, so leaving the screen during the delay does not
    // lose the win.
    co_await Engine::WaitForSeconds{POPUP_DELAY};
    log().Debug("No AnimationsView - the Win animation is skipped");
    OpenLevelEventMapPopup();
}

// The state name is taken by value because the routine outlives the call expression. `reached`
// must point to storage that lasts until the routine ends.
Engine::Routine LevelEndSequences::WaitForStateAtMostCo(Engine::Ref<Engine::Animator> animator, std::string state,
                                                        float seconds, bool* reached) {
    const double until = Engine::Time::GameTime() + seconds;
    *reached = false;
    while (Engine::Time::GameTime() < until) {
        // Fetched anew each frame, since the animator can be destroyed between frames; that ends
        // the wait early with the same warning as a time-out.
        Engine::Animator* live = animator.Get();
        if (!live) break;
        // Tested before the first yield, so an animator already in the state finishes without
        // losing a frame. With `seconds` at 0 the loop is not entered and the result is false.
        if (live->CurrentStateName(0) == state) {
            *reached = true;
            co_return;
        }
        co_await Engine::NextFrame{};
    }
    log().Warning("State " + state + " not reached within " + std::to_string(seconds) + " s - going on");
}

Engine::Routine LevelEndSequences::PlayOrbEventAddAnimationCo(int collectedOrbs, std::string orbEventMemberGroupId) {
    // The map's orb button and the ranking belong to the main scene, which outlives the level.
    if (auto* mainView = Main::View::MainView::instance())
        co_await mainView->PlayOrbEventAddAnimationCo(collectedOrbs, std::move(orbEventMemberGroupId));
}

}  // namespace Tavorin::Tessaro::Game::View
