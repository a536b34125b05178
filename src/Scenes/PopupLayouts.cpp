#include "Scenes/PopupLayouts.h"

#include "Engine/Rendering/RectMask.h"
#include "Scenes/SceneBuilding.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::GameObject;
using Engine::Image;

GameObject& PopupLayouts::BuildProgressBar(GameObject& parent, const std::string& name, Engine::Vector2 position,
                                           float width) {
    GameObject& bar = SceneBuilding::AddUi(parent, name, position, {width, BAR_HEIGHT});
    SceneBuilding::AddImage(bar, "UI/ProgressBarBack", Image::Type::Sliced).raycastTarget = false;
    // The fill slides inside the mask: one width to the left is empty, in place is full.
    const Engine::Vector2 inner{width - 12, BAR_HEIGHT - 14};
    GameObject& mask = SceneBuilding::AddUi(bar, "Mask", {0, 0}, inner);
    mask.AddComponent<Engine::RectMask>();
    SceneBuilding::AddImage(SceneBuilding::AddUi(mask, "Bar", {0, 0}, inner), "UI/ProgressBarFill", Image::Type::Sliced)
        .raycastTarget = false;
    // The rim over the mask's ends rounds off the square cut of the fill.
    SceneBuilding::AddImage(SceneBuilding::AddUi(bar, "Edge", {0, 0}, {width, BAR_HEIGHT}), "UI/ProgressBarEdge",
                            Image::Type::Sliced)
        .raycastTarget = false;
    GameObject& full = SceneBuilding::AddUi(bar, "BarFull", {0, 0}, {width + 40, BAR_HEIGHT + 40});
    SceneBuilding::AddImage(full, "UI/ProgressBarGlow", Image::Type::Sliced).raycastTarget = false;
    full.SetActive(false);
    auto& label = SceneBuilding::AddLabel(SceneBuilding::AddStretchedUi(bar, "Text"), "", 40, SceneBuilding::Hex(0xFFFFFF), true);
    label.wrap = false;
    return bar;
}

}  // namespace Tavorin::Tessaro::Scenes
