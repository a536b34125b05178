#pragma once
// One card of the boosters overview, on an object named "Reel<r>Position<p>": the booster on
// place p of reel r, locked (grey, with its unlock text) or unlocked with its bomb, level,
// card bar, the upgrades its cards allow and its "new" badge. A tap on an unlocked card opens
// the booster's details.
#include <string>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Rendering/Image.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Game::Model::Boosters {
class Booster;
}

namespace Tavorin::Tessaro::Main::View::BoostersOverviewPopup {

class BoostersOverviewBoosterView final : public ::Tavorin::Tessaro::Shared::View::BaseView {
public:
    struct Parts {
        static constexpr const char* UNLOCKED_CONTENT = "UnlockedContent";
        static constexpr const char* LOCKED_CONTENT = "LockedContent";
        // In UNLOCKED_CONTENT: the upgrade glow, the UPGRADE_COUNTER with its VALUE, the BOMB
        // picture, TITLE, LEVEL_TEXT, the cards TEXT, the BOOSTER holder of the character, the
        // filled PROGRESS_BAR and the NEW_BADGE.
        static constexpr const char* UPGRADE_AVAILABLE = "BoosterUpgradeAvailable";
        static constexpr const char* UPGRADE_COUNTER = "UpgradeCounter";
        static constexpr const char* VALUE = "Value";
        static constexpr const char* BOMB = "Bomb";
        static constexpr const char* TITLE = "Title";
        static constexpr const char* LEVEL_TEXT = "LevelText";
        static constexpr const char* TEXT = "Text";
        static constexpr const char* BOOSTER = "Booster";
        static constexpr const char* PROGRESS_BAR = "ProgressBar";
        static constexpr const char* NEW_BADGE = "NewBadge";
        // In LOCKED_CONTENT: how the booster is freed.
        static constexpr const char* UNLOCK_TEXT = "UnlockText";
        // On the card: one background per reel, "Background_0" to "Background_2".
        static std::string Background(int reelIndex) { return "Background_" + std::to_string(reelIndex); }
    };
    static constexpr int REELS = 3;
    static constexpr float FILL_DELAY_SECONDS = 0.5f;
    static constexpr float FILL_SECONDS = 2.0f;

    // Set by the overview on each opening: the bar starts empty and fills once it is open.
    bool animateCardsProgress = false;
    // The bar's fill at each booster level (index = level), which the opening fills up to.
    std::vector<float> progressBarFillAmounts;

    int reelIndex() const { return reelIndex_; }
    int position() const { return position_; }
    // Null for an empty place.
    Game::Model::Boosters::Booster* booster() const { return booster_; }
    bool locked() const;
    Engine::Image* progressBarImage() const { return progressBarImage_.Get(); }
    Engine::GameObject* unlockedContentChild() const { return unlockedContentChild_.Get(); }
    Engine::GameObject* lockedContentChild() const { return lockedContentChild_.Get(); }
    Engine::GameObject* upgradeCounterChild() const { return upgradeCounterChild_.Get(); }
    Engine::TextLabel* upgradeCounterValueText() const { return upgradeCounterValueText_.Get(); }
    Engine::TextLabel* textText() const { return textText_.Get(); }
    Engine::TextLabel* levelTextText() const { return levelTextText_.Get(); }
    Engine::TextLabel* titleText() const { return titleText_.Get(); }

    // Fills the card from its booster (what it does each time it is shown).
    void Refresh();
    // The card's part of the overview's opening: the bar fills from 0 to its level's amount.
    void PlayOpeningAnimation();
    // Opens the details of an unlocked card's booster.
    void OpenDetails();

protected:
    // Reads the place from the object name; a name that is not "Reel<r>Position<p>" throws.
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    void SetFill(float fill);

    int reelIndex_ = 0;
    int position_ = 0;
    Game::Model::Boosters::Booster* booster_ = nullptr;
    int fillTweenId_ = 0;
    Engine::Ref<Engine::GameObject> unlockedContentChild_;
    Engine::Ref<Engine::GameObject> lockedContentChild_;
    Engine::Ref<Engine::GameObject> upgradeAvailableChild_;
    Engine::Ref<Engine::GameObject> upgradeCounterChild_;
    Engine::Ref<Engine::TextLabel> upgradeCounterValueText_;
    Engine::Ref<Engine::Image> bombImage_;
    Engine::Ref<Engine::TextLabel> titleText_;
    Engine::Ref<Engine::TextLabel> levelTextText_;
    Engine::Ref<Engine::TextLabel> textText_;
    Engine::Ref<Engine::TextLabel> unlockText_;
    Engine::Ref<Engine::GameObject> boosterChild_;
    Engine::Ref<Engine::Image> progressBarImage_;
    Engine::Ref<Engine::GameObject> newBadgeChild_;
    Engine::Subscription click_;
};

}  // namespace Tavorin::Tessaro::Main::View::BoostersOverviewPopup
