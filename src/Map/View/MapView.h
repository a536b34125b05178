#pragma once
// The map screen of the scene "Map", as it stands until the real map is built: a background and
// one play button "Level N" for the player's current level. It answers what the map entry asks
// of it (started, shown, the play button shown or hidden, the unlock after a won level), so the
// main scene can carry the player between the map and the levels already now.
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/Rendering/TextLabel.h"
#include "Shared/View/SingletonBaseView.h"

namespace Tavorin::Tessaro::Map::View {

class MapView final : public Shared::View::SingletonBaseView<MapView> {
public:
    // The key under which the unlock after a won level runs at the map entry.
    static constexpr int UNLOCK_PRIORITY = 2;

    bool started() const { return started_; }
    bool isVisible() const;
    // The play button is shown (level taps are ignored while it is hidden).
    bool playButtonVisisble() const;
    Engine::Button* playButton() const { return playButton_.Get(); }
    Engine::TextLabel* playButtonText() const { return playButtonText_.Get(); }
    // How often the unlock routine has run, for the screens that wait on it.
    int unlockRoutinesRun() const { return unlockRoutinesRun_; }

    void UpdateState();
    void GotoCurrentLevel() {}
    void SetVisible(bool visible);
    void ShowPlayButton(bool show);
    // Queues the unlock routine for the map entry when a level was unlocked since the last entry.
    void AnimateOnEnterMap(int previousLevelNumberUncapped, int currentLevelNumberUncapped);
    // The map images load with their scene; nothing to wait for.
    Engine::Routine WaitForMapShardViewsLoadedCo() { co_return; }
    // Plays the player's current level, capped at the last one.
    void Play();
    void Play(int levelNumber);

protected:
    void Awake() override;
    void Start() override;

private:
    static Engine::Routine AnimateLevelUnlockedCo(int previousLevelNumber, int currentLevelNumber);

    bool started_ = false;
    int unlockRoutinesRun_ = 0;
    Engine::Ref<Engine::GameObject> canvasMap_;
    Engine::Ref<Engine::GameObject> canvasUI_;
    Engine::Ref<Engine::GameObject> playButtonChild_;
    Engine::Ref<Engine::Button> playButton_;
    Engine::Ref<Engine::TextLabel> playButtonText_;
    Engine::Subscription playClick_;
};

}  // namespace Tavorin::Tessaro::Map::View
