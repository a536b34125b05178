#pragma once
// One level button of the level event's map, named "Level" and its number: locked ahead of
// the current level, current (the only one that plays), solved behind it; the number shows on
// the current level and those ahead.
#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Main::View::LevelEventMapPopup {

class LevelEventMapPopupView;

class LevelEventMapButtonView final : public ::Tavorin::Tessaro::Shared::View::BaseView {
public:
    // LEVEL_BUTTON with LOCKED, SOLVED and CURRENT (the button is in CURRENT); LEVEL_NUMBER.
    struct Parts {
        static constexpr const char* NAME_PREFIX = "Level";
        static constexpr const char* LEVEL_BUTTON = "LevelEventLevelButton";
        static constexpr const char* LOCKED = "Locked";
        static constexpr const char* SOLVED = "Solved";
        static constexpr const char* CURRENT = "Current";
        static constexpr const char* LEVEL_NUMBER = "LevelNumber";
    };

    // The level of "Level<n>"; 0 for a name without the prefix and a number 1 to 8.
    static int LevelNumberOf(const std::string& name);

    int levelNumber() const { return levelNumber_; }
    // The map popup this button plays on.
    void SetMapPopup(LevelEventMapPopupView* mapPopup) { mapPopup_ = mapPopup; }
    // With the map's current level c: locked iff c < n, current iff c = n, solved iff n < c.
    void UpdateState(int currentLevel);
    // "Locked", "Current" or "Solved", the one shown.
    std::string shownState() const;
    bool numberShown() const;
    Engine::Button* button() const { return button_.Get(); }

protected:
    void Awake() override;

private:
    int levelNumber_ = 0;
    LevelEventMapPopupView* mapPopup_ = nullptr;
    Engine::Ref<Engine::GameObject> locked_;
    Engine::Ref<Engine::GameObject> solved_;
    Engine::Ref<Engine::GameObject> current_;
    Engine::Ref<Engine::GameObject> levelNumberChild_;
    Engine::Ref<Engine::Button> button_;
    Engine::Subscription click_;
};

}  // namespace Tavorin::Tessaro::Main::View::LevelEventMapPopup
