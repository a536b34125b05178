#pragma once
// Small helpers the scene builders share: canvases, UI rectangles with images and labels,
// sprites on a layer, and the layout of one popup below the popup manager.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/AnimatorController.h"

#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Color.h"
#include "Engine/Rendering/Image.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Vector.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Scenes {

class SceneBuilding {
public:
    // See-through dark with its alpha in the picture, so fading the graphic to 1 keeps it see-through.
    static constexpr const char* POPUP_COVER_SPRITE = "UI/PopupCover";
    // Above every popup: the loading cover hides everything while it shows.
    static constexpr int LOADER_ORDER = 30000;
    // Touches follow the drawing: the currencies panel lies over the popups and the level's HUD
    // (order 0), and what draws over the panel (a purchase sheet, an ad card) over it.
    static constexpr int CURRENCIES_PANEL_TOUCH_ORDER = 1;
    static constexpr int OVER_PANEL_TOUCH_ORDER = CURRENCIES_PANEL_TOUCH_ORDER + 1;

    static Engine::Color Hex(unsigned rgb, float alpha = 1);

    static Engine::GameObject& AddSprite(Engine::GameObject& object, const std::string& sprite,
                                         const std::string& sortingLayer, int sortingOrder);

    // A canvas on the object (which gets a RectTransform), sorting on its own.
    static Engine::Canvas& AddCanvas(Engine::GameObject& object, const std::string& sortingLayer, int sortingOrder);
    // A UI rectangle of `size` canvas units whose centre lies `position` from its parent's centre.
    static Engine::GameObject& AddUi(Engine::GameObject& parent, const std::string& name, Engine::Vector2 position,
                                     Engine::Vector2 size);
    // A UI rectangle over the whole parent.
    static Engine::GameObject& AddStretchedUi(Engine::GameObject& parent, const std::string& name);
    static Engine::Image& AddImage(Engine::GameObject& object, const std::string& sprite,
                                   Engine::Image::Type type = Engine::Image::Type::Simple);
    static Engine::TextLabel& AddLabel(Engine::GameObject& object, const std::string& text, float fontSize,
                                       Engine::Color color, bool bold = false);

    // The popup object `popupName` under the manager: a canvas on the "Popups" layer over the
    // whole screen with the dimming cover, and the content child carrying the popup class T.
    // The content is a plain object, so the open and close animations can move it; its UI
    // children lay out from the screen's centre. `fillContent` builds them before the popup
    // wakes, so the popup finds its parts (the close button). Returns the popup view.
    template <typename T>
    static T& AddPopup(Engine::GameObject& popupManager, const std::string& popupName,
                       const std::function<void(Engine::GameObject& content)>& fillContent = {}) {
        Engine::GameObject& popup = Engine::GameObject::Create(popupName, &popupManager);
        AddCover(popup);
        Engine::GameObject& content = Engine::GameObject::Create(popupName + "Content", &popup);
        if (fillContent) fillContent(content);
        return content.AddComponent<T>();
    }

    // Idle by default; each clip's state plays once and then rests in "End".
    static std::shared_ptr<Engine::AnimatorController> PlayToEnd(
        const std::vector<std::shared_ptr<Engine::AnimationClip>>& clips);

    // Idle by default; each clip's state plays once and goes back to "Idle", ready to play again.
    static std::shared_ptr<Engine::AnimatorController> PlayAndReturnToIdle(
        const std::vector<std::shared_ptr<Engine::AnimationClip>>& clips);

    // The clip's state, which moves on to `next` once the clip has played through.
    static Engine::AnimatorState& AddStateThen(Engine::AnimatorLayer& layer,
                                               const std::shared_ptr<Engine::AnimationClip>& clip,
                                               const std::string& next);

    // A round close button ("CloseButton") at `position` on the popup's content.
    static Engine::GameObject& AddCloseButton(Engine::GameObject& content, Engine::Vector2 position);

private:
    static void AddCover(Engine::GameObject& popup);
};

}  // namespace Tavorin::Tessaro::Scenes
