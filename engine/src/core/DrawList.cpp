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
    // Rank each item's layer once; comparing names inside the sort would cost a search per comparison.
    struct Key {
        int layer;
        int order;
        std::size_t index;
    };
    std::vector<Key> keys;
    keys.reserve(items.size());
    const int unlisted = static_cast<int>(Layers().size());
    for (std::size_t i = 0; i < items.size(); ++i)
        keys.push_back({SortingLayerOrder::IndexOf(items[i].sortingLayer), items[i].sortingOrder, i});
    std::stable_sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.layer == unlisted && items[a.index].sortingLayer != items[b.index].sortingLayer)
            return items[a.index].sortingLayer < items[b.index].sortingLayer;
        return a.order < b.order;
    });
    std::vector<DrawItem> sorted;
    sorted.reserve(items.size());
    for (const auto& k : keys) sorted.push_back(std::move(items[k.index]));
    items = std::move(sorted);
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
