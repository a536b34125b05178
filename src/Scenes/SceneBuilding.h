#pragma once
// Small helpers the scene builders share: sprites on a layer, a cover stretched over the
// screen, and the layout of one popup below the popup manager.
#include <string>

#include "Engine/Scene/GameObject.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Scenes {

class SceneBuilding {
public:
    // A plain panel stretched over the screen serves as a cover until UI images arrive.
    static constexpr const char* COVER_SPRITE = "UI/Panel";
    // Above every popup: the loading cover hides everything while it shows.
    static constexpr int LOADER_ORDER = 30000;

    static Engine::GameObject& AddSprite(Engine::GameObject& object, const std::string& sprite,
                                         const std::string& sortingLayer, int sortingOrder);
    static void StretchOverScreen(Engine::GameObject& object);

    // The popup object `popupName` under the manager, with its dimming cover on the "Popups"
    // layer, and its content child carrying the popup class T. Returns the popup view.
    template <typename T>
    static T& AddPopup(Engine::GameObject& popupManager, const std::string& popupName) {
        Engine::GameObject& popup = Engine::GameObject::Create(popupName, &popupManager);
        AddCover(popup);
        Engine::GameObject& content = Engine::GameObject::Create(popupName + "Content", &popup);
        // The cover is stretched through its object's scale; the content keeps its own size.
        content.GetTransform().SetLocalScale(UnstretchedScale());
        return content.AddComponent<T>();
    }

    static Engine::Vector3 UnstretchedScale();

private:
    static void AddCover(Engine::GameObject& popup);
};

}  // namespace Tavorin::Tessaro::Scenes
