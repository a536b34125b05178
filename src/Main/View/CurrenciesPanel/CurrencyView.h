#pragma once
// One counter of the currencies panel. The counters are told apart by class: each popup names
// the classes of the counters it wants to see while it is topmost. A counter follows its
// currency's changes: a rise sends up to ten icons flying into it, each raising the shown number
// by a step; a fall counts down over a second; a change made while it is hidden waits for it to
// be shown again.
#include <cstdint>
#include <typeindex>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Services/Random.h"
#include "Engine/UI/Button.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Log.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Main::View::CurrenciesPanel {

class CurrencyView : public ::Tavorin::Tessaro::Shared::View::BaseView {
public:
    // Starts the icons' draws over, so pictures of a flight do not depend on the flights before.
    static void ResetPresentationRandom();

    // The number in TEXT_COUNTER; ADD_BUTTON only on counters that sell their currency. The
    // counter's icons are named after their currency and ICON_SUFFIX.
    struct Parts {
        static constexpr const char* TEXT_COUNTER = "Text Counter";
        static constexpr const char* ADD_BUTTON = "AddButton";
        static constexpr const char* ICON_SUFFIX = "Icon";
    };
    static constexpr int MAX_FLYING_ICONS = 10;
    static constexpr float FLIGHT_SECONDS = 1;
    static constexpr float TRAIL_SECONDS = 1.5f;
    static constexpr float COUNT_DOWN_SECONDS = 1;
    // A count-down writes the number on every fourth update only.
    static constexpr int COUNT_DOWN_WRITE_EVERY = 4;

    // Where flying icons appear (set in the scene), and what the won popup's rewards put there
    // instead while they show.
    Engine::Ref<Engine::GameObject> spawnTarget;
    Engine::Ref<Engine::GameObject> spawnTargetOverride;
    // Played once per rise.
    Engine::AudioClip valueIncreaseSound;
    // Set by the panel: the add button is not offered for the topmost popup.
    bool hideButton = false;

    ::Tavorin::Tessaro::Shared::Model::Currencies::Currency* currency() const { return currency_; }
    Engine::TextLabel* textCounterText() const { return textCounterText_.Get(); }
    Engine::GameObject* iconGameObject() const { return iconGameObject_.Get(); }
    Engine::GameObject* addButtonChild() const { return addButtonChild_.Get(); }
    Engine::Button* button() const { return button_.Get(); }
    bool animating() const { return animating_; }
    std::int32_t animateIncreaseId() const { return animateIncreaseId_; }
    bool valueChangedWhileDisabled() const { return valueChangedWhileDisabled_; }

    virtual bool hasButton() const { return true; }
    // Whether the add button has something to offer now, whatever the popup on top (the energy
    // counter has none while energy is unlimited): without it the "+" is not shown.
    virtual bool offersMore() const { return true; }
    // Whether the counter writes its value in TEXT_COUNTER (the level-event energy shows units).
    virtual bool showsNumber() const { return true; }
    // The panel is meant to be shown and this counter's own object is active.
    bool visible() const;

    virtual void OnChanged(::Tavorin::Tessaro::Shared::Model::Currencies::Currency& changed);
    // The number the counter shows now ("7" or "7/10"), or the model value when it shows none.
    virtual int GetAnimationStartValue();
    virtual void AnimateToChangedValue(int startValue, int endValue);
    virtual void UpdateValue();
    virtual void SetValue(int value);

    // Forgets that the value rose while the counter was hidden, so the rise is not animated later.
    void Reset() { valueChangedWhileDisabled_ = false; }
    // Stops the count-down and every flight still in the air.
    void CancelAnimations();
    // The add button and the button component follow `hideButton` (counters with a button only);
    // the add button is shown only while the counter `offersMore`.
    void UpdateButtonState();

protected:
    void OnDestroy() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Engine::Routine AnimateToIncreasedValueCo(int startValue, int endValue);
    // Flies one copy of `iconTemplate` from the spawn target into the counter icon and then
    // writes `updatedValue` (nothing when it is negative).
    Engine::Routine SpawnAndAnimateIconCo(Engine::Ref<Engine::GameObject> iconTemplate, int updatedValue,
                                          float initialDelay, std::int32_t id, bool lastAnimation);
    // Where flights start: the override while it is still shown, else the spawn target.
    Engine::GameObject* SpawnParent() const;
    // A plain object under `parent` drawing the picture of `iconTemplate` at its size, free to
    // move (UI rectangles are placed by their canvas every frame).
    static Engine::GameObject& CloneIcon(const Engine::GameObject& iconTemplate, Engine::GameObject& parent);
    // The draws of the icons' places and drift: the views' own generator, so a coin flight
    // never changes a deal drawn from the shared one.
    static Engine::Random& presentationRandom();

    const ::Tavorin::Tessaro::Shared::Model::Log& log() const { return log_; }

    ::Tavorin::Tessaro::Shared::Model::Currencies::Currency* currency_ = nullptr;
    Engine::Ref<Engine::TextLabel> textCounterText_;
    Engine::Ref<Engine::GameObject> iconGameObject_;
    Engine::Ref<Engine::GameObject> addButtonChild_;
    Engine::Ref<Engine::Button> button_;
    bool animating_ = false;
    std::int32_t animateIncreaseId_ = 0;
    bool valueChangedWhileDisabled_ = false;
    int valueTweenerId_ = 0;
    std::int32_t valueTweenerUpdateCount_ = 0;

private:
    void AnimateToValue(int startValue);

    Engine::Subscription onChanged_;
    ::Tavorin::Tessaro::Shared::Model::Log log_{"CurrencyView"};
};

using CurrencyViewTypes = std::vector<std::type_index>;

}  // namespace Tavorin::Tessaro::Main::View::CurrenciesPanel
