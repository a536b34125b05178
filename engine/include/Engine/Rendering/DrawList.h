#pragma once
// What one frame draws, sorted back to front: by sorting layer (in SortingLayerOrder), then
// sorting order, then the order objects were found in (scenes in load order, depth first).
// The frame loop builds it and hands it to the backend; the headless backend keeps it so
// that tests can assert on what would be seen.
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Rendering/Color.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Vector.h"

namespace Engine {

class GameObject;

struct DrawItem {
    Ref<GameObject> object;
    std::string objectPath;  // taken when drawn, readable after the object has gone
    std::string sprite;
    std::string sortingLayer;
    int sortingOrder = 0;
    Vector3 position;  // world
    Vector3 scale = Vector3::One();
    float rotation = 0;  // world, degrees
    Color color;
    bool flipX = false;
    bool flipY = false;
    float Alpha() const { return color.a; }
};

class DrawList {
public:
    std::vector<DrawItem> items;

    const DrawItem* FindByPath(std::string_view objectPath) const;
    const DrawItem* FindBySprite(std::string_view sprite) const;
    void Sort();
};

// The sorting layers back to front. Layers not listed draw after the listed ones, in name order;
// "Default" is first unless placed otherwise.
class SortingLayerOrder {
public:
    static void Set(std::vector<std::string> layersBackToFront);
    static int IndexOf(std::string_view layer);
};

}  // namespace Engine
