#pragma once
// The countdown of the event popups on the message layout: a timer plate with its "Text",
// across the foot of the picture.
#include <string>

#include "Engine/Scene/GameObject.h"
#include "Main/View/PopupParts.h"
#include "Scenes/SceneBuilding.h"

namespace Tavorin::Tessaro::Scenes {

class TimerPlate {
public:
    static Engine::GameObject& Add(Engine::GameObject& content, const std::string& name) {
        Engine::GameObject& timer = SceneBuilding::AddUi(content, name, {0, 30}, {320, 76});
        SceneBuilding::AddImage(timer, "UI/TimerPlate", Engine::Image::Type::Sliced).raycastTarget = false;
        SceneBuilding::AddLabel(SceneBuilding::AddStretchedUi(timer, Main::View::PopupParts::TEXT), "", 40,
                                SceneBuilding::Hex(0xFFFFFF), true);
        return timer;
    }
};

}  // namespace Tavorin::Tessaro::Scenes
