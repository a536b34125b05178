#include "Engine/Physics/Rigidbody2D.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Time/Time.h"

namespace Engine {

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (mode == ForceMode2D::Impulse)
        velocity_ = velocity_ + force * InverseMass();
    else
        pendingForce_ = pendingForce_ + force;
}

Vector3 Rigidbody2D::position() const { return placed_ ? position_ : GetTransform().LocalPosition(); }

void Rigidbody2D::Update() {
    if (!placed_) {
        position_ = GetTransform().LocalPosition();
        placed_ = true;
    }
    sinceLastStep_ += Time::DeltaTime();
    // A hair of tolerance, so a second of 1/60 s frames holds exactly its 50 steps.
    constexpr double tolerance = 1e-6;
    while (sinceLastStep_ + tolerance >= FIXED_STEP) {
        Step();
        sinceLastStep_ -= FIXED_STEP;
    }
    if (sinceLastStep_ < 0) sinceLastStep_ = 0;
    const float ahead = static_cast<float>(sinceLastStep_) * UNITS_PER_METRE;
    GetTransform().SetLocalPosition({position_.x + velocity_.x * ahead, position_.y + velocity_.y * ahead, position_.z});
}

void Rigidbody2D::Step() {
    // Semi-implicit Euler: the step's forces change the velocity, which then moves the body.
    const Vector2 acceleration = pendingForce_ * InverseMass() + Vector2{0, -GRAVITY * gravityScale};
    pendingForce_ = {};
    velocity_ = velocity_ + acceleration * FIXED_STEP;
    position_.x += velocity_.x * FIXED_STEP * UNITS_PER_METRE;
    position_.y += velocity_.y * FIXED_STEP * UNITS_PER_METRE;
    ++steps_;
}

}  // namespace Engine
