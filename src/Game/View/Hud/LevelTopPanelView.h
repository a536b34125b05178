#pragma once
// The level screen's top panel: of its mode views only the one of the loaded level's mode is
// shown, and that one gets the level.
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Scene/Ref.h"
#include "Game/View/Hud/LevelTopPanelModeView.h"
#include "Shared/View/SingletonBaseView.h"

namespace Tavorin::Tessaro::Game::View::Hud {

class LevelTopPanelView final : public Shared::View::SingletonBaseView<LevelTopPanelView> {
public:
    using Level = Model::Levels::Level;

    static constexpr const char* CONTENT_CHILD = "Content";
    static constexpr const char* MODE_SUFFIX = "Mode";

    // Shows the mode view named after the level's mode and "Mode", hides the others and takes
    // their level away; null hides them all.
    void ActivateMode(Level* level);
    // The first active component of type T on the panel or below it, or null.
    template <typename T>
    T* GetModeView() const {
        return GetGameObject().GetComponentInChildren<T>(false);
    }

    Engine::GameObject* contentChild() const { return contentChild_.Get(); }
    const std::vector<Engine::Ref<LevelTopPanelModeView>>& modeViews() const { return modeViews_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::GameObject> contentChild_;
    std::vector<Engine::Ref<LevelTopPanelModeView>> modeViews_;
    Engine::Subscription levelLoaded_;
};

}  // namespace Tavorin::Tessaro::Game::View::Hud
