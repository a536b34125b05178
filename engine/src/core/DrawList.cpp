#include "Engine/Rendering/DrawList.h"

#include <algorithm>
#include <unordered_map>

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

namespace {

// One level of an item's sort path: a sorting group it lies in, or the item itself.
struct SortLevel {
    std::uintptr_t group = 0;  // 0 for the item itself
    const std::string* layer = nullptr;
    int rank = 0;  // the layer's place, looked up once: a search per comparison would cost
    int order = 0;
    float depth = 0;
    std::size_t sequence = 0;  // where the group's first item, or the item, was found
};

// Negative when a draws before b, positive after, 0 when the keys tie. `unlisted` is the rank
// of every layer SortingLayerOrder does not list, which sort by name.
int CompareKeys(const SortLevel& a, const SortLevel& b, int unlisted) {
    const int la = a.rank, lb = b.rank;
    if (la != lb) return la < lb ? -1 : 1;
    if (la == unlisted && *a.layer != *b.layer) return *a.layer < *b.layer ? -1 : 1;
    if (a.order != b.order) return a.order < b.order ? -1 : 1;
    if (a.depth != b.depth) return a.depth > b.depth ? -1 : 1;  // farther first
    return 0;
}

// Sorts `start`'s order into `order` by insertion, which costs a comparison or two per item
// when few items moved since; false, with `order` unsorted, once that many have moved that a
// full sort is cheaper.
template <typename Before>
bool SortFrom(const std::vector<std::size_t>& start, std::vector<std::size_t>& order, const Before& before) {
    order = start;
    std::size_t movesLeft = 2 * order.size() + 16;
    for (std::size_t i = 1; i < order.size(); ++i) {
        const std::size_t item = order[i];
        std::size_t at = i;
        for (; at > 0 && before(item, order[at - 1]); --at) {
            if (movesLeft-- == 0) {
                order[at] = item;
                return false;
            }
            order[at] = order[at - 1];
        }
        order[at] = item;
    }
    return true;
}

DrawOrderHint::Item KeyOf(const std::vector<DrawItem>& items, std::size_t i, const DrawOrderHint::Item* before) {
    const Handle h = items[i].object.GetHandle();
    const std::uint64_t object = (std::uint64_t{h.index} << 32) | h.generation;
    return {object, before && before->object == object ? before->place + 1 : 0};
}

// The same from the items the last frame and this one share, found by their keys (`keys`,
// this frame's in the order collected): those go in the last frame's order and are sorted by
// insertion, the few new ones are put in their places one by one. False when the keys do not
// tell the items apart or too much changed.
template <typename Before>
bool SortFromShared(const DrawOrderHint& hint, const std::vector<DrawOrderHint::Item>& keys, std::vector<std::size_t>& order,
                    const Before& before) {
    std::vector<std::pair<DrawOrderHint::Item, std::size_t>> byKey(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) byKey[i] = {keys[i], i};
    std::sort(byKey.begin(), byKey.end());
    for (std::size_t i = 1; i < byKey.size(); ++i)
        if (byKey[i].first == byKey[i - 1].first) return false;
    std::vector<std::size_t> shared;
    shared.reserve(keys.size());
    std::vector<char> placed(keys.size(), 0);
    for (const auto& key : hint.items) {
        const auto at = std::lower_bound(byKey.begin(), byKey.end(), std::pair{key, std::size_t{0}});
        if (at == byKey.end() || at->first != key || placed[at->second]) continue;
        placed[at->second] = 1;
        shared.push_back(at->second);
    }
    if (keys.size() - shared.size() > keys.size() / 8 + 8) return false;
    if (!SortFrom(shared, order, before)) return false;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (!placed[i]) order.insert(std::upper_bound(order.begin(), order.end(), i, before), i);
    return true;
}

}  // namespace

