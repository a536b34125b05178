#pragma once
// The game's sorting layers, back to front as the renderer orders them, and the one helper
// that moves a whole subtree onto a layer.
#include <climits>
#include <string>

namespace Engine {
class GameObject;
}

namespace Tavorin::Tessaro::Shared::View {

class SortingLayers {
public:
    // Leaves sorting orders as they are.
    static constexpr int UNDEFINED_SORTING_ORDER = INT_MIN;

    static constexpr const char* LEVEL = "Level";
    static constexpr const char* GAME_PANEL = "GamePanel";
    static constexpr const char* LEVEL_ELEVATED = "LevelElevated";
    static constexpr const char* ACTIVATED_GAME_PANEL = "ActivatedGamePanel";
    static constexpr const char* LEVEL_EFFECTS = "LevelEffects";
    static constexpr const char* EDITOR_UI = "EditorUI";
    static constexpr const char* POPUPS = "Popups";

    // Every renderer below the object (itself and inactive descendants included) takes the
    // layer and, unless the order is UNDEFINED_SORTING_ORDER, the order. Every canvas there
    // also switches on its own sorting, so a canvas nested in another draws on the layer it
    // was given instead of its parent's.
    static void Set(Engine::GameObject& gameObject, const std::string& sortingLayerName,
                    int sortingOrder = UNDEFINED_SORTING_ORDER);
    // Makes the renderer draw the layers back to front in the order above.
    static void InstallOrder();
};

}  // namespace Tavorin::Tessaro::Shared::View
