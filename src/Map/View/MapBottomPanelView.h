#pragma once
// The panel at the bottom of the map: the play button of the current level, the current
// level's text and the boosters-overview button with the number of boosters that can be
// upgraded. Debug builds also show a level input (which makes any level from 1 to 181 the
// current one) and a frames-per-second text.
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/InputField.h"
#include "Shared/View/SingletonBaseView.h"

namespace Tavorin::Tessaro::Map::View {

class MapBottomPanelView final : public Shared::View::SingletonBaseView<MapBottomPanelView> {
public:
    // The PLAY_BUTTON with its TEXT_LEVEL; the BOOSTER_OVERVIEW_BUTTON with, in its HOLDER, the
    // UPGRADE_AVAILABLE glow and the UPGRADE_COUNTER with its VALUE; and the developer tools, the
    // CURRENT_LEVEL_INPUT_FIELD and the FPS_TEXT.
    struct Parts {
        static constexpr const char* PLAY_BUTTON = "PlayButton";
        static constexpr const char* TEXT = "Text";
        static constexpr const char* TEXT_LEVEL = "TextLevel";
        static constexpr const char* BOOSTER_OVERVIEW_BUTTON = "BoosterOverviewButton";
        static constexpr const char* HOLDER = "Holder";
        static constexpr const char* UPGRADE_AVAILABLE = "MapBoosterUpgradeAvailable";
        static constexpr const char* UPGRADE_COUNTER = "UpgradeCounter";
        static constexpr const char* VALUE = "Value";
        static constexpr const char* CURRENT_LEVEL_INPUT_FIELD = "CurrentLevelInputField";
        static constexpr const char* INPUT_FIELD = "InputField";
        static constexpr const char* FPS_TEXT = "FPS Text";
    };
    static constexpr const char* BUTTON_APPEAR_STATE = "ButtonAppear";
    // The debug input reaches every level and the state after the last one.
    static constexpr int MIN_DEBUG_LEVEL = 1;
    static constexpr int MAX_DEBUG_LEVEL = 181;

    MapBottomPanelView() = default;
    // A copy finds its own children and subscribes when it wakes and starts.
    MapBottomPanelView(const MapBottomPanelView& other) : SingletonBaseView(other) {}

    bool playButtonVisisble() const;
    Engine::GameObject* playButtonChild() const { return playButtonChild_.Get(); }
    Engine::GameObject* boosterOverviewButtonChild() const { return boosterOverviewButtonChild_.Get(); }
    Engine::GameObject* upgradeCounterChild() const { return upgradeCounterChild_.Get(); }
    Engine::GameObject* mapBoosterUpgradeAvailableChild() const { return mapBoosterUpgradeAvailableChild_.Get(); }
    Engine::TextLabel* upgradeCounterValueText() const { return upgradeCounterValueText_.Get(); }
    Engine::TextLabel* textLevelText() const { return textLevelText_.Get(); }
    Engine::InputField* currentLevelInputField() const { return currentLevelInputField_.Get(); }

    void ShowPlayButton(bool show);
    void UpdateCurrentLevel();
    void UpdateUpgradeAvailable();
    void BoostersOverviewButtonPressed();
    void CurrentLevelInputFieldChanged();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::GameObject> playButtonChild_;
    Engine::Ref<Engine::GameObject> currentLevelInputFieldChild_;
    Engine::Ref<Engine::InputField> currentLevelInputField_;
    Engine::Ref<Engine::GameObject> boosterOverviewButtonChild_;
    Engine::Ref<Engine::GameObject> mapBoosterUpgradeAvailableChild_;
    Engine::Ref<Engine::GameObject> upgradeCounterChild_;
    Engine::Ref<Engine::TextLabel> upgradeCounterValueText_;
    Engine::Ref<Engine::TextLabel> textLevelText_;
    Engine::Ref<Engine::GameObject> fpsTextChild_;
    Engine::Ref<Engine::TextLabel> fpsText_;
    bool debugBuild_ = false;
    double fpsWindowStart_ = 0;
    int fpsFrames_ = 0;
    std::vector<Engine::Subscription> subscriptions_;
};

}  // namespace Tavorin::Tessaro::Map::View
