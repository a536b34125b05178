// The order a frame is drawn in: sorting layer, then order, then depth (farther first),
// with sorting groups keeping their renderers together.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace Engine
