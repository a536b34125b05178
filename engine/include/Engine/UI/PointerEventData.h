#pragma once
// One finger as the UI event system follows it from press to release.
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Vector.h"

namespace Engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 delta;          // since the previous event of this finger
    Vector2 pressPosition;  // where the finger went down
    bool dragging = false;  // moved past the drag threshold
    Ref<GameObject> pointerPress;  // the object that took the press (its click handler)
    Ref<GameObject> pointerDrag;   // the object that takes the drag
    Ref<GameObject> pointerCurrentRaycast;  // the topmost object under the finger at this event
};

}  // namespace Engine
