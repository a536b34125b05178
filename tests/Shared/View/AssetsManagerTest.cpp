// Templates by path below an asset manager, resource templates through AssetsManager, and the
// view base's cloned animations that build on them.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/ObjectTemplates.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/View/AssetsManager.h"
#include "Shared/View/AssetsManagerBase.h"

namespace Tavorin::Tessaro::Shared::View {
namespace {

using Engine::GameObject;
using Engine::LogLevel;

// Adds nothing to the base; its own name is what the base puts in front of its log lines.
class ProbeAssetsManager final : public AssetsManagerBase<ProbeAssetsManager> {};

class AssetsManagerTest : public ::testing::Test {
protected:
    // The templates are built before the manager is added, because the manager switches its
    // children off when it wakes and can only do so for those already there.
    AssetsManagerTest() {
        GameObject& tiles = GameObject::Create("Tiles", &managerObject);
        GameObject& tile = GameObject::Create("StandardTile", &tiles);
        // Away from zero on purpose, so that a clone keeping the template's position would be
        // noticed.
        tile.GetTransform().SetLocalPosition({3, 4, 0});
        tile.AddComponent<Engine::SpriteRenderer>().sprite = "Tiles/Face";
        manager = &managerObject.AddComponent<ProbeAssetsManager>();
    }
    // Registered templates are shared by the whole process and would otherwise still be there for
    // the next test.
    ~AssetsManagerTest() override { Engine::ObjectTemplates::UnregisterAll(); }

    Engine::Headless::TestApp app;
    Model::CapturedLog log;
    // The app is declared above this because objects are created in its scene. The scene owns the
    // object; the fixture only refers to it.
    GameObject& managerObject = GameObject::Create("Assets");
    ProbeAssetsManager* manager = nullptr;
};

TEST_F(AssetsManagerTest, theTemplatesAreDeactivatedWhenTheManagerWakes) {
    // Switching off Tiles is enough to hide StandardTile as well, since an object is active in the
    // hierarchy only while its parents are.
    EXPECT_FALSE(managerObject.FindChild("Tiles")->ActiveSelf());
}

TEST_F(AssetsManagerTest, aMissingSecondPartIsLoggedOnceAndTheMissIsCached) {
    EXPECT_EQ(manager->GetGameObject("Tiles/IceTile"), nullptr);
    // The second lookup returns the same null but must not log again, which shows that the miss
    // itself was cached.
    EXPECT_EQ(manager->GetGameObject("Tiles/IceTile"), nullptr);
    EXPECT_EQ(log.CountContaining("ProbeAssetsManager: IceTile not found from Tiles/IceTile"), 1);
}

TEST_F(AssetsManagerTest, aCloneIsActiveAtLocalZeroBelowItsParentWhileTheTemplateStaysInactive) {
    GameObject& parent = GameObject::Create("Board");
    GameObject* clone = manager->InstantiateGameObject("Tiles/StandardTile", &parent);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Parent(), &parent);
    EXPECT_TRUE(clone->ActiveInHierarchy());
    // The template sits at (3, 4, 0), so this zero was set on the clone and not copied.
    EXPECT_EQ(clone->GetTransform().LocalPosition(), (Engine::Vector3{0, 0, 0}));
    EXPECT_FALSE(manager->GetGameObject("Tiles/StandardTile")->ActiveInHierarchy());

