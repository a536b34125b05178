// Generation-checked handles: null once the target is gone, never a stale pointer.
#include <gtest/gtest.h>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"

namespace Engine {
namespace {

// Handles are taken to objects and components, the targets are destroyed in different ways, and
// the handles are read again. Destroy leaves the target in place until the frame ends, while
// DestroyImmediate and the end of the application act at once. The two empty components differ
// only in type, for the cast test.
class Marker : public Component {};
class OtherMarker : public Component {};

class HandleTest : public ::testing::Test {
protected:
    Headless::TestApp app;
};

TEST_F(HandleTest, handlesToAnObjectItsChildrenAndComponentsReadNullAfterDestruction) {
    auto& root = GameObject::Create("Root");
    auto& child = GameObject::Create("Child", &root);
    Ref<GameObject> rootRef(root), childRef(child);
    Ref<Marker> componentRef(child.AddComponent<Marker>());
    Ref<Component> baseRef = componentRef;

    Destroy(&root);
    EXPECT_TRUE(rootRef && childRef && componentRef) << "destruction waits for the end of the frame";
    app.RunFrames(1);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(baseRef);
    EXPECT_TRUE(rootRef == nullptr);
}

TEST_F(HandleTest, aReusedSlotDoesNotReviveAnOldHandle) {
    Ref<GameObject> old(GameObject::Create("Old"));
    // Destroyed at once, so its slot is free before the eight objects below are created and one of
    // them can take it.
    DestroyImmediate(old.Get());
    for (int i = 0; i < 8; ++i) GameObject::Create("New" + std::to_string(i));
    EXPECT_EQ(old.Get(), nullptr);
}

TEST_F(HandleTest, asGivesTheDerivedTypeOrNull) {
    auto& object = GameObject::Create("Typed");
    Ref<Component> ref(&object.AddComponent<Marker>());
    EXPECT_NE(ref.As<Marker>().Get(), nullptr);
    EXPECT_EQ(ref.As<OtherMarker>().Get(), nullptr);
}

TEST(HandleLifetimeTest, handlesOfObjectsOfAnEndedApplicationAreNull) {
    // Declared outside the block so that it outlives the app.
    Ref<GameObject> ref;
    {
        Headless::TestApp app;
        ref = Ref<GameObject>(GameObject::Create("Doomed"));
        ASSERT_TRUE(ref);
    }
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace Engine
