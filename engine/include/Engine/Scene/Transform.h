#pragma once
// The 2D placement of a GameObject: local position (z orders, it is not perspective), local
// scale and rotation about z in degrees, relative to the parent. World values are derived
// through the parent chain on each read, so they are never stale.
#include <cmath>
#include <numbers>

#include "Engine/Scene/Vector.h"

namespace Engine {

class GameObject;

// A 2D affine map plus a z offset: world = (a*x + c*y + tx, b*x + d*y + ty, z*sz + tz).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float sz = 1, tz = 0;
    Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z * sz + tz}; }
    Affine2D Then(const Affine2D& child) const;  // this * child
    Affine2D Inverse() const;
};

// Inline, as the canvas' draw walk takes one step of the chain for each of its objects.
inline Affine2D Affine2D::Then(const Affine2D& m) const {
    Affine2D r;
    r.a = a * m.a + c * m.b;
    r.b = b * m.a + d * m.b;
    r.c = a * m.c + c * m.d;
    r.d = b * m.c + d * m.d;
    r.tx = a * m.tx + c * m.ty + tx;
    r.ty = b * m.tx + d * m.ty + ty;
    r.sz = sz * m.sz;
    r.tz = sz * m.tz + tz;
    return r;
}

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& GetGameObject() const { return *owner_; }

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    float LocalRotation() const { return localRotation_; }  // degrees about z
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }

    Vector3 Position() const;  // world
    void SetPosition(Vector3 world);
    float Rotation() const;  // world, degrees
    void SetRotation(float degrees);
    Vector3 LossyScale() const;  // product of the scales up the chain

    Affine2D LocalMatrix() const;
    Affine2D LocalToWorld() const;
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().Apply(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return LocalToWorld().Inverse().Apply(world); }

private:
    friend class GameObject;
    friend class Cloner;
    GameObject* owner_;
    Vector3 localPosition_{};
    Vector3 localScale_ = Vector3::One();
    float localRotation_ = 0;
};

inline Affine2D Transform::LocalMatrix() const {
    // Nearly every object is unturned, and world positions fold this matrix up the whole
    // parent chain on each read: the sine and cosine of 0 are spared.
    float cs = 1, sn = 0;
    if (localRotation_ != 0) {
        const float radians = localRotation_ * std::numbers::pi_v<float> / 180.0f;
        cs = std::cos(radians), sn = std::sin(radians);
    }
    Affine2D m;
    m.a = cs * localScale_.x;
    m.b = sn * localScale_.x;
    m.c = -sn * localScale_.y;
    m.d = cs * localScale_.y;
    m.tx = localPosition_.x;
    m.ty = localPosition_.y;
    m.sz = localScale_.z;
    m.tz = localPosition_.z;
    return m;
}

}  // namespace Engine
