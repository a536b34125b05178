#pragma once
// Makes everything its object draws (itself and all below it) sort against the rest of the
// frame as one block, at the group's layer and order and its object's depth; inside the
// block the renderers sort by their own keys. A tile view with its face, icon and overlays
// stays together this way, whatever orders its parts use.
#include <string>

#include "Engine/Scene/Component.h"

namespace Engine {

class SortingGroup : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
};

}  // namespace Engine
