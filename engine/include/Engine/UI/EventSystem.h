#pragma once
// The one UI event system of the running game, with the distance a finger must move before a
// touch counts as a drag, and the input module that feeds it touches.
#include "Engine/Scene/Component.h"

namespace Engine {

class EventSystem : public Component {
public:
    int pixelDragThreshold = 10;
};

class StandaloneInputModule : public Component {};

}  // namespace Engine
