// Paths, lookups, re-parenting and transforms of the scene graph.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneManager.h"

namespace Engine {
namespace {

// The tests build small trees of objects, change them by parenting, activation, copying or
// destruction, and check what paths, lookups and transforms answer afterwards. Most share the
// fixture's chain Root/Panel/Text and hang components on it. Badge derives from Label, so a search
// for Label must find both, while a search for Badge must pass over a plain Label. Destroy takes
// effect at the end of a frame, so a frame is run before a lookup is expected to change.
class Label : public Component {
public:
    std::string text;
};
class Badge : public Label {};

class HierarchyTest : public ::testing::Test {
protected:
    // Only root can be set in the initializer list; the other two need their parent to exist
    // first. The app, declared ahead of root, is already running by then.
    HierarchyTest() : root(GameObject::Create("Root")) {
        panel = &GameObject::Create("Panel", &root);
        text = &GameObject::Create("Text", panel);
    }
    Headless::TestApp app;
    GameObject& root;
    GameObject* panel;
    GameObject* text;
};

TEST_F(HierarchyTest, findsChildrenByNameAndPathAndNamesItsOwnPath) {
    EXPECT_EQ(root.FindChild("Panel"), panel);
    EXPECT_EQ(root.Find("Panel/Text"), text);
    EXPECT_EQ(root.Find("Panel/Missing"), nullptr);
    EXPECT_EQ(root.FindChild("Text"), nullptr) << "FindChild looks at direct children only";
    EXPECT_EQ(text->Path(), "Root/Panel/Text");
    EXPECT_EQ(SceneManager::FindObject("Root/Panel/Text"), text);
}

// A path joins the names from the root down with one slash between each two, whatever the
// names' lengths, empty ones too.
TEST(HierarchyPath, joinsTheNamesFromTheRootDown) {
    struct Case {
        std::vector<std::string> names;  // root first
        std::string path;
    };
    const std::vector<Case> cases = {
        {{"Root"}, "Root"},
        {{"A", "Bb", "Ccc"}, "A/Bb/Ccc"},
        {{"", "Child"}, "/Child"},
        {{"Root", ""}, "Root/"},
        {{"Root", "", "Leaf"}, "Root//Leaf"},
        {{"Canvas", "MapContent", "Section_07", "LevelButton_131", "Lock", "Picture", "Shine", "Glow"},
         "Canvas/MapContent/Section_07/LevelButton_131/Lock/Picture/Shine/Glow"},
    };
    Headless::TestApp app;
    for (const Case& c : cases) {
        GameObject* at = nullptr;
        // Each object becomes the parent of the next. The first gets a null parent and is the
        // root, and after the loop the pointer is at the deepest object, whose path is checked.
        for (const std::string& name : c.names) at = &GameObject::Create(name, at);
        EXPECT_EQ(at->Path(), c.path);
    }
}

TEST_F(HierarchyTest, componentSearchIsDepthFirstAndCanIncludeInactiveObjects) {
    root.AddComponent<Label>().text = "root";
    text->AddComponent<Badge>().text = "text";
    // Text stays active itself but lies under an inactive parent, which is enough to leave it out
    // of the first search.
    panel->SetActive(false);

    EXPECT_EQ(root.GetComponentsInChildren<Label>(false).size(), 1u);
    const auto all = root.GetComponentsInChildren<Label>(true);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->text, "root");
    EXPECT_EQ(all[1]->text, "text");
    // The search upwards begins with the object itself, and finds the component although the
    // object is inactive through its parent.
    EXPECT_EQ(text->GetComponentInParent<Badge>(), text->GetComponent<Badge>());
}

TEST_F(HierarchyTest, findObjectsOfTypeSeesOnlyActiveEnabledComponentsOfLoadedScenes) {
    root.AddComponent<Label>();
    text->AddComponent<Label>().SetEnabled(false);
    auto& other = SceneManager::CreateScene("Other");
    GameObject::Create("Elsewhere", other).AddComponent<Label>();
    // The label on Root and the one in the other scene count; the disabled one on Text is the
    // third, seen only when inactive ones are asked for.
    EXPECT_EQ(SceneManager::FindObjectsOfType<Label>().size(), 2u);
    EXPECT_EQ(SceneManager::FindObjectsOfType<Label>(true).size(), 3u);
}

// FindObjectOfType stops at its first match: that must still be the first of FindObjectsOfType,
// also when earlier ones are disabled, on inactive objects or on a second component of one object.
TEST_F(HierarchyTest, findObjectOfTypeIsTheFirstOfFindObjectsOfType) {
    auto& disabled = text->AddComponent<Label>();
    disabled.SetEnabled(false);
    // A second component on the same object that also counts as a Label, so the search must go on
    // past the disabled first one.
    auto& second = text->AddComponent<Badge>();
    auto& hidden = GameObject::Create("Hidden", &root);
    auto& underHidden = GameObject::Create("UnderHidden", &hidden).AddComponent<Label>();
    hidden.SetActive(false);
    auto& other = SceneManager::CreateScene("Other");
    auto& elsewhere = GameObject::Create("Elsewhere", other).AddComponent<Label>();

    EXPECT_EQ(SceneManager::FindObjectOfType<Label>(), &second);
    // With inactive ones included, the disabled label comes first, as it was added to Text before
    // the badge.
    EXPECT_EQ(SceneManager::FindObjectOfType<Label>(true), &disabled);
    EXPECT_EQ(SceneManager::FindObjectOfType<Label>(), SceneManager::FindObjectsOfType<Label>().front());

    second.SetEnabled(false);
    EXPECT_EQ(SceneManager::FindObjectOfType<Label>(), &elsewhere) << "the next loaded scene's, past the inactive object";
    hidden.SetActive(true);
    // The object is active again and belongs to the first scene, so its label comes before the one
    // in the other scene.
    EXPECT_EQ(SceneManager::FindObjectOfType<Label>(), &underHidden);
    underHidden.SetEnabled(false);
    elsewhere.SetEnabled(false);
    EXPECT_EQ(SceneManager::FindObjectOfType<Label>(), nullptr);
    // The badge is disabled by now but still found, and the plain labels before and after it are
    // passed over.
    EXPECT_EQ(SceneManager::FindObjectOfType<Badge>(true), &second);
}

// A component that looks itself up while it wakes, as views do in Awake.
class SelfFinder : public Component {
public:
    SelfFinder* foundInAwake = nullptr;

protected:
    // This runs before AddComponent has returned, so the component must already be in the list and
    // an earlier remembered miss must be gone.
    void Awake() override { foundInAwake = GetGameObject().GetComponent<SelfFinder>(); }
};

// GetComponent remembers its answers per object: every change to the component list must
// show in the next answer, a miss included, and a copy must answer with its own components.
TEST_F(HierarchyTest, componentLookupsFollowAddedDestroyedAndCopiedComponents) {
    // Asked before anything is added, so that there is a miss to remember.
    EXPECT_EQ(text->GetComponent<Label>(), nullptr);
    auto& badge = text->AddComponent<Badge>();
    EXPECT_EQ(text->GetComponent<Label>(), &badge) << "a miss is not kept past an added component";
    auto& label = text->AddComponent<Label>();
    EXPECT_EQ(text->GetComponent<Label>(), &badge) << "the first in the list, as before";
    EXPECT_EQ(static_cast<const GameObject*>(text)->GetComponent<const Badge>(), &badge);
    // Another miss on purpose: the lookup in Awake, a line later, must not be answered with it.
    EXPECT_EQ(text->GetComponent<SelfFinder>(), nullptr);
    auto& finder = text->AddComponent<SelfFinder>();
    EXPECT_EQ(finder.foundInAwake, &finder);
    EXPECT_EQ(text->GetComponent<SelfFinder>(), &finder);

    // Copies Panel with its subtree, so the copy has a Text of its own carrying a badge, a label
    // and a finder.
    const GameObject& copy = Instantiate(*panel, &root);
    const GameObject* copiedText = copy.FindChild("Text");
    ASSERT_NE(copiedText, nullptr);
    Label* copiedBadge = copiedText->GetComponent<Label>();
    ASSERT_NE(copiedBadge, nullptr);
    EXPECT_NE(copiedBadge, &badge);
    EXPECT_NE(dynamic_cast<Badge*>(copiedBadge), nullptr);
    // The copied finder must point to itself and not to the finder it was copied from.
    EXPECT_EQ(copiedText->GetComponent<SelfFinder>()->foundInAwake, copiedText->GetComponent<SelfFinder>());

    Destroy(&badge);
    app.RunFrames(1);
    // With the badge gone, the label is the first match for its kind, and a remembered pointer to
    // the badge would now dangle.
    EXPECT_EQ(text->GetComponent<Label>(), &label);
    EXPECT_EQ(text->GetComponent<Badge>(), nullptr);
    Destroy(&label);
    app.RunFrames(1);
    EXPECT_EQ(text->GetComponent<Label>(), nullptr);
    EXPECT_NE(copiedText->GetComponent<Badge>(), nullptr) << "the copy keeps its own";
}

// More kinds asked of one object than the answers it keeps in itself: the later answers, a
// miss among them, are as right as the first, and all of them follow a component added later.
class Gauge : public Component {};
class Dial : public Component {};
class Knob : public Component {};
class Lamp : public Component {};
// Six kinds are asked for, three of them misses, and the second round repeats the questions once
// the answers can be remembered. Knob and Gauge are then added after both have been missed twice.
TEST_F(HierarchyTest, manyKindsAskedOfOneObjectAreAnsweredRightAndFollowChanges) {
    auto& label = text->AddComponent<Label>();
    auto& dial = text->AddComponent<Dial>();
    auto& lamp = text->AddComponent<Lamp>();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first asked" : "remembered");
        EXPECT_EQ(text->GetComponent<Gauge>(), nullptr);
        EXPECT_EQ(text->GetComponent<Label>(), &label);
        EXPECT_EQ(text->GetComponent<Badge>(), nullptr);
        EXPECT_EQ(text->GetComponent<Dial>(), &dial);
        EXPECT_EQ(text->GetComponent<Knob>(), nullptr);
        EXPECT_EQ(text->GetComponent<Lamp>(), &lamp);
    }
    auto& knob = text->AddComponent<Knob>();
    auto& gauge = text->AddComponent<Gauge>();
    EXPECT_EQ(text->GetComponent<Lamp>(), &lamp);
    EXPECT_EQ(text->GetComponent<Knob>(), &knob) << "a miss past the first few is not kept past an added component";
    EXPECT_EQ(text->GetComponent<Gauge>(), &gauge);
    // Still a miss, although the object has a Label: a base does not answer for the type derived
    // from it.
    EXPECT_EQ(text->GetComponent<Badge>(), nullptr);
}

