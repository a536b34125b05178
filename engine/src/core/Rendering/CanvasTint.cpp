/*
 * Keeps a shared count of the tints that are in force and differ from NONE; counted_ remembers
 * this object's own share, so repeated calls never count it twice.
 */
#include "Engine/Rendering/CanvasTint.h"

namespace Engine {

CanvasTint::~CanvasTint() {
    if (counted_) --inForceCount_;
}

void CanvasTint::SetTint(Color tint) {
    tint_ = tint;
    Recount();
}

void CanvasTint::SetInForce(bool inForce) {
    inForce_ = inForce;
    Recount();
}

void CanvasTint::Recount() {
    const bool counted = inForce_ && tint_ != NONE;
    if (counted == counted_) return;
    counted_ = counted;
    if (counted)
        ++inForceCount_;
    else
        --inForceCount_;
}

}  // namespace Engine
