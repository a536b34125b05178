/*
 * Ends a won level: opening the popup shows the coins for the remaining moves and starts the
 * music, and Continue leads back to the map or to the rating popup. On Continue, a level that
 * passes the first-go test leaves two pieces of work with the main view, one that hides the mark
 * before the map shows and one that animates it after entry. Both carry only the level number and
 * look the button up again when they run. The two decision methods are static and work from their
 * arguments alone.
 */
#include "Main/View/WonPopup/WonPopupView.h"

#include "Engine/Services/Services.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Main/View/SessionTrackerView.h"
#include "Main/View/Shared/EndRewardsView.h"
#include "Map/Model/MapModel.h"
#include "Map/View/LevelButtonView.h"
#include "Map/View/MapView.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/RatingRequest.h"
#include "Shared/Model/Retention.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/UIDisabler.h"

namespace Tavorin::Tessaro::Main::View::WonPopup {

namespace {
const ::Tavorin::Tessaro::Shared::Model::Log& log() { return ::Tavorin::Tessaro::Shared::Model::Log::Of<WonPopupView>(); }
}  // namespace

WonPopupView::WonPopupView() { SetCurrencyViewTypesWithAddButton(nullptr); }

bool WonPopupView::QualifiesForFirstGo(bool hasStatistics, int levelNumber, int previousLevelNumberUncapped,
                                       bool solvedOnFirstGo, int startedCount) {
    // The previous level stays put while a win moves the current one on: with the map last at 12,
    // winning 12 compares 12 with 12 and does not qualify.
    return hasStatistics && levelNumber != previousLevelNumberUncapped && solvedOnFirstGo && startedCount == 1;
}

bool WonPopupView::ShouldAskForRating(const RatingFacts& facts) {
    // A debug build skips the day and session limits but not this test.
    if (!facts.ratingOpen) return false;
    // The day limit is exclusive and the session limit inclusive: 3 active days with 600 seconds
    // pass, 2 days or 599 seconds do not.
    return facts.debugBuild ||
           (facts.android && facts.activeDaysInARow > RATING_ACTIVE_DAYS_ABOVE && facts.sessionSeconds >= RATING_SESSION_SECONDS);
}

void WonPopupView::Open() {
    LevelEndPopupViewBase::Open();
    if (auto* rewards = endRewardsView()) {
        // Reset comes first, so the coins are set up on a cleared view.
        rewards->Reset();
        rewards->InitializeCoinsReward(rewardForRemainingMoves);
    }
    if (auto* audio = ::Tavorin::Tessaro::Shared::View::AudioManager::instance()) {
        audio->PlayEffectSound(wonSound);
        audio->PlayMapMusic();
    }
    // The backdrop goes at once when the popups close: the map is on its way.
    if (auto* popupManager = PopupManager::instance()) popupManager->fadeInBackground = false;
}

void WonPopupView::ContinueButtonPressed() {
    auto* mainView = MainView::instance();
    // ActOnce is tested last, so a press without a main view does not use it up.
    if (!mainView || !ActOnce()) return;
    const auto* current = level();
    const auto* progress = current ? current->levelProgress() : nullptr;
    // Without a level or its progress, false and 0 are passed instead of reading through null, and
    // the test fails on its first argument.
    if (current && QualifiesForFirstGo(progress != nullptr, current->number,
                                       Map::Model::MapModel::instance().previousLevelNumberUncapped(),
                                       progress && progress->solvedOnFirstGo, progress ? progress->startedCount : 0)) {
        // Copied out because the queued work runs later and must not depend on the level object.
        const int number = current->number;
        // The button shows without its first-go mark from the map's first frame until the
        // animation puts it back.
        mainView->AddActionPreEnterMap([number] {
            auto* map = Map::View::MapView::instance();
            auto* button = map ? map->GetLevelButtonViewForLevel(number) : nullptr;
            if (!button) return;
            // Holds off the button's own state updates, which could bring the mark back before the
            // animation; PlaySolvedOnFirstGoCo lifts the hold.
            button->disableUpdateButtonStates = true;
            button->solvedOnFirstGo = false;
            button->ApplyButtonStates();
        });
        mainView->QueueCoroutineOnEnterMap(SOLVED_ON_FIRST_GO_PRIORITY, PlaySolvedOnFirstGoCo(number));
    }
    RatingFacts facts;
    facts.ratingOpen = ::Tavorin::Tessaro::Shared::Model::RatingRequest::instance().state() ==
                       ::Tavorin::Tessaro::Shared::Model::RatingRequest::State::OPEN;
    facts.debugBuild = Engine::Services::App().IsDebugBuild();
    facts.android = Engine::Services::App().Platform() == "Android";
    facts.activeDaysInARow = ::Tavorin::Tessaro::Shared::Model::Retention::instance().activeDaysInARow();
    if (auto* session = SessionTrackerView::instance()) facts.sessionSeconds = session->sessionLength();
    // The rating popup enters the map once the player has answered; until it is built the
    // map opens directly.
    if (ShouldAskForRating(facts) && mainView->OpenPopupNamed("RatingPopupView")) return;
    mainView->OpenMenuMap();
}

Engine::Routine WonPopupView::PlaySolvedOnFirstGoCo(int levelNumber) {
    ::Tavorin::Tessaro::Shared::View::UIDisabler uiDisabler;
    uiDisabler.DisableUI();
    log().Debug("Solved on first go: level " + std::to_string(levelNumber));
    auto* map = Map::View::MapView::instance();
    // Held as a Ref because the button may be destroyed while the animation is awaited, hence the
    // second Get afterwards.
    Engine::Ref<Map::View::LevelButtonView> button(map ? map->GetLevelButtonViewForLevel(levelNumber) : nullptr);
    if (button) {
        co_await button->PlaySolvedOnFirstGoCo(uiDisabler);
        if (auto* shown = button.Get()) {
            // The hold must be lifted before the update; the button then takes its look from the
            // model again, including the mark hidden before entry.
            shown->disableUpdateButtonStates = false;
            shown->UpdateButtonStates();
        }
    }
    uiDisabler.ReenabledUI();
}

}  // namespace Tavorin::Tessaro::Main::View::WonPopup
