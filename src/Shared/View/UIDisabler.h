#pragma once
// Blocks every button and scroll view of the loaded scenes while an animation or a tutorial
// runs, optionally keeping the buttons on or below some objects usable, and restores exactly
// what it blocked. Each blocking caller owns its own disabler. Disablers that overlap share a
// count per control: a control blocked by two comes back only when both have restored.
#include <vector>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/ScrollRect.h"

namespace Tavorin::Tessaro::Shared::View {

class UIDisabler {
public:
    UIDisabler() = default;
    UIDisabler(const UIDisabler&) = delete;
    UIDisabler& operator=(const UIDisabler&) = delete;
    // A disabler that goes while blocking restores, so no path leaves the UI blocked.
    ~UIDisabler();

    void DisableUI();
    // Null keeps nothing; null entries keep nothing.
    void DisableUIExcept(const Engine::GameObject* gameObjectToKeepActive);
    void DisableUIExcept(const Engine::Transform* transformToKeepActive);
    void DisableUIExcept(const std::vector<const Engine::GameObject*>& gameObjectsToKeepActive);
    void ReenabledUI();

    bool IsBlocking() const { return blocking_; }
    // How many disablers block the control now (0: none).
    static int BlockCount(const Engine::Component& control);

private:
    static bool Contains(const std::vector<const Engine::GameObject*>& parents, const Engine::GameObject& object);

    bool blocking_ = false;
    std::vector<Engine::Ref<Engine::Button>> disabledButtons;
    std::vector<Engine::Ref<Engine::ScrollRect>> disabledScrollRects;
};

}  // namespace Tavorin::Tessaro::Shared::View
