/*
 * Works out world placement from local values by walking up the parents on each call, so a
 * parent's change shows at once and the cost grows with depth. The setters go the other way and
 * store the local value that gives the requested world one.
 */
#include "Engine/Scene/Transform.h"


#include "Engine/Scene/GameObject.h"

namespace Engine {

Affine2D Affine2D::Inverse() const {
    Affine2D r;
    const float det = a * d - b * c;
    if (det == 0 || sz == 0) return r;  // a zero scale has no inverse: fall back to identity
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // The inverse offset is the old offset put through the inverted matrix and negated. With a = d
    // = 2, b = c = 0 and tx = 6, r.a is 0.5 and r.tx is -3.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.sz = 1 / sz;
    r.tz = -tz / sz;
    return r;
}

Affine2D Transform::LocalToWorld() const {
    const GameObject* parent = owner_->Parent();
    return parent ? parent->GetTransform().LocalToWorld().Then(LocalMatrix()) : LocalMatrix();
}

Vector3 Transform::Position() const {
    const GameObject* parent = owner_->Parent();
    return parent ? parent->GetTransform().TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    const GameObject* parent = owner_->Parent();
    localPosition_ = parent ? parent->GetTransform().InverseTransformPoint(world) : world;
}

float Transform::Rotation() const {
    const GameObject* parent = owner_->Parent();
    return parent ? parent->GetTransform().Rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float degrees) {
    const GameObject* parent = owner_->Parent();
    // Under a parent turned by 30, a request for 90 stores 60.
    localRotation_ = parent ? degrees - parent->GetTransform().Rotation() : degrees;
}

Vector3 Transform::LossyScale() const {
    const GameObject* parent = owner_->Parent();
    if (!parent) return localScale_;
    const Vector3 p = parent->GetTransform().LossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

}  // namespace Engine
