/*
 * Awake finds the button, Start subscribes to its clicks, and each click plays the sound and may
 * start the double click guard. The guard is a flag plus a waiting routine, and either the
 * routine's end or OnDisable clears both.
 */
#include "Shared/View/UI/ButtonSound.h"

#include <stdexcept>

#include "Engine/Scene/GameObject.h"
#include "Shared/View/AudioManager.h"

namespace Tavorin::Tessaro::Shared::View::UI {

// Copies the settings only. The button, subscription, guard and flip state stay at their defaults
// until the copy's own Awake and Start set them.
ButtonSound::ButtonSound(const ButtonSound& other)
    : Component(other),
      clickSound(other.clickSound),
      preventDoubleClicks(other.preventDoubleClicks),
      activeGameObject(other.activeGameObject),
      inactiveGameObject(other.inactiveGameObject) {}

void ButtonSound::Awake() {
    button = Engine::Ref<Engine::Button>(GetGameObject().GetComponent<Engine::Button>());
    if (!button) {
        SetEnabled(false);
        throw std::runtime_error("ButtonSound without Button in " + GetGameObject().Name());
    }
}

void ButtonSound::Start() {
    // Both objects are needed: with only one set, neither is ever switched.
    flipActive = activeGameObject && inactiveGameObject;
    if (flipActive) UpdateActiveGameObjects();
    if (auto* b = button.Get()) clickSubscription_ = b->OnClick().Subscribe([this] { OnClick(); });
}

void ButtonSound::UpdateActiveGameObjects() {
    previousInteractable = button->Interactable();
    if (auto* active = activeGameObject.Get()) active->SetActive(previousInteractable);
    if (auto* inactive = inactiveGameObject.Get()) inactive->SetActive(!previousInteractable);
}

void ButtonSound::Update() {
    // Acts only when the state differs from the last one shown, so the objects are not switched on
    // every frame.
    if (flipActive && button && button->Interactable() != previousInteractable) UpdateActiveGameObjects();
}

void ButtonSound::OnClick() {
    if (!Enabled() || !button) return;
    // On an object that is already inactive no guard starts, but the sound still plays.
    if (preventDoubleClicks && GetGameObject().ActiveInHierarchy()) {
        interactableDisabledDueToClick = true;
        // Held without the disabled look: a tap must not flash the button grey.
        button->HoldBriefly();
        makeInteractableCoroutine = StartRoutine(MakeInteractableCo());
    }
    if (auto* audio = AudioManager::instance()) audio->PlayEffectSound(clickSound, 1);
}

Engine::Routine ButtonSound::MakeInteractableCo() {
    co_await Engine::WaitForSeconds{DOUBLE_CLICK_GUARD_SECONDS};
    if (auto* b = button.Get()) b->SetInteractable(true);
    // The guard is over: a later disabling must not touch an interactable state the game sets.
    interactableDisabledDueToClick = false;
    makeInteractableCoroutine = {};
}

void ButtonSound::OnDisable() {
    // An object disabled 0.2 s into the guard gets its button back at once, as the routine that
    // would do it after 0.5 s is stopped below.
    if (interactableDisabledDueToClick) {
        if (auto* b = button.Get()) b->SetInteractable(true);
        interactableDisabledDueToClick = false;
    }
    makeInteractableCoroutine.Stop();
    makeInteractableCoroutine = {};
}

}  // namespace Tavorin::Tessaro::Shared::View::UI
