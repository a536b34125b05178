#pragma once
// Delivers touches to the UI below its object (a canvas, a popup): its canvas graphics (images,
// labels) on their rectangles unless their raycastTarget is off, and other raycast targets
// (a HitArea). Nothing below a RectMask takes a touch outside the mask. An object below with a
// raycaster of its own (a popup inside a screen) answers only through that one. Switching the component
// off (SetEnabled(false)) makes that UI invisible to touches; a popup does so while it opens.
// Among raycasters, a higher sortOrder lies on top; at equal order the one found later (a
// later scene, a later sibling) does. Inside one raycaster, later objects in the hierarchy
// (drawn later) lie on top.
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Vector.h"

namespace Engine {

class GameObject;

class GraphicRaycaster : public Component {
public:
    int sortOrder = 0;

    // The hit objects under the point, topmost first.
    std::vector<GameObject*> Raycast(Vector2 screenPoint) const;
};

}  // namespace Engine
