#pragma once
// A label that counts: every change of its text plays a tick, and an optional animator pulses
// its "CountUp" state, at most once every UPDATE_INTERVAL seconds so a fast count does not
// restart the pulse on every frame.
#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"

namespace Tavorin::Tessaro::Main::View::OpenChestPopup {

class CountUpHelper {
public:
    static constexpr float UPDATE_INTERVAL = 0.07f;
    static constexpr const char* COUNT_UP_STATE = "CountUp";
    static constexpr float COUNT_UP_FADE_SECONDS = 0.001f;

    CountUpHelper(Engine::Ref<Engine::TextLabel> text, Engine::Ref<Engine::Animator> animator, Engine::AudioClip countUpSound);

    // Shows `value`; nothing happens when the label shows it already.
    void UpdateValue(const std::string& value);
    void UpdateValue(int value) { UpdateValue(std::to_string(value)); }

    Engine::Ref<Engine::TextLabel> text;
    // Users may set it after construction.
    Engine::Ref<Engine::Animator> animator;
    Engine::AudioClip countUpSound;
    // Game time of the last pulse.
    double lastUpdate = 0;
};

}  // namespace Tavorin::Tessaro::Main::View::OpenChestPopup
