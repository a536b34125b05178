#pragma once
// A minimal 2D rigid body: a point mass that gravity pulls down and forces push, stepped at a
// fixed rate of game time. It knows no collisions, no rotation and no other bodies; it is
// meant for things that fly off the screen (a tile blown out of the board).
//
// The body moves its object in the parent's space (down is the parent's -y), so a body on a
// tile view falls in board units whatever the level view's scale. Its physics runs in metres
// and seconds, shown at UNITS_PER_METRE units to the metre: with the default 100, a force of
// 1300 applied over one step throws a body of mass 1 about 5.7 m (570 units) up at gravity
// scale 6, and a second later it falls at about 33 m/s.
//
// Steps run in the body's Update, as many as the game time since the last one holds; between
// steps the object is drawn where the body will be part way through the next one, so the
// motion stays smooth when frames and steps do not line up. At time scale 0 it stands still.
// The body goes with its object (or when it is destroyed itself: the object then stays put).
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Vector.h"

namespace Engine {

enum class ForceMode2D {
    Force,    // spread over the next fixed step: velocity changes by force / mass * FIXED_STEP
    Impulse,  // at once: velocity changes by force / mass
};

class Rigidbody2D final : public Component {
public:
    static constexpr float FIXED_STEP = 0.02f;      // seconds of game time per step
    static constexpr float GRAVITY = 9.81f;         // metres per second squared, downwards
    static constexpr float UNITS_PER_METRE = 100;   // scene units per metre

    float gravityScale = 1;
    float mass = 1;  // kilograms; 0 or less is taken as 1

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    Vector2 velocity() const { return velocity_; }  // metres per second
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    // Where the last step left the body, in the parent's units (the object is drawn a little
    // ahead of it between steps). Before the first step: the object's local position.
    Vector3 position() const;
    long long stepsTaken() const { return steps_; }

protected:
    void Update() override;

private:
    void Step();
    float InverseMass() const { return mass > 0 ? 1 / mass : 1; }

    bool placed_ = false;
    Vector3 position_{};
    Vector2 velocity_{};
    Vector2 pendingForce_{};
    double sinceLastStep_ = 0;
    long long steps_ = 0;
};

}  // namespace Engine
