/*
 * Runs the end-of-level popup from recording the finish to releasing its buttons. Open settles the
 * data and hides the buttons; AnimateOpenCo then plays the clips and either shows the buttons or
 * hands over to OpenChestCo, which shows them after the chest popup. The flags chosen in Open,
 * above all chestAvailable_, steer the later steps, so Open must come before the animation. Each
 * routine holds a Ref to the popup and checks it after a wait before touching members, because the
 * popup may be destroyed meanwhile.
 */
#include "Main/View/Common/LevelEndPopupViewBase.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Time/Time.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Game/View/LevelView.h"
#include "Main/View/Common/AnimationWaits.h"
#include "Main/View/Common/ChestsAvailableEndView.h"
#include "Main/View/MainView.h"
#include "Main/View/OpenChestPopup/OpenChestPopupView.h"
#include "Main/View/PopupManager.h"
#include "Main/View/Shared/ChestProgressBarView.h"
#include "Main/View/Shared/EndRewardsView.h"
#include "Main/View/Shared/PopupChestsView.h"
#include "Shared/Model/Chests/CurrentChest.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/Log.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::Common {

using ::Tavorin::Tessaro::Shared::View::RequirePart;

namespace {
const ::Tavorin::Tessaro::Shared::Model::Log& log() { return ::Tavorin::Tessaro::Shared::Model::Log::Of<LevelEndPopupViewBase>(); }

// A missing view gives an empty Ref, which is passed on to the animation wait like any other.
Engine::Ref<Engine::Animator> AnimatorOf(const Engine::Component* view) {
    return view ? view->GetGameObject().GetComponent<Engine::Animator>() : nullptr;
}
}  // namespace

// The count includes the finish just recorded, so 1 still means the first time. Level 7 with a
// count of 2 hides the chest, with a count of 1 it does not; level 11 never hides it. Without
// statistics nothing is hidden.
bool LevelEndPopupViewBase::HidesChest(bool hasStatistics, int playedCount, int levelNumber) {
    return hasStatistics && playedCount > 1 && levelNumber >= FIRST_CHEST_LEVEL && levelNumber <= LAST_FIRST_FINISH_CHEST_LEVEL;
}

void LevelEndPopupViewBase::Awake() {
    PopupView::Awake();
    auto& self = GetGameObject();
    chestsAvailableEndView_ = self.GetComponent<ChestsAvailableEndView>();
    chestProgressBarView_ = self.GetComponentInChildren<Shared::ChestProgressBarView>(true);
    popupChestsView_ = self.GetComponentInChildren<Shared::PopupChestsView>(true);
    endRewardsView_ = self.GetComponentInChildren<Shared::EndRewardsView>(true);
    continueButtonChild_ = RequirePart(*this, Parts::CONTINUE_BUTTON);
    if (auto* child = continueButtonChild_.Get()) {
        continueButton_ = child->GetComponent<Engine::Button>();
        continueButtonText_ = child->GetComponentInChildren<Engine::TextLabel>(true);
    }
    titleText_ = RequirePart<Engine::TextLabel>(*this, Parts::TITLE);
    // The subscription is kept in a member because the handler captures this and must not outlive
    // the popup.
    if (auto* button = continueButton_.Get()) continueClick_ = button->OnClick().Subscribe([this] { ContinueButtonPressed(); });
}

