#pragma once
// Gives a button its click sound, a guard against double clicks (after a click the button
// takes no other for 0.5 s) and, optionally, a pair of objects that show whether it can be
// pressed: `activeGameObject` while it is interactable, `inactiveGameObject` while not.
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Event.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"

namespace Tavorin::Tessaro::Shared::View::UI {

class ButtonSound : public Engine::Component {
public:
    static constexpr float DOUBLE_CLICK_GUARD_SECONDS = 0.5f;

    ButtonSound() = default;
    ButtonSound(const ButtonSound& other);

    Engine::AudioClip clickSound;
    bool preventDoubleClicks = true;
    Engine::Ref<Engine::GameObject> activeGameObject;
    Engine::Ref<Engine::GameObject> inactiveGameObject;

    bool InteractableDisabledDueToClick() const { return interactableDisabledDueToClick; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void OnClick();
    void UpdateActiveGameObjects();
    Engine::Routine MakeInteractableCo();

    Engine::Ref<Engine::Button> button;
    bool interactableDisabledDueToClick = false;
    Engine::RoutineHandle makeInteractableCoroutine;
    bool flipActive = false;
    bool previousInteractable = false;
    Engine::Subscription clickSubscription_;
};

}  // namespace Tavorin::Tessaro::Shared::View::UI
