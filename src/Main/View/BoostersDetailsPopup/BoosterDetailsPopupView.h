#pragma once
// One booster in detail: its character large, its bomb, what it does, the level markers, the
// card bar and the upgrade button. Upgrading with every card of the next level plays the
// 4.2 s upgrade (the level rises 1.9 s in); missing cards lead to the buy-upgrade popup. The
// player's close (close button, back key) goes back to the overview; a close of everything
// (a level start, the map entry) does not. Presses while an upgrade runs are ignored.
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Event.h"
#include "Engine/Rendering/Image.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupParts.h"
#include "Main/View/PopupView.h"
#include "Main/View/Shared/BoosterProgressBarView.h"

namespace Tavorin::Tessaro::Game::Model::Boosters {
class Booster;
}

namespace Tavorin::Tessaro::Main::View {
class MainAssetsManager;
}

namespace Tavorin::Tessaro::Main::View::BoostersDetailsPopup {

class BoosterDetailsPopupView final : public PopupView {
public:
    struct Parts {
        static constexpr const char* CONTENT = "Content";
        // In CONTENT.
        static constexpr const char* TITLE = "Title";
        static constexpr const char* DESCRIPTION = "Description";
        static constexpr const char* BOOSTER = "Booster";
        static constexpr const char* BOMB = "Bomb";
        static constexpr const char* UPGRADE_BOOSTER_EFFECT = "UpgradeBoosterEffect";
        static constexpr const char* INFO_BUTTON = "InfoButton";
        static constexpr const char* UPGRADE_CONTENT = "UpgradeContent";
        static constexpr const char* UPGRADE_END_CONTENT = "UpgradeEndContent";
        static constexpr const char* INFO_WINDOW = "InfoWindow";
        // In UPGRADE_CONTENT: the UPGRADE_BUTTON with its DIAMOND price (VALUE), the card bar,
        // the LEVEL label, the card pictures of each reel and the character's ICON on them.
        static constexpr const char* UPGRADE_BUTTON = "UpgradeButton";
        static constexpr const char* UPGRADE_LABEL = PopupParts::TEXT;
        static constexpr const char* DIAMOND = "Diamond";
        static constexpr const char* VALUE = "Value";
        static constexpr const char* BOOSTER_PROGRESS_BAR = "BoosterProgressBar";
        static constexpr const char* LEVEL = "Level";
        static constexpr const char* ICON = "Icon";
        static std::string BoosterCardReel(int reelIndex) { return "BoosterCardReel" + std::to_string(reelIndex + 1); }
        // In INFO_WINDOW: its TITLE, one "<booster>BombContent" per booster and the close button.
        static constexpr const char* BOMB_CONTENT_SUFFIX = "BombContent";
        static constexpr const char* INFO_CLOSE_BUTTON = "InfoCloseButton";
        // On the popup: the sparkles of an upgrade waiting, the "new" badge and the sky with
        // its loading bar and one background per reel.
        static constexpr const char* ANIMATION = "BoosterDetailsPopupAnimation";
        static constexpr const char* SPARKLES = "Sparkles";
        static constexpr const char* NEW_BADGE = "NewBadge";
        static constexpr const char* SKY_MASK = "SkyMask";
        static constexpr const char* LOADING_BAR = "BoosterItemLoadingBar";
        static std::string Background(int reelIndex) { return "Background_" + std::to_string(reelIndex); }
    };
    static constexpr const char* UPGRADE_CLIP = "BoosterUpgrade";
    static constexpr int REELS = 3;

    // Set by the opener.
    Game::Model::Boosters::Booster* booster = nullptr;
    float animationDurationUntilHidden = 1.9f;
    float animationDurationAfterHidden = 2.3f;
    // The sky bar's fill at each booster level (index = level).
    std::vector<float> boosterItemLoadingBarFillAmounts;
    Engine::AudioClip upgradeSound;

    BoosterDetailsPopupView();

    void Open() override;
    void Close() override;
    // The close button and the back key: back to the overview.
    void ClosePressed() override;