void DrawList::Sort(DrawOrderHint* hint) {
    // Each group sorts where its first item was found, so groups that tie keep their order.
    std::unordered_map<std::uintptr_t, std::size_t> groupFirst;
    for (std::size_t i = 0; i < items.size(); ++i)
        for (const auto& g : items[i].sortingGroups) groupFirst.emplace(g.id, i);
    // The items' sort paths side by side in one array, item i's from start[i] to start[i + 1]:
    // a vector of its own for each item cost an allocation per item per frame.
    std::vector<SortLevel> levels;
    levels.reserve(items.size() + groupFirst.size());
    std::vector<std::size_t> start(items.size() + 1);
    // Neighbours mostly share their layer: its place is looked up again only when it changes.
    const std::string* lastLayer = nullptr;
    int lastRank = 0;
    const auto rankOf = [&](const std::string& layer) {
        if (!lastLayer || *lastLayer != layer) {
            lastLayer = &layer;
            lastRank = SortingLayerOrder::IndexOf(layer);
        }
        return lastRank;
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        start[i] = levels.size();
        for (const auto& g : items[i].sortingGroups)
            levels.push_back({g.id, &g.sortingLayer, rankOf(g.sortingLayer), g.sortingOrder, g.depth, groupFirst[g.id]});
        levels.push_back({0, &items[i].sortingLayer, rankOf(items[i].sortingLayer), items[i].sortingOrder, items[i].depth, i});
    }
    start[items.size()] = levels.size();
    const int unlisted = static_cast<int>(Layers().size());
    const auto drawsBefore = [&](std::size_t ia, std::size_t ib) {
        const std::size_t na = start[ia + 1] - start[ia], nb = start[ib + 1] - start[ib];
        const SortLevel* pa = &levels[start[ia]];
        const SortLevel* pb = &levels[start[ib]];
        for (std::size_t level = 0; level < na && level < nb; ++level) {
            const SortLevel& a = pa[level];
            const SortLevel& b = pb[level];
            if (const int c = CompareKeys(a, b, unlisted); c != 0) return c < 0;
            if (a.group != 0 && a.group == b.group) continue;  // the same group: look inside
            return a.sequence != b.sequence ? a.sequence < b.sequence : ia < ib;
        }
        return ia < ib;
    };
    std::vector<DrawOrderHint::Item> keys;
    if (hint) {
        keys.resize(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) keys[i] = KeyOf(items, i, i > 0 ? &keys[i - 1] : nullptr);
    }
    std::vector<std::size_t> order;
    const bool fromHint = hint && ((hint->order.size() == items.size() && SortFrom(hint->order, order, drawsBefore)) ||
                                   (!hint->items.empty() && SortFromShared(*hint, keys, order, drawsBefore)));
    if (!fromHint) {
        order.resize(items.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(), drawsBefore);
    }
    if (hint) {
        hint->order = order;
        hint->items.resize(order.size());
        for (std::size_t i = 0; i < order.size(); ++i) hint->items[i] = keys[order[i]];
    }
    bool inOrder = true;
    for (std::size_t i = 0; i < order.size() && inOrder; ++i) inOrder = order[i] == i;
    if (inOrder) return;
    std::vector<DrawItem> sorted;
    sorted.reserve(items.size());
    for (std::size_t i : order) sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}

float CameraView::PixelsPerUnit(int screenHeight) const {
    return orthographicSize > 0 ? screenHeight / (2 * orthographicSize) : 0;
}

Vector2 CameraView::WorldToScreen(Vector3 world, int w, int h) const {
    const float ppu = PixelsPerUnit(h);
    return {(world.x - position.x) * ppu + w / 2.0f, (world.y - position.y) * ppu + h / 2.0f};
}

Vector3 CameraView::ScreenToWorld(Vector2 screen, int w, int h) const {
    const float ppu = PixelsPerUnit(h);
    if (ppu == 0) return {position.x, position.y, 0};
    return {position.x + (screen.x - w / 2.0f) / ppu, position.y + (screen.y - h / 2.0f) / ppu, 0};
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
