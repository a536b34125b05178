#pragma once
// The base of the won and lost popups. Opening records the finish in the level's statistics,
// decides whether the level fills the current chest, advances and saves it before any
// animation plays; the open animation lets the level's tiles fly into the chest while its bar
// fills and, when the chest is full, opens the chest popup over this one, waits until every
// treasure was shown and moves on to the next chest. The buttons show only when that is done.
//
// Every wait here has a limit (a clip: its length plus a second; the chest: its reveal plus
// five seconds, not counting time while the reveal is paused), so a missing animator state or
// a stalled chest popup never keeps the buttons hidden for good.
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/Common/ChestsAvailableEndView.h"
#include "Main/View/PopupView.h"
#include "Main/View/Shared/ChestProgressBarView.h"
#include "Main/View/Shared/EndRewardsView.h"
#include "Main/View/Shared/PopupChestsView.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}
namespace Tavorin::Tessaro::Main::View::OpenChestPopup {
class OpenChestPopupView;
}

namespace Tavorin::Tessaro::Main::View::Common {

class LevelEndPopupViewBase : public PopupView {
public:
    struct Parts : PopupView::Parts {
        static constexpr const char* CHEST_TITLE = "ChestTitle";
        static constexpr const char* CHEST_PROGRESS_BAR = "ChestProgressBar";
        static constexpr const char* CONTINUE_BUTTON = "ContinueButton";
    };
    static constexpr const char* END_STATE = "End";
    static constexpr const char* CHEST_TILES_FLY_IN = "ChestTilesFlyIn";
    static constexpr const char* CHEST_TILES_FLY_IN_FULL = "ChestTilesFlyInFull";
    // Levels 4 to 10 show the chest on their first finish only; 1 to 3 never.
    static constexpr int FIRST_CHEST_LEVEL = 4;
    static constexpr int LAST_FIRST_FINISH_CHEST_LEVEL = 10;
    static constexpr float CHEST_WAIT_GRACE_SECONDS = 5;

    std::string appearAnimationClipName;
    std::string openChestAnimationClipName;
    float chestTilesFlyInDuration = 2;

    LevelEndPopupViewBase() = default;
    // A clone copies the settings; its wake step finds its own parts.
    LevelEndPopupViewBase(const LevelEndPopupViewBase& other)
        : PopupView(other),
          appearAnimationClipName(other.appearAnimationClipName),
          openChestAnimationClipName(other.openChestAnimationClipName),
          chestTilesFlyInDuration(other.chestTilesFlyInDuration) {}

    void Open() override;
    Engine::Routine AnimateOpenCo() override;
    // Nothing: the popup is gone at once.
    Engine::Routine AnimateCloseCo() override;
    // Closes the chest popup too when it is open.
    void Close() override;
    virtual void ContinueButtonPressed() = 0;

    Game::Model::Levels::Level* level() const { return level_; }
    bool hideChest() const { return hideChest_; }
    bool chestAvailable() const { return chestAvailable_; }
    // The buttons are shown (the chest and its reveal are done).
    bool buttonsShown() const { return buttonsShown_; }
    Shared::PopupChestsView* popupChestsView() const { return popupChestsView_.Get(); }
    Shared::ChestProgressBarView* chestProgressBarView() const { return chestProgressBarView_.Get(); }
    ChestsAvailableEndView* chestsAvailableEndView() const { return chestsAvailableEndView_.Get(); }
    Shared::EndRewardsView* endRewardsView() const { return endRewardsView_.Get(); }
    Engine::GameObject* continueButtonChild() const { return continueButtonChild_.Get(); }
    Engine::Button* continueButton() const { return continueButton_.Get(); }

    // Whether a finished level hides the chest: a level of 4 to 10 finished before.
    static bool HidesChest(bool hasStatistics, int playedCount, int levelNumber);

protected:
    void Awake() override;
    // Shows or hides the continue button and, when there is one, the close button.
    virtual void ShowButtons(bool show);
    Engine::TextLabel* continueButtonText() const { return continueButtonText_.Get(); }

private:
    Engine::Routine OpenChestCo();
    void OnOpenPopup(PopupView& popupView);
    OpenChestPopup::OpenChestPopupView* FindOpenChestPopup() const;

    Game::Model::Levels::Level* level_ = nullptr;
    bool hideChest_ = false;
    bool chestAvailable_ = false;
    bool buttonsShown_ = false;
    Engine::Ref<Shared::PopupChestsView> popupChestsView_;
    Engine::Ref<Shared::ChestProgressBarView> chestProgressBarView_;
    Engine::Ref<ChestsAvailableEndView> chestsAvailableEndView_;
    Engine::Ref<Shared::EndRewardsView> endRewardsView_;
    Engine::Ref<Engine::GameObject> continueButtonChild_;
    Engine::Ref<Engine::Button> continueButton_;
    Engine::Ref<Engine::TextLabel> continueButtonText_;
    Engine::Ref<Engine::TextLabel> titleText_;
    Engine::Subscription continueClick_;
    Engine::Subscription onOpenPopup_;
};

}  // namespace Tavorin::Tessaro::Main::View::Common