    // Shows the booster as it stands now (also on each of its saves while open).
    void UpdateBooster();
    // The upgrade button: with the cards there, the upgrade plays; else the buy-upgrade popup
    // opens. Ignored while an upgrade plays and at the top level.
    void Upgrade();
    void OpenInfoWindow();
    void CloseInfoWindow();

    bool upgrading() const { return upgrading_; }
    Engine::GameObject* upgradeButtonChild() const { return upgradeButtonChild_.Get(); }
    Engine::GameObject* upgradeContentChild() const { return upgradeContentChild_.Get(); }
    Engine::GameObject* upgradeEndContentChild() const { return upgradeEndContentChild_.Get(); }
    Engine::GameObject* upgradeBoosterEffectChild() const { return upgradeBoosterEffectChild_.Get(); }
    Engine::GameObject* infoWindowChild() const { return infoWindowChild_.Get(); }
    Engine::GameObject* upgradeButtonDiamondChild() const { return upgradeButtonDiamondChild_.Get(); }
    Engine::GameObject* sparklesChild() const { return sparklesChild_.Get(); }
    Engine::GameObject* newBadgeChild() const { return newBadgeChild_.Get(); }
    Engine::TextLabel* levelText() const { return levelText_.Get(); }
    Engine::TextLabel* titleText() const { return titleText_.Get(); }
    Engine::TextLabel* upgradePriceText() const { return upgradePriceText_.Get(); }
    Engine::TextLabel* upgradeLabelText() const { return upgradeLabelText_.Get(); }
    Engine::Image* skyBarImage() const { return skyBarImage_.Get(); }
    Shared::BoosterProgressBarView* boosterProgressBarView() const { return boosterProgressBarView_.Get(); }

protected:
    void Awake() override;

private:
    Engine::Routine UpgradeCo();
    // The level the running upgrade promised, raised once (1.9 s in, or at a close before).
    void RaisePendingLevel();
    void PlaceCharacter(MainAssetsManager* assets, const std::string& boosterName, Engine::GameObject& holder);
    float SkyFill(int levelNumber) const;
    void SetSkyFill(float fill);
    void UpdateLevelMarkers();
    Engine::RectTransform* LabelRect() const;

    Engine::Ref<Engine::GameObject> contentChild_;
    Engine::Ref<Engine::GameObject> upgradeButtonChild_;
    Engine::Ref<Engine::GameObject> upgradeContentChild_;
    Engine::Ref<Engine::GameObject> upgradeEndContentChild_;
    Engine::Ref<Engine::TextLabel> titleText_;
    Engine::Ref<Engine::TextLabel> descriptionText_;
    Engine::Ref<Engine::GameObject> boosterChild_;
    Engine::Ref<Engine::Image> bombImage_;
    Engine::Ref<Engine::GameObject> upgradeBoosterEffectChild_;
    Engine::Ref<Engine::GameObject> sparklesChild_;
    Engine::Ref<Engine::GameObject> newBadgeChild_;
    Engine::Ref<Engine::GameObject> skyMaskChild_;
    Engine::Ref<Engine::Image> skyBarImage_;
    Engine::Ref<Shared::BoosterProgressBarView> boosterProgressBarView_;
    Engine::Ref<Engine::TextLabel> levelText_;
    Engine::Ref<Engine::GameObject> upgradeButtonDiamondChild_;
    Engine::Ref<Engine::TextLabel> upgradePriceText_;
    Engine::Ref<Engine::TextLabel> upgradeLabelText_;
    // Where the builder put the label beside the price; a free upgrade centres it instead.
    float pricedLabelX_ = 0;
    Engine::Ref<Engine::GameObject> boosterIconChild_;
    Engine::Ref<Engine::GameObject> infoWindowChild_;
    Engine::Ref<Engine::TextLabel> infoWindowTitleText_;
    Engine::Ref<Engine::GameObject> infoWindowBombContentChild_;
    std::vector<Engine::Subscription> clicks_;
    Engine::Subscription boosterSaved_;
    Game::Model::Boosters::Booster* subscribedBooster_ = nullptr;
    int skyTweenId_ = 0;
    bool upgrading_ = false;
    bool levelPending_ = false;
    bool closedByPlayer_ = false;
};

}  // namespace Tavorin::Tessaro::Main::View::BoostersDetailsPopup
