/*
 * PullTo stores a pull and enables the component; Update then moves the object each frame and
 * disables the component once the time has run out.
 */
#include "Shared/View/MagnetPullComponent.h"

#include <algorithm>

#include "Engine/Scene/GameObject.h"
#include "Engine/Time/Time.h"

namespace Tavorin::Tessaro::Shared::View {

void MagnetPullComponent::PullTo(Engine::Vector3 targetPosition, float force, float speedUp, float duration) {
    targetPosition_ = targetPosition;
    force_ = force;
    speedUp_ = speedUp;
    duration_ = duration;
    startTime_ = Engine::Time::GameTime();
    SetEnabled(true);
}

void MagnetPullComponent::Update() {
    // A pull of no duration lands at once.
    const float t = duration_ > 0 ? static_cast<float>((Engine::Time::GameTime() - startTime_) / duration_) : 2;
    auto& transform = GetTransform();
    const Engine::Vector3 position = transform.Position();
    velocity = (velocity + (targetPosition_ - position) * force_) * speedUp_;
    // Cubing makes the target take over late: at t = 0.5, k is 0.125, so the velocity still
    // decides most of the position. From t = 1 on, k is 1 and the object sits exactly on the
    // target.
    const float cubed = t * t * t;
    const float k = std::min(cubed, 1.0f);
    transform.SetPosition((position + velocity) * (1 - k) + targetPosition_ * k);
    if (cubed > 1) SetEnabled(false);
}

}  // namespace Tavorin::Tessaro::Shared::View
