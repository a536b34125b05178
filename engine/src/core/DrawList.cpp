#include "Engine/Rendering/DrawList.h"

#include <algorithm>

namespace Engine {
namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}
}  // namespace

const DrawItem* DrawList::FindByPath(std::string_view objectPath) const {
    for (const auto& item : items)
        if (item.objectPath == objectPath) return &item;
    return nullptr;
}

const DrawItem* DrawList::FindBySprite(std::string_view sprite) const {
    for (const auto& item : items)
        if (item.sprite == sprite) return &item;
    return nullptr;
}

void DrawList::Sort() {
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        const int la = SortingLayerOrder::IndexOf(a.sortingLayer), lb = SortingLayerOrder::IndexOf(b.sortingLayer);
        if (la != lb) return la < lb;
        if (la == static_cast<int>(Layers().size()) && a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        return a.sortingOrder < b.sortingOrder;
    });
}

void SortingLayerOrder::Set(std::vector<std::string> layersBackToFront) {
    if (std::find(layersBackToFront.begin(), layersBackToFront.end(), "Default") == layersBackToFront.end())
        layersBackToFront.insert(layersBackToFront.begin(), "Default");
    Layers() = std::move(layersBackToFront);
}

int SortingLayerOrder::IndexOf(std::string_view layer) {
    const auto& layers = Layers();
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == layer) return static_cast<int>(i);
    return static_cast<int>(layers.size());
}

}  // namespace Engine
