#pragma once
// One finger on the screen, in screen pixels with the origin at the bottom-left corner and
// y upwards (world y points the same way).
#include "Engine/Scene/Vector.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
const char* TouchPhaseName(TouchPhase phase);

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace Engine
