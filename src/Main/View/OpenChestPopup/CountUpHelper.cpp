/*
 * Updates a counting label with sound and a spaced-out pulse. UpdateValue drops unchanged values
 * first, so callers may pass the current value on every frame without setting off a tick.
 */
#include "Main/View/OpenChestPopup/CountUpHelper.h"

#include "Engine/Time/Time.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/Utils/AnimatorUtil.h"

namespace Tavorin::Tessaro::Main::View::OpenChestPopup {

CountUpHelper::CountUpHelper(Engine::Ref<Engine::TextLabel> text, Engine::Ref<Engine::Animator> animator,
                             Engine::AudioClip countUpSound)
    : text(std::move(text)), animator(std::move(animator)), countUpSound(std::move(countUpSound)) {}

void CountUpHelper::UpdateValue(const std::string& value) {
    // A label that no longer exists ends the call too, without sound.
    if (!text || text->text == value) return;
    const double now = Engine::Time::GameTime();
    // After a pulse at 5.00 seconds, a change at 5.05 only ticks and one at 5.08 pulses again.
    if (animator && now > lastUpdate + UPDATE_INTERVAL) {
        // Only a pulse moves this time, so the skipped changes do not push the next pulse further
        // away.
        lastUpdate = now;
        Shared::View::Utils::AnimatorUtil::CrossFade(*animator, Shared::View::Utils::AnimatorUtil::BASE_LAYER, COUNT_UP_STATE,
                                                     COUNT_UP_FADE_SECONDS);
    }
    text->text = value;
    // The tick goes with every change; only the pulse is spaced out.
    if (auto* audio = Shared::View::AudioManager::instance()) audio->PlayEffectSound(countUpSound);
}

}  // namespace Tavorin::Tessaro::Main::View::OpenChestPopup