    EXPECT_EQ(manager->InstantiateGameObject("Tiles/Missing", &parent), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Not found on InstantiateGameObject: Tiles/Missing"));
}

TEST_F(AssetsManagerTest, spritesAndObjectsAreCachedApart) {
    // A missing sprite gives an empty name, where a missing object gives null.
    EXPECT_EQ(manager->GetSprite("Tiles/Missing"), "");
    EXPECT_EQ(manager->GetGameObject("Tiles/Missing"), nullptr);
    // One lookup each: the sprite cache does not serve the object cache.
    EXPECT_EQ(log.CountContaining("Missing not found from Tiles/Missing"), 2);
    // The sprite's name comes from the SpriteRenderer on the template found at that path.
    EXPECT_EQ(manager->GetSprite("Tiles/StandardTile"), "Tiles/Face");
}

TEST_F(AssetsManagerTest, instantiatePrefabOfAMissingResourceThrowsOnEveryCall) {
    auto& assets = GameObject::Create("AssetsManager").AddComponent<AssetsManager>();
    // The second call shows that a failed load is not remembered as a null that would then be
    // returned quietly.
    for (int call = 0; call < 2; ++call) {
        try {
            assets.InstantiatePrefab("Game/Prefabs/Nothing");
            FAIL() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Prefab not found: Game/Prefabs/Nothing");
        }
    }
}

TEST_F(AssetsManagerTest, aSecondAssetsManagerGivesWayToTheFirst) {
    auto& first = GameObject::Create("AssetsManager").AddComponent<AssetsManager>();
    // The later one is only disabled, not destroyed, so the reference can still be checked. The
    // shared instance stays with whichever came first.
    auto& second = GameObject::Create("Other").AddComponent<AssetsManager>();
    EXPECT_EQ(AssetsManager::instance(), &first);
    EXPECT_FALSE(second.Enabled());
    EXPECT_TRUE(log.Has(LogLevel::Info, "AssetsManager already exists - using the one in Test/AssetsManager"));
}

// BaseView with nothing added, so the tests exercise the base's own animation methods.
class ProbeView final : public BaseView {};

class PlayAnimationTest : public AssetsManagerTest {
protected:
    // PlayAnimation finds its templates through the AssetsManager, so one must be in the scene.
    // The registered function builds the template object that clones are made from.
    PlayAnimationTest() {
        Engine::ObjectTemplates::Register("Game/Prefabs/Animations/Sparkle", [](GameObject& root) {
            root.AddComponent<Engine::SpriteRenderer>().sprite = "Particles/Spark";
        });
        GameObject::Create("AssetsManager").AddComponent<AssetsManager>();
    }
    // Looks at root objects and their direct children only; anything deeper is not counted.
    int CountObjectsNamed(const std::string& name) {
        int n = 0;
        for (auto* root : app.TestScene().RootGameObjects()) {
            // The comparison adds 1 for a match and 0 otherwise.
            n += root->Name() == name;
            for (auto* child : root->Children()) n += child->Name() == name;
        }
        return n;
    }
    ProbeView& view = GameObject::Create("View").AddComponent<ProbeView>();
};

TEST_F(PlayAnimationTest, aNamedAnimationIsClonedUnderTheViewOnTheLayerAndGoesAfterItsDuration) {
    // The short name stands for the resource Game/Prefabs/Animations/Sparkle, and the clone takes
    // that name plus Animation.
    GameObject* played = view.PlayAnimation("Sparkle", 0.5f, "LevelEffects");
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->Name(), "SparkleAnimation");
    EXPECT_EQ(played->Parent(), &view.GetGameObject());
    EXPECT_EQ(played->GetComponent<Engine::SpriteRenderer>()->sortingLayerName, "LevelEffects");
    // A Ref turns false once its object is destroyed, whereas the raw pointer would dangle.
    Engine::Ref<GameObject> ref(played);
    // Just past the 0.5 seconds; the extra frame lets the pending destruction take effect.
    app.AdvanceGameSeconds(0.6f);
    app.RunFrames(1);
    EXPECT_FALSE(ref);
}

TEST_F(PlayAnimationTest, aDurationOfZeroKeepsTheAnimation) {
    Engine::Ref<GameObject> ref(view.PlayAnimation("Sparkle", 0, "LevelEffects"));
    // Zero means no end, not an immediate one: the clone must still be there after three seconds
    // and goes only when stopped by name.
    app.AdvanceGameSeconds(3);
    EXPECT_TRUE(ref);
    view.StopAnimation("Sparkle");
    app.RunFrames(1);
    EXPECT_FALSE(ref);
}

TEST_F(PlayAnimationTest, aDestroyedViewPlaysNothingAndMakesNoClone) {
    Engine::Destroy(&view.GetGameObject());
    EXPECT_EQ(view.PlayAnimation("Sparkle", 1, "LevelEffects"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Cannot play animation Sparkle + on destroyed GameObject!"));
    // Both names are searched, because a clone made before the check could be left over either
    // under the template's name or already renamed.
    EXPECT_EQ(CountObjectsNamed("Sparkle"), 0);
    EXPECT_EQ(CountObjectsNamed("SparkleAnimation"), 0);
}

TEST_F(PlayAnimationTest, aMissingTemplateObjectGivesNullAndAMissingResourceThrows) {
    // The two cases differ: a null template object is tolerated, while a name without a resource
    // throws out of the view.
    EXPECT_EQ(view.PlayAnimation(nullptr, 1, "LevelEffects"), nullptr);
    EXPECT_THROW(view.PlayAnimation("Nothing", 1, "LevelEffects"), std::runtime_error);
}

TEST_F(PlayAnimationTest, deleteAllChildrenLeavesNoChildAtOnce) {
    GameObject::Create("A", &view.GetGameObject());
    GameObject::Create("B", &view.GetGameObject());
    view.DeleteAllChildren();
    // Checked without running a frame in between, so the children must leave the parent within the
    // call even if their destruction comes later.
    EXPECT_EQ(view.GetGameObject().ChildCount(), 0u);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::View
