#pragma once
// The map screen, controller of the scene "Map": a vertical scroll view over the map's
// sections and its 180 level buttons, and the UI canvas with the bottom panel. It checks the
// buttons when it starts, keeps the scroll limits (read again when the view changes size),
// scrolls to the current level, refreshes the buttons, shows the friends' pictures on them and
// runs the unlock sequence after a won level. The scene lives for one visit of the map.
#include <optional>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Event.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/ScrollRect.h"
#include "Shared/View/SingletonBaseView.h"

namespace Tavorin::Tessaro::Map::View {

class LevelButtonView;
class MapBottomPanelView;
class MapShardView;

class MapView final : public Shared::View::SingletonBaseView<MapView> {
public:
    // CANVAS_MAP/MAP_CONTAINER is the scroll view whose CONTENT holds the sections and the
    // buttons; CANVAS_UI the panels over the map.
    struct Parts {
        static constexpr const char* CANVAS_MAP = "Canvas Map";
        static constexpr const char* MAP_CONTAINER = "MapContainer";
        static constexpr const char* CONTENT = "Content";
        static constexpr const char* CANVAS_UI = "CanvasUI";
        // In CANVAS_UI.
        static constexpr const char* SETTINGS_BUTTON = "SettingsButton";
    };
    // The key under which the unlock after a won level runs at the map entry.
    static constexpr int UNLOCK_PRIORITY = 2;
    static constexpr int INTRO_FROM_LEVEL = 80;
    static constexpr float INTRO_SECONDS = 3;

    MapView() = default;
    // A copy keeps what the scene set and finds its own parts when it wakes.
    MapView(const MapView& other) : SingletonBaseView(other), unlockLevelSound(other.unlockLevelSound) {}

    // Set in the scene.
    Engine::AudioClip unlockLevelSound;

    bool started() const { return started_; }
    bool isVisible() const;
    // The bottom panel's play button is shown (level taps are ignored while it is hidden).
    bool playButtonVisisble() const;
    Engine::Button* playButton() const;
    float height() const;
    float contentHeight() const;
    float bottomScrollY() const { return bottomScrollY_; }
    float topScrollY() const { return topScrollY_; }
    // The content's vertical position in the scroll view.
    float contentY() const;
    void SetContentY(float y);

    const std::vector<Engine::Ref<LevelButtonView>>& levelButtonViews() const { return levelButtonViews_; }
    const std::vector<Engine::Ref<MapShardView>>& mapShardViews() const { return mapShardViews_; }
    MapBottomPanelView* mapBottomPanelView() const;
    Engine::ScrollRect* mapContainerScrollRect() const { return mapContainerScrollRect_.Get(); }
    Engine::GameObject* mapContainerContentChild() const { return mapContainerContentChild_.Get(); }
    Engine::GameObject* canvasUI() const { return canvasUI_.Get(); }

    // Levels 1 to 180; null for any other number.
    LevelButtonView* GetLevelButtonViewForLevel(int level) const;
    // The content position that shows the level's button in the middle of the view, held
    // between the scroll limits.
    float GetScrollPositionForLevel(int levelNumber) const;

    void GotoCurrentLevel();
    // Where the map entry shows the map first: where the intro starts when the entry is about
    // to show it (a new player's first entry), else the current level.
    void GotoEntryPosition();
    void UpdateState();
    void SetVisible(bool visible);
    void ShowPlayButton(bool show);
    void Play();
    void Play(int levelNumber);
    void OpenSettingsPopup();
    void UpdateFriends();
    void RemoveAllFriends();
    void ShowIntro();
    Engine::Routine WaitForMapShardViewsLoadedCo();
    // Queues the unlock sequence for the map entry when a level was unlocked since the last entry.
    void AnimateOnEnterMap(int previousLevelNumberUncapped, int currentLevelNumberUncapped);
    Engine::Routine AnimateLevelUnlockedCo(Engine::Ref<LevelButtonView> previousLevelButtonView,
                                           Engine::Ref<LevelButtonView> currentLevelButtonView);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CheckLevelButtons();
    void ReadScrollLimits();
    void OnFacebookConnectionChanged(bool connected);
    void OnMapCurrentLevelNumberChanged();

    bool started_ = false;
    float bottomScrollY_ = 0;
    float topScrollY_ = 0;
    float limitsViewportHeight_ = -1;
    std::vector<Engine::Ref<LevelButtonView>> levelButtonViews_;
    std::vector<Engine::Ref<MapShardView>> mapShardViews_;
    Engine::Ref<Engine::GameObject> canvasUI_;
    Engine::Ref<MapBottomPanelView> mapBottomPanelView_;
    Engine::Ref<Engine::GameObject> mapContainerChild_;
    Engine::Ref<Engine::ScrollRect> mapContainerScrollRect_;
    Engine::Ref<Engine::GameObject> mapContainerContentChild_;
    std::vector<Engine::Subscription> subscriptions_;
};

}  // namespace Tavorin::Tessaro::Map::View