TEST_F(HierarchyTest, reparentingKeepsOrDropsTheWorldPosition) {
    root.GetTransform().SetLocalPosition({10, 0, 0});
    root.GetTransform().SetLocalScale({2, 2, 1});
    auto& loose = GameObject::Create("Loose");
    loose.GetTransform().SetLocalPosition({4, 6, 0});

    loose.SetParent(&root, true);
    EXPECT_FLOAT_EQ(loose.GetTransform().Position().x, 4);
    // The world position stays at (4, 6), so the local one is worked back through the parent: (4 -
    // 10) / 2 = -3 and 6 / 2 = 3.
    EXPECT_FLOAT_EQ(loose.GetTransform().LocalPosition().x, -3);
    EXPECT_FLOAT_EQ(loose.GetTransform().LocalPosition().y, 3);

    // Detaching with the world position kept makes the local x 4 again. Parenting without keeping
    // it leaves that 4 as it is, now read in Root's space: 10 + 2 * 4 = 18.
    loose.SetParent(nullptr, true);
    loose.SetParent(&root, false);
    EXPECT_FLOAT_EQ(loose.GetTransform().Position().x, 10 + 2 * 4);
}

TEST_F(HierarchyTest, rotationAndScaleComposeDownTheChain) {
    panel->GetTransform().SetLocalRotation(90);
    panel->GetTransform().SetLocalScale({2, 2, 1});
    text->GetTransform().SetLocalPosition({1, 0, 0});
    // The point (1, 0) is scaled to (2, 0) and then turned by 90 degrees to (0, 2).
    const Vector3 p = text->GetTransform().Position();
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    // Setting a world position needs the inverse of that chain: (3, 5) turns back to (5, -3) and
    // halves to a local (2.5, -1.5). Rounding in the rotation is why the checks allow a small
    // difference.
    text->GetTransform().SetPosition({3, 5, 0});
    EXPECT_NEAR(text->GetTransform().Position().x, 3, 1e-5);
    EXPECT_NEAR(text->GetTransform().Position().y, 5, 1e-5);
}

