#pragma once
// Clips everything drawn below its object to its RectTransform's rectangle (scroll views,
// progress bars that reveal a picture). Masks inside masks clip to where both overlap.
#include "Engine/Scene/Component.h"

namespace Engine {

class RectMask : public Component {};

}  // namespace Engine
