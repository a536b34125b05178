#pragma once
// What one frame draws, sorted back to front: by sorting layer (in SortingLayerOrder), then
// sorting order, then depth (world z: farther, that is larger z, first), then the order
// objects were found in (scenes in load order, depth first). Items inside a sorting group
// sort against the rest as one block at the group's layer, order and depth, and among
// themselves by their own keys.
// The frame loop builds it and hands it to the backend; the headless backend keeps it so
// that tests can assert on what would be seen.
#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Rendering/Color.h"
#include "Engine/Rendering/ImageGeometry.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/TextDrawing.h"
#include "Engine/Rendering/Texture2D.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Vector.h"

namespace Engine {

class GameObject;

// A sorting group an item lies in: its identity and its own sort keys.
struct SortingGroupKey {
    std::uintptr_t id = 0;
    std::string sortingLayer;
    int sortingOrder = 0;
    float depth = 0;
};

// What the main camera sees: its position and half the visible height in world units.
struct CameraView {
    Vector3 position;
    float orthographicSize = 5;
    // Screen pixels (origin bottom-left) of a world point, for a screen of the given size.
    Vector2 WorldToScreen(Vector3 world, int screenWidth, int screenHeight) const;
    Vector3 ScreenToWorld(Vector2 screen, int screenWidth, int screenHeight) const;
    float PixelsPerUnit(int screenHeight) const;
};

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
    float depth = 0;  // world z
    std::vector<SortingGroupKey> sortingGroups;  // outermost first

    // Beyond a plain sprite (all in world units): triangles drawn instead of the sprite's
    // quad, with the picture file `texture` or the runtime picture `pixels` (else the
    // sprite's texture, else untextured); a text label; a rectangle that clips the item.
    std::shared_ptr<const Mesh> mesh;
    std::string texture;
    std::shared_ptr<const Texture2D> pixels;
    std::shared_ptr<const TextDrawing> text;
    std::optional<RectF> clip;
    float Alpha() const { return color.a; }
};

// The order one frame's items were sorted into, by their places in the list as collected.
// A frame is mostly the last one again, so sorting starts from it (DrawList::Sort). `items`
// names the same items by their object and their place among that object's items, so a
// frame with items more or fewer finds where its own stood.
struct DrawOrderHint {
    struct Item {
        std::uint64_t object = 0;
        std::uint32_t place = 0;
        auto operator<=>(const Item&) const = default;
    };
    std::vector<std::size_t> order;
    std::vector<Item> items;
};

class DrawList {
public:
    std::vector<DrawItem> items;
    std::optional<CameraView> camera;  // the main camera when the frame was drawn

    const DrawItem* FindByPath(std::string_view objectPath) const;
    const DrawItem* FindBySprite(std::string_view sprite) const;
    // Back to front. Every two items compare unequal (ties go by the order they were found
    // in), so the result is the same whatever order the sort starts from: with a hint it
    // starts from the hint's order when the list has as many items, and leaves its own there.
    void Sort(DrawOrderHint* hint = nullptr);
};

// The sorting layers back to front. Layers not listed draw after the listed ones, in name order;
// "Default" is first unless placed otherwise.
class SortingLayerOrder {
public:
    static void Set(std::vector<std::string> layersBackToFront);
    static int IndexOf(std::string_view layer);
};

}  // namespace Engine
