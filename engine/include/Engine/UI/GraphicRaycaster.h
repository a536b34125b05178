#pragma once
// Delivers touches to the UI below its object. Switching the component off (SetEnabled(false))
// blocks every touch for that UI; a popup does so while it opens.
#include "Engine/Scene/Component.h"

namespace Engine {

class GraphicRaycaster : public Component {};

}  // namespace Engine
