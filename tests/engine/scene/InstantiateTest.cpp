// Cloning templates and live objects, and templates by resource path.
#include <gtest/gtest.h>

#include "Engine/Core/Event.h"
#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/ObjectTemplates.h"
#include "Engine/Services/Resources.h"

namespace Engine {
namespace {

int awakeCount = 0;

class TileView : public Component {
public:
    int icon = 0;
    Ref<GameObject> shadow;  // a part of the same hierarchy
    Ref<GameObject> board;   // something outside it

protected:
    void Awake() override { ++awakeCount; }
};

// Holds an Event, so it cannot be copied: clones get a fresh one.
class Notifier : public Component {
public:
    Event<> changed;
    int value = 7;
};

class InstantiateTest : public ::testing::Test {
protected:
    InstantiateTest() {
        awakeCount = 0;
        ObjectTemplates::Register("Tiles/StandardTile", [](GameObject& root) {
            auto& shadow = GameObject::Create("Shadow", &root);
            auto& view = root.AddComponent<TileView>();
            view.icon = 12;
            view.shadow = Ref<GameObject>(shadow);
        });
        ObjectTemplates::Register("Tiles/HiddenTile", [](GameObject& root) {
            root.SetActive(false);
            root.AddComponent<TileView>();
        });
    }
    ~InstantiateTest() override { ObjectTemplates::UnregisterAll(); }
    Headless::TestApp app;
};

TEST_F(InstantiateTest, templatesAreBuiltAsleepAndTheirClonesWake) {
    GameObject* source = ObjectTemplates::Find("Tiles/StandardTile");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Name(), "StandardTile");
    EXPECT_FALSE(source->ActiveInHierarchy());
    EXPECT_EQ(awakeCount, 0);

    auto& board = GameObject::Create("Board");
    auto& tile = ObjectTemplates::Instantiate("Tiles/StandardTile", &board);
    EXPECT_EQ(awakeCount, 1);
    EXPECT_TRUE(tile.ActiveInHierarchy());
    EXPECT_EQ(tile.Path(), "Board/StandardTile");
    EXPECT_EQ(tile.GetComponent<TileView>()->icon, 12);
}

TEST_F(InstantiateTest, refsInsideTheCopyPointAtTheCopyAndOthersStay) {
    auto& board = GameObject::Create("Board");
    auto& original = ObjectTemplates::Instantiate("Tiles/StandardTile", &board);
    original.GetComponent<TileView>()->board = Ref<GameObject>(board);

    auto& copy = Instantiate(original, &board);
    const auto* view = copy.GetComponent<TileView>();
    EXPECT_EQ(view->shadow.Get(), copy.FindChild("Shadow"));
    EXPECT_EQ(view->board.Get(), &board);
    EXPECT_NE(copy.GetComponent<TileView>(), original.GetComponent<TileView>());
}

TEST_F(InstantiateTest, aCopyOfAnInactiveTemplateStaysInactiveAndAsleep) {
    auto& tile = ObjectTemplates::Instantiate("Tiles/HiddenTile");
    EXPECT_FALSE(tile.ActiveSelf());
    EXPECT_EQ(awakeCount, 0);
    tile.SetActive(true);
    EXPECT_EQ(awakeCount, 1);
}

TEST_F(InstantiateTest, worldPositionIsKeptOnlyWhenAsked) {
    auto& original = GameObject::Create("Original");
    original.GetTransform().SetLocalPosition({3, 4, 0});
    auto& parent = GameObject::Create("Parent");
    parent.GetTransform().SetLocalPosition({10, 10, 0});

    EXPECT_EQ(Instantiate(original, &parent, false).GetTransform().Position(), (Vector3{13, 14, 0}));
    EXPECT_EQ(Instantiate(original, &parent, true).GetTransform().Position(), (Vector3{3, 4, 0}));
}

TEST_F(InstantiateTest, uncopyableComponentsAreMadeAfresh) {
    auto& original = GameObject::Create("Original");
    original.AddComponent<Notifier>().value = 99;
    auto& copy = Instantiate(original);
    ASSERT_NE(copy.GetComponent<Notifier>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Notifier>()->value, 7);
}

TEST_F(InstantiateTest, aMissingTemplateThrowsResourceNotFound) {
    try {
        ObjectTemplates::Instantiate("Tiles/NoSuchTile");
        FAIL() << "expected an exception";
    } catch (const ResourceNotFound& e) {
        EXPECT_STREQ(e.what(), "Resource not found: Tiles/NoSuchTile");
    }
}

}  // namespace
}  // namespace Engine