TEST_F(HierarchyTest, anObjectCannotBecomeItsOwnDescendant) {
    EXPECT_THROW(root.SetParent(text), std::invalid_argument);
    // The refused call has left the tree as it was.
    EXPECT_EQ(text->Path(), "Root/Panel/Text");
}

TEST_F(HierarchyTest, detachingChildrenEmptiesTheParentAtOnce) {
    GameObject::Create("Second", panel);
    panel->DetachChildren();
    // No frame is run first. The children become roots but stay in their scene.
    EXPECT_EQ(panel->ChildCount(), 0u);
    EXPECT_EQ(text->Parent(), nullptr);
    EXPECT_EQ(text->GetScene(), &app.TestScene());
}

TEST_F(HierarchyTest, siblingOrderCanBeChanged) {
    auto& second = GameObject::Create("Second", panel);
    second.SetAsFirstSibling();
    EXPECT_EQ(&panel->Child(0), &second);
    // Text was first and moves from index 0 to 1 as Second is put before it.
    EXPECT_EQ(text->SiblingIndex(), 1u);
}

TEST_F(HierarchyTest, componentsAreAddedAndFoundByRegisteredName) {
    ComponentRegistry::Register<Label>();
    auto& added = text->AddComponent("Label");
    EXPECT_NE(dynamic_cast<Label*>(&added), nullptr);
    EXPECT_EQ(text->GetComponent("Label"), &added);
    // The full type name finds the component as well as the short one it was added by.
    EXPECT_EQ(text->GetComponent(added.FullTypeName()), &added);
    EXPECT_EQ(added.TypeName(), "Label");
    // Caught by hand so that the message, which names the unknown type, can be checked too.
    try {
        text->AddComponent("NoSuchView");
        FAIL() << "expected an exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Unknown component type: NoSuchView");
    }
}

TEST_F(HierarchyTest, namedMethodsAreCalledBySendMessage) {
    auto& label = text->AddComponent<Label>();
    int calls = 0;
    label.RegisterMethod("Blink", [&] { ++calls; });
    EXPECT_TRUE(text->SendMessage("Blink"));
    // The result tells whether a method of that name was found; an unknown name is no error here
    // and calls nothing.
    EXPECT_FALSE(text->SendMessage("Unknown"));
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Engine
