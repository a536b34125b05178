// The order a frame is drawn in: sorting layer, then order, then depth (farther first),
// with sorting groups keeping their renderers together.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/SortingGroup.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"

namespace Engine {
namespace {

const std::vector<std::string> kGameLayers = {"Level",        "GamePanel", "LevelElevated", "ActivatedGamePanel",
                                              "LevelEffects", "EditorUI",  "Popups"};

class SortingTest : public testing::Test {
protected:
    SortingTest() { SortingLayerOrder::Set(kGameLayers); }
    ~SortingTest() override { SortingLayerOrder::Set({}); }

    SpriteRenderer& Add(const char* name, const std::string& layer, int order, float z = 0,
                        GameObject* parent = nullptr) {
        auto& o = GameObject::Create(name, parent);
        o.GetTransform().SetLocalPosition({0, 0, z});
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = "Tiles/TileAccessible";
        r.sortingLayerName = layer;
        r.sortingOrder = order;
        return r;
    }

    std::vector<std::string> DrawnNames() {
        app.RunFrames(1);
        std::vector<std::string> names;
        for (const DrawItem& item : app.LastFrame().items) names.push_back(item.objectPath);
        return names;
    }

    Headless::TestApp app;
};

TEST_F(SortingTest, sevenLayersDrawInTheirOrderWhateverTheSortingOrders) {
    // Added front to back, each with a higher order than the layer in front of it.
    for (std::size_t i = kGameLayers.size(); i-- > 0;)
        Add(kGameLayers[i].c_str(), kGameLayers[i], static_cast<int>(100 - i * 10));
    EXPECT_EQ(DrawnNames(), kGameLayers);
}

TEST_F(SortingTest, withinALayerOrderThenDepthThenTheOrderFound) {
    Add("Front", "Level", 0, -2);  // nearer the camera
    Add("Back", "Level", 0, 3);
    Add("HighOrder", "Level", 1, 10);
    Add("TieA", "Level", 0, 0);
    Add("TieB", "Level", 0, 0);
    Add("Unknown", "NoSuchLayer", -5);  // unlisted layers come after the listed ones
    Add("Default", "Default", 50);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Default", "Back", "TieA", "TieB", "Front", "HighOrder", "Unknown"}));
}

// Two tile views on one layer: each groups a face and an icon whose own orders would
// interleave the two tiles if they sorted on their own.
TEST_F(SortingTest, sortingGroupsKeepTheirSubtreeTogetherAndSortInside) {
    auto makeTile = [&](const char* name, int groupOrder, float z) {
        auto& tile = GameObject::Create(name);
        tile.GetTransform().SetLocalPosition({0, 0, z});
        auto& group = tile.AddComponent<SortingGroup>();
        group.sortingLayerName = "Level";
        group.sortingOrder = groupOrder;
        Add("Icon", "Level", 10, 0, &tile);
        Add("Face", "Level", 0, 0, &tile);
        return &tile;
    };
    makeTile("Upper", 0, -2);
    makeTile("Lower", 0, -1);
    Add("Effect", "LevelEffects", -100);
    Add("Between", "Level", 0, -1.5f);  // between the two tiles in depth
    Add("OnTop", "Level", 1, 5);        // a higher order beats any depth
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Lower/Face", "Lower/Icon", "Between", "Upper/Face",
                                                      "Upper/Icon", "OnTop", "Effect"}));
}

TEST_F(SortingTest, nestedGroupsSortInsideTheirParentGroupAndDisabledGroupsDoNothing) {
    auto& outer = GameObject::Create("Outer");
    auto& outerGroup = outer.AddComponent<SortingGroup>();
    outerGroup.sortingLayerName = "Popups";
    auto& inner = GameObject::Create("Inner", &outer);
    auto& innerGroup = inner.AddComponent<SortingGroup>();
    innerGroup.sortingLayerName = "Level";
    innerGroup.sortingOrder = 1;
    Add("A", "Popups", 99, 0, &inner);
    Add("B", "Level", 0, 0, &outer);
    Add("Level", "Level", 0);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Level", "Outer/B", "Outer/Inner/A"}));

    outerGroup.SetEnabled(false);
    innerGroup.SetEnabled(false);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Outer/B", "Level", "Outer/Inner/A"}));
}

