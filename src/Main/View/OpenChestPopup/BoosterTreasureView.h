#pragma once
// Booster cards, or a booster's unlock: its name and character, the cards as "xN" with the
// bar filling from the cards held before the chest opened, and "UpgradeAvailable" once the
// bar reaches the level's need. An unlock instead queues the character's flight to the map's
// booster button for the next map entry.
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Main/View/OpenChestPopup/TreasureView.h"
#include "Main/View/Shared/BoosterProgressBarView.h"

namespace Tavorin::Tessaro::Main::View::OpenChestPopup {

class BoosterTreasureView final : public TreasureView {
public:
    static constexpr int MOVE_BOOSTER_PRIORITY = 8;
    static constexpr float BAR_SECONDS = 1.5f;
    static constexpr float FLIGHT_SECONDS = 1;
    static constexpr int REELS_COUNT = 3;
    struct Parts : TreasureView::Parts {
        static constexpr const char* BOOSTER_PROGRESS_BAR = "BoosterProgressBar";
        static constexpr const char* UNLOCK_EVENT = "UnlockEvent";
        static constexpr const char* UPGRADE_AVAILABLE = "UpgradeAvailable";
        // The card backs, BOOSTER_CARD_REEL followed by the reel's number from 1.
        static constexpr const char* BOOSTER_CARD_REEL = "BoosterCardReel";
    };
    // Where an unlocked booster's picture flies to on the map.
    static constexpr const char* BOOSTER_BUTTON_NAME = "BoosterOverviewButton";

    void CollectTreasure(::Tavorin::Tessaro::Shared::Model::Chests::Treasure& treasure) override;
    void OnPlacement() override;

    // Flies the clone of an unlocked booster's picture to the booster button of the map's bottom
    // panel. The clone is owned by the main view, so the flight outlives the chest popup's row.
    // Throws "boosterClone == null" when the clone was destroyed meanwhile; ends quietly when
    // the map shows no booster button.
    static Engine::Routine MoveBoosterToTargetCo(Engine::Ref<Engine::GameObject> boosterClone);

    bool isUnlockEvent() const { return isUnlockEvent_; }
    Engine::GameObject* boosterClone() const { return boosterClone_.Get(); }
    Shared::BoosterProgressBarView* progressBar() const { return progressBar_.Get(); }
    Engine::TextLabel* textTitle() const { return textTitle_.Get(); }
    Engine::TextLabel* textValue() const { return textValue_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void QueueBoosterFlight();

    bool isUnlockEvent_ = false;
    Engine::Ref<Engine::GameObject> boosterClone_;
    Engine::Ref<Engine::TextLabel> textTitle_;
    Engine::Ref<Engine::GameObject> iconChild_;
    Engine::Ref<Engine::GameObject> textValueChild_;
    Engine::Ref<Engine::TextLabel> textValue_;
    Engine::Ref<Shared::BoosterProgressBarView> progressBar_;
    Engine::Ref<Engine::GameObject> unlockEventChild_;
    Engine::Ref<Engine::GameObject> upgradeAvailableChild_;
};

}  // namespace Tavorin::Tessaro::Main::View::OpenChestPopup
