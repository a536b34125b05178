#pragma once
// Pulls its object to a point like a magnet: a velocity that grows towards the target, blended
// into an exact landing over the pull's duration. Asleep (disabled) between pulls.
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Vector.h"

namespace Tavorin::Tessaro::Shared::View {

class MagnetPullComponent final : public Engine::Component {
public:
    void PullTo(Engine::Vector3 targetPosition, float force, float speedUp, float duration);

    Engine::Vector3 velocity{};  // carries over from one pull to the next

protected:
    void Awake() override { SetEnabled(false); }
    void Update() override;

private:
    Engine::Vector3 targetPosition_{};
    double startTime_ = 0;
    float duration_ = 1;
    float force_ = 0;
    float speedUp_ = 1;
};

}  // namespace Tavorin::Tessaro::Shared::View