// Each frame's sort starts from the order of the frame before: depths that swap, a tile that
// comes and one that goes must still give the order a fresh sort gives.
TEST_F(SortingTest, aFrameSortedFromTheLastOneFollowsWhatChangedSince) {
    auto makeTile = [&](const char* name, float z) -> GameObject& {
        auto& tile = GameObject::Create(name);
        tile.GetTransform().SetLocalPosition({0, 0, z});
        tile.AddComponent<SortingGroup>().sortingLayerName = "Level";
        Add("Icon", "Level", 1, 0, &tile);
        Add("Face", "Level", 0, 0, &tile);
        return tile;
    };
    GameObject& a = makeTile("A", -1);
    GameObject& b = makeTile("B", -2);
    Add("Effect", "LevelEffects", 0);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"A/Face", "A/Icon", "B/Face", "B/Icon", "Effect"}));
    a.GetTransform().SetLocalPosition({0, 0, -3});
    b.GetTransform().SetLocalPosition({0, 0, 0});
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"B/Face", "B/Icon", "A/Face", "A/Icon", "Effect"}));
    makeTile("C", -2);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"B/Face", "B/Icon", "C/Face", "C/Icon", "A/Face", "A/Icon", "Effect"}));
    b.SetActive(false);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"C/Face", "C/Icon", "A/Face", "A/Icon", "Effect"}));
}

// A list of items with ties in every key, some in groups, sorted from hints of every kind:
// the result is always the plain sort's.
TEST_F(SortingTest, aSortFromAnyHintGivesThePlainSortsOrder) {
    std::mt19937 random(7);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    DrawList list;
    for (int i = 0; i < 300; ++i) {
        DrawItem item;
        item.objectPath = "Item" + std::to_string(i);
        item.sortingLayer = kGameLayers[static_cast<std::size_t>(pick(3))];
        item.sortingOrder = pick(3);
        item.depth = static_cast<float>(pick(4));
        if (pick(2) == 0) {
            const int group = pick(20);
            item.sortingGroups.push_back({static_cast<std::uintptr_t>(1000 + group), "Level", group % 3, static_cast<float>(group % 5)});
        }
        list.items.push_back(std::move(item));
    }
    const auto pathsOf = [](const DrawList& sorted) {
        std::vector<std::string> paths;
        for (const DrawItem& item : sorted.items) paths.push_back(item.objectPath);
        return paths;
    };
    DrawList plain = list;
    DrawOrderHint sortedOrder;
    plain.Sort(&sortedOrder);
    const std::vector<std::string> expected = pathsOf(plain);
    ASSERT_EQ(sortedOrder.order.size(), list.items.size());

    std::vector<std::size_t> oneMoved = sortedOrder.order;
    std::rotate(oneMoved.begin() + 10, oneMoved.begin() + 11, oneMoved.begin() + 250);
    std::vector<std::size_t> reversed(sortedOrder.order.rbegin(), sortedOrder.order.rend());
    std::vector<std::size_t> collected(list.items.size());
    for (std::size_t i = 0; i < collected.size(); ++i) collected[i] = i;
    const struct {
        const char* name;
        std::vector<std::size_t> hint;
    } cases[] = {
        {"the sorted order", sortedOrder.order},
        {"one item moved far", oneMoved},
        {"the order found", collected},
        {"the reverse order", reversed},
        {"another frame's size", {0, 1, 2}},
    };
    for (const auto& c : cases) {
        DrawList copy = list;
        DrawOrderHint hint;
        hint.order = c.hint;
        copy.Sort(&hint);
        EXPECT_EQ(pathsOf(copy), expected) << c.name;
        EXPECT_EQ(hint.order, sortedOrder.order) << c.name << ": the hint is left at this sort's order";
    }
    // Hints of a frame with ten items fewer and one with ten more, found by their items.
    for (const int more : {-10, 10}) {
        DrawList other = list;
        if (more < 0) other.items.resize(other.items.size() - 10);
        for (int i = 0; i < more; ++i) other.items.push_back(list.items[static_cast<std::size_t>(i * 7)]);
        DrawOrderHint hint;
        other.Sort(&hint);
        DrawList copy = list;
        copy.Sort(&hint);
        EXPECT_EQ(pathsOf(copy), expected) << "a hint with " << more << " items";
    }
}

}  // namespace
}  // namespace Engine