void LevelEndPopupViewBase::Open() {
    PopupView::Open();
    auto* levelView = Game::View::LevelView::instance();
    level_ = levelView ? levelView->level() : nullptr;
    Game::Model::Levels::LevelProgress* progress = level_ ? level_->levelProgress() : nullptr;
    // Must run before playedCount is read below: HidesChest expects a count that already includes
    // this finish.
    if (progress) progress->LevelFinished(level_->finishReason);

    log().Debug("Disabling continueButtonChild!");
    // Hidden until AnimateOpenCo or OpenChestCo shows them again, so the player cannot go on while
    // the chest is still being filled.
    ShowButtons(false);

    const int number = level_ ? level_->number : 0;
    if (auto* title = titleText_.Get()) title->text = ::Tavorin::Tessaro::Shared::Model::Localizations::L10n::GetString("Level {0}", number);
    hideChest_ = HidesChest(progress != nullptr, progress ? progress->playedCount : 0, number);
    // Not simply the opposite of hideChest_. On level 2 both are false: the chest is displayed
    // locked, but the bar is off and no tiles are collected. On level 7 at its first finish the
    // chest is available; at its second it is hidden.
    chestAvailable_ = number >= FIRST_CHEST_LEVEL && !hideChest_;

    if (auto* chests = popupChestsView_.Get()) {
        chests->GetGameObject().SetActive(!hideChest_);
        chests->ShowLocked();
    }
    if (auto* bar = chestProgressBarView_.Get()) bar->GetGameObject().SetActive(chestAvailable_);
    if (chestAvailable_) {
        // The chest takes this level's tiles and is saved before any animation plays, so an
        // app closed during the fly-in keeps them.
        chestProgressBarView_->Initialize();
        if (auto* chests = popupChestsView_.Get())
            chests->UpdateByMaterial(::Tavorin::Tessaro::Shared::Model::Chests::CurrentChest::FindOrInitialze().material());
    }
    if (auto* available = chestsAvailableEndView_.Get()) available->Initialize(chestAvailable_);
}

void LevelEndPopupViewBase::ShowButtons(bool show) {
    // Set even when the layout has neither button, so buttonsShown() tells that the chest sequence
    // has ended, not that a button exists.
    buttonsShown_ = show;
    if (auto* child = continueButtonChild_.Get()) child->SetActive(show);
    if (auto* close = closeButtonChild()) close->SetActive(show);
}

Engine::Routine LevelEndPopupViewBase::AnimateOpenCo() {
    // Guards against the popup being destroyed during a wait; every co_await below is followed by
    // a check before members are used.
    Engine::Ref<LevelEndPopupViewBase> self(this);
    co_await AnimationWaits::PlayToStateCo(AnimatorOf(this), appearAnimationClipName, END_STATE);
    if (!self) co_return;
    if (!chestAvailable_ || !chestProgressBarView_) {
        log().Debug("No chest - enable continueButtonChild");
        ShowButtons(true);
        co_return;
    }
    // Not awaited: the bar fills while the fly-in clip on the next line plays, and that clip alone
    // sets when the routine goes on.
    chestProgressBarView_->AnimateProgressBar(chestTilesFlyInDuration);
    co_await AnimationWaits::PlayToStateCo(AnimatorOf(popupChestsView_.Get()), CHEST_TILES_FLY_IN, END_STATE);
    if (!self) co_return;
    // The bar decides whether the chest is full. If it is not, or the bar has gone during the
    // clip, the sequence ends here and the buttons appear.
    if (!chestProgressBarView_ || !chestProgressBarView_->triggerReached()) {
        log().Debug("No chest - enable continueButtonChild");
        ShowButtons(true);
        co_return;
    }
    co_await AnimationWaits::PlayToStateCo(AnimatorOf(popupChestsView_.Get()), CHEST_TILES_FLY_IN_FULL, END_STATE);
    if (!self) co_return;
    // The popup counts as opened while the chest routine keeps its buttons hidden.
    StartRoutine(OpenChestCo());
}

Engine::Routine LevelEndPopupViewBase::AnimateCloseCo() { co_return; }

