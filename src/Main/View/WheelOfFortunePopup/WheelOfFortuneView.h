#pragma once
// One wheel of the wheel popup: the disc turns by itself while the wheel is in front and can be
// spun, speeding up to 120 degrees per second, and slows down when it is not in front. A press
// on Spin (once the disc is fast enough) pays for or watches for the spin; the model draws the
// prize, and the disc slows down along a fixed law to stop inside the drawn slice, whose prize
// is delivered once the slice has flashed. The needle clicks at each slice it passes.
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Event.h"
#include "Engine/Rendering/Color.h"
#include "Engine/Rendering/Image.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Services/Random.h"
#include "Engine/UI/Button.h"
#include "Main/Model/WheelsOfFortune/WheelOfFortune.h"
#include "Main/View/WheelOfFortunePopup/WheelOfFortuneSliceView.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Main::View::WheelOfFortunePopup {

class WheelOfFortunePopupView;

class WheelOfFortuneView final : public ::Tavorin::Tessaro::Shared::View::BaseView {
public:
    using WheelOfFortune = Model::WheelsOfFortune::WheelOfFortune;

    struct Parts {
        static constexpr const char* WHEEL = "Wheel";
        static constexpr const char* SPIN = "Spin";
        static constexpr const char* SPIN_OFFLINE = "SpinOffline";
        static constexpr const char* DESCRIPTION = "Description";
        static constexpr const char* DESCRIPTION_OFFLINE = "DescriptionOffline";
        static constexpr const char* DESCRIPTION_NEXT_SPIN = "DescriptionNextSpin";
        // The premium wheel's price on its spin button.
        static constexpr const char* PRICE = "Price";
        static constexpr const char* VALUE = "Value";
        // The view's object name holds it for the free wheel.
        static constexpr const char* FREE = "Free";
    };
    static constexpr float SPEED_UP_SPIN_ACCELERATION = 150;
    static constexpr float MAX_SPIN_VELOCITY = 120;
    static constexpr float MIN_SPIN_VELOCITY = 4;
    // Share of the top speed from which a spin may be pressed.
    static constexpr float SPIN_ALLOWED_VELOCITY_SHARE = 0.8f;
    // Game seconds after a press in which Spin cannot be pressed again.
    static constexpr float SPIN_PRESS_PAUSE = 0.5f;
    // Game seconds the premium wheel rests on its prize before the popup takes input again.
    static constexpr float PREMIUM_REST_SECONDS = 1.5f;
    static constexpr float DESCRIPTION_REFRESH_SECONDS = 0.99f;
    // How much of its colour the spin button keeps while the wheel waits (for its next free spin,
    // for a video): dimmed, it does not look like a press it would refuse.
    static constexpr float WAITING_SPIN_BRIGHTNESS = 0.55f;

    // The needle's click, set by the scene.
    Engine::AudioClip needleAudioClip;

    // Back to rest at 0 degrees with slice 0 under the needle and nothing spinning; each slice
    // set up with its prize in table order.
    void Reset();
    void SpinPressed();
    // The disc's angle; the slice under the needle follows it, clicking when it changes.
    void SetRotation(float angle);

    bool selected() const { return selected_; }
    void SetSelected(bool selected) { selected_ = selected; }
    bool spinning() const { return spinning_; }
    bool videoShowing() const { return videoShowing_; }
    float spinRotation() const { return spinRotation_; }
    float spinVelocity() const { return spinVelocity_; }
    float spinAcceleration() const { return spinAcceleration_; }
    int currentIndex() const { return currentIndex_; }
    // Where the running spin stops; meaningful from the draw to the landing.
    float destination() const { return destination_; }
    WheelOfFortune* wheelOfFortune() const { return wheelOfFortune_; }
    const std::vector<WheelOfFortuneSliceView*>& sliceViews() const { return sliceViews_; }
    Engine::Button* spinButton() const { return spinButton_.Get(); }
    // The spin button is dimmed: the wheel cannot be spun until its next spin or a video comes,
    // whatever the disc does (its short waits, speeding up or a press just made, stay bright).
    bool spinWaiting() const { return spinWaiting_; }
    Engine::GameObject* wheelChild() const { return wheelChild_.Get(); }
    Engine::GameObject* spinOfflineChild() const { return spinOfflineChild_.Get(); }
    Engine::GameObject* descriptionChild() const { return descriptionChild_.Get(); }
    Engine::GameObject* descriptionNextSpinChild() const { return descriptionNextSpinChild_.Get(); }
    Engine::TextLabel* descriptionNextSpinText() const { return descriptionNextSpinText_.Get(); }
    int needleClicks() const { return needleClicks_; }
    // The landing offset's own generator, apart from the shared one the model draws from, so
    // a presentation choice never moves the game's draws.
    Engine::Random& landingRandom() { return landingRandom_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    enum class SpinPhase { None, Rolling, Landed };

    void Spin();
    Engine::Routine SpinCo();
    Engine::Routine DescriptionsCo();
    void RefreshDescriptions();
    void SlowDownTowardsDestination();
    bool freeWheel() const { return wheelOfFortune_ && wheelOfFortune_->diamondsPrice() <= 0; }
    bool videoAvailable() const;
    void ShowSpinWaiting(bool waiting);

    WheelOfFortune* wheelOfFortune_ = nullptr;
    Engine::Ref<WheelOfFortunePopupView> popupView_;
    Engine::Ref<Engine::GameObject> wheelChild_;
    Engine::Ref<Engine::Button> spinButton_;
    Engine::Ref<Engine::GameObject> spinOfflineChild_;
    Engine::Ref<Engine::GameObject> descriptionChild_;
    Engine::Ref<Engine::GameObject> descriptionOfflineChild_;
    Engine::Ref<Engine::GameObject> descriptionNextSpinChild_;
    Engine::Ref<Engine::TextLabel> descriptionNextSpinText_;
    Engine::Ref<Engine::TextLabel> spinPriceText_;
    Engine::Ref<Engine::Image> spinImage_;
    Engine::Color spinColor_;
    bool spinWaiting_ = false;
    std::vector<WheelOfFortuneSliceView*> sliceViews_;
    Engine::Subscription spinClick_;
    Engine::RoutineHandle descriptions_;
    Engine::Random landingRandom_;

    bool selected_ = false;
    bool spinning_ = false;
    bool videoShowing_ = false;
    float spinRotation_ = 0;
    float spinVelocity_ = 0;
    float spinAcceleration_ = 0;
    int currentIndex_ = 0;
    double lastSpinPressedAt_ = -1000;
    float previousValue_ = 0;
    double previousTime_ = 0;
    SpinPhase phase_ = SpinPhase::None;
    float spinStart_ = 0;
    float destination_ = 0;
    float startVelocity_ = 0;
    int needleClicks_ = 0;
    // Counts the spins, so an answer for an earlier one is told apart after a reset.
    unsigned spinNumber_ = 0;
};

}  // namespace Tavorin::Tessaro::Main::View::WheelOfFortunePopup
