#pragma once
// What a backend reports of the player's input, oldest first. The frame loop turns these into
// the touches of a frame.
#include "Engine/Scene/Vector.h"

namespace Engine {

struct InputEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, BackKey };
    Kind kind = Kind::TouchDown;
    int fingerId = 0;
    Vector2 position;  // screen pixels, origin bottom-left
};

}  // namespace Engine