Engine::Routine LevelEndPopupViewBase::OpenChestCo() {
    Engine::Ref<LevelEndPopupViewBase> self(this);
    co_await AnimationWaits::PlayToStateCo(AnimatorOf(this), openChestAnimationClipName, END_STATE);
    if (!self) co_return;
    auto* chest = chestProgressBarView_ ? chestProgressBarView_->currentChest() : nullptr;
    auto* mainView = MainView::instance();
    auto* popupManager = PopupManager::instance();
    OpenChestPopup::OpenChestPopupView* chestPopup = nullptr;
    if (chest && mainView && popupManager) {
        // Subscribed before the popup is opened, so that the event raised by this very opening is
        // not missed.
        onOpenPopup_ = popupManager->OnOpenPopup().Subscribe([this](PopupView& popup) { OnOpenPopup(popup); });
        chestPopup = mainView->OpenOpenChestPopup(*chest, true);
    }
    Engine::Ref<OpenChestPopup::OpenChestPopupView> chestPopupRef(chestPopup);
    if (chestPopup) {
        log().Debug("Waiting for open chest popup animationFinished");
        // The reveal's own length is known only once the chest is open: until then the wait
        // counts the grace alone, and the popup's open animation (none when transparent).
        double waited = 0;
        // Ends when the reveal is finished, or when the chest popup was closed or destroyed. The
        // Ref is tested first, so the calls after it never reach a destroyed popup.
        while (chestPopupRef && !chestPopupRef->animationFinished() && chestPopupRef->isOpen()) {
            // Worked out anew each frame because the reveal's length can change once the chest
            // opens: a reveal of 7 seconds gives a limit of 12.
            const float limit = chestPopupRef->RevealSeconds() + CHEST_WAIT_GRACE_SECONDS;
            if (!chestPopupRef->paused && !chestPopupRef->opening()) waited += Engine::Time::DeltaTime();
            if (waited > limit) {
                log().Warning("The chest popup did not finish within " + std::to_string(static_cast<int>(limit)) +
                              " seconds - going on");
                break;
            }
            co_await Engine::NextFrame{};
            // Closed meanwhile (the player went on): the chest, already credited, is replaced
            // at its next use.
            if (!self || !isOpen()) co_return;
        }
    } else {
        log().Error("The chest popup could not open - the chest moves on without it");
    }
    // Reached after a finished reveal, a timeout, or a popup that could not open. In all three the
    // current chest is replaced and the buttons come back, so a failed reveal does not hold the
    // player here.
    if (!self) co_return;
    log().Debug("current chest set to next chest");
    ::Tavorin::Tessaro::Shared::Model::Chests::CurrentChest::FindOrInitialze().NextChest();
    log().Debug("Open chest popup animationFinished - enable continueButtonChild!");
    ShowButtons(true);
}

void LevelEndPopupViewBase::OnOpenPopup(PopupView& popupView) {
    // The manager reports other popups too; those are ignored and the subscription stays until a
    // chest popup comes.
    if (!dynamic_cast<OpenChestPopup::OpenChestPopupView*>(&popupView)) return;
    onOpenPopup_ = {};
    log().Debug("Hiding popupChestsView because OpenChestPopup is open now");
    if (auto* chests = popupChestsView_.Get()) chests->GetGameObject().SetActive(false);
    // The opened chest stands where the reward was shown: the coins have been credited and flown
    // by now, and the plate peeking out behind the chest would read as a clash. The next opening's
    // Reset shows it again.
    if (auto* rewards = endRewardsView_.Get()) rewards->GetGameObject().SetActive(false);
}

// Looked up through the manager instead of remembered, so Close finds a chest popup even if
// OpenChestCo has already ended.
OpenChestPopup::OpenChestPopupView* LevelEndPopupViewBase::FindOpenChestPopup() const {
    auto* popupManager = PopupManager::instance();
    if (!popupManager) return nullptr;
    return dynamic_cast<OpenChestPopup::OpenChestPopupView*>(
        popupManager->FindPopupView(typeid(OpenChestPopup::OpenChestPopupView)));
}

// Drops the subscription first, so no opening popup can call back into one that is closing. The
// isClosing check keeps a chest popup already on its way out from being closed twice, and the base
// closes last.
void LevelEndPopupViewBase::Close() {
    onOpenPopup_ = {};
    if (auto* rewards = endRewardsView_.Get()) rewards->Close();
    auto* chestPopup = FindOpenChestPopup();
    if (chestPopup && chestPopup->isOpen() && !chestPopup->isClosing()) chestPopup->Close();
    PopupView::Close();
}

}  // namespace Tavorin::Tessaro::Main::View::Common
