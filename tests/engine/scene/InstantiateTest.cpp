// Cloning templates and live objects, and templates by resource path.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/ObjectTemplates.h"
#include "Engine/Scene/PreparedCopy.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/Resources.h"

namespace Engine {
namespace {

// Checks cloning by comparing a copy with its source and by counting wakes. The fixture registers
// two templates under resource paths, and the tests clone them, or objects made on the spot,
// either in one call or by preparing a copy and placing it later. TileView raises the global
// awakeCount when it wakes, which shows whether a template or prepared copy has stayed asleep.
// Journaled writes to a shared journal where the order of callbacks matters. Both globals outlive
// a test, so the fixture resets the counter on the way in and clears the journal on the way out.
int awakeCount = 0;

class TileView : public Component {
public:
    int icon = 0;
    // The template builder points this at the root's own child, so a clone must end up with its
    // own Shadow here, not the source's.
    Ref<GameObject> shadow;  // a part of the same hierarchy
    Ref<GameObject> board;   // something outside it

protected:
    void Awake() override { ++awakeCount; }
};

// Holds an Event, so it cannot be copied: clones get a fresh one.
class Notifier : public Component {
public:
    Event<> changed;
    // The default tells a fresh component from a copied one: the test sets 99 on the original and
    // expects 7 on the clone.
    int value = 7;
};

// Writes what happens to it, by the name its object has then, into one journal.
std::vector<std::string> journal;
class Journaled : public Component {
protected:
    // The name is read at the moment of the call, so an object renamed before it wakes appears
    // under its new name.
    void Awake() override { journal.push_back("Awake " + GetGameObject().Name()); }
    void OnEnable() override { journal.push_back("OnEnable " + GetGameObject().Name()); }
    void Update() override { journal.push_back("Update " + GetGameObject().Name()); }
};

class InstantiateTest : public ::testing::Test {
protected:
    InstantiateTest() {
        awakeCount = 0;
        ObjectTemplates::Register("Tiles/StandardTile", [](GameObject& root) {
            // The child has to exist before the view can refer to it below.
            auto& shadow = GameObject::Create("Shadow", &root);
            auto& view = root.AddComponent<TileView>();
            view.icon = 12;
            view.shadow = Ref<GameObject>(shadow);
        });
        ObjectTemplates::Register("Tiles/HiddenTile", [](GameObject& root) {
            // Switches off the root's own flag, which clones take over, so a clone of this
            // template needs SetActive(true) before its view wakes.
            root.SetActive(false);
            root.AddComponent<TileView>();
        });
    }
    // This body runs before the app member is destroyed, so the templates are dropped while the
    // application still exists.
    ~InstantiateTest() override {
        ObjectTemplates::UnregisterAll();
        journal.clear();
    }
    Headless::TestApp app;
};

TEST_F(InstantiateTest, templatesAreBuiltAsleepAndTheirClonesWake) {
    GameObject* source = ObjectTemplates::Find("Tiles/StandardTile");
    ASSERT_NE(source, nullptr);
    // The object is named after the last part of the path, without "Tiles/".
    EXPECT_EQ(source->Name(), "StandardTile");
    EXPECT_FALSE(source->ActiveInHierarchy());
    EXPECT_EQ(awakeCount, 0);

    auto& board = GameObject::Create("Board");
    auto& tile = ObjectTemplates::Instantiate("Tiles/StandardTile", &board);
    // One wake for the clone; the template's own TileView has still not added to the count.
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

    // With false the local position (3, 4, 0) is kept and the parent's (10, 10, 0) is added to it,
    // giving (13, 14, 0). With true the world position stays (3, 4, 0), so the local one has to
    // become (-7, -6, 0).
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

TEST_F(InstantiateTest, aPreparedCopySleepsOutOfEverySceneUntilPlacedAndIsThenWhatACopyMadeThereIs) {
    auto& board = GameObject::Create("Board");
    const GameObject& source = *ObjectTemplates::Find("Tiles/StandardTile");
    PreparedCopy prepared = PrepareCopy(source, *board.GetScene());
    ASSERT_TRUE(prepared);
    EXPECT_EQ(prepared.Original(), &source);
    // Frames pass before the copy is placed, to show that the frame loop does not wake it either.
    app.RunFrames(2);
    EXPECT_EQ(awakeCount, 0);
    EXPECT_EQ(board.ChildCount(), 0u);
    EXPECT_EQ(SceneManager::ActiveScene().FindComponents<TileView>().size(), 0u);

    GameObject& placed = PlaceCopy(std::move(prepared), &board);
    // Placing uses the handle up: it tests false afterwards, and an empty handle is refused with
    // invalid_argument, as the last line of this test shows.
    EXPECT_FALSE(prepared);
    GameObject& fresh = ObjectTemplates::Instantiate("Tiles/StandardTile", &board);
    // One wake for the placed copy and one for the fresh clone.
    EXPECT_EQ(awakeCount, 2);
    for (GameObject* copy : {&placed, &fresh}) {
        EXPECT_TRUE(copy->ActiveInHierarchy());
        EXPECT_EQ(copy->Path(), "Board/StandardTile");
        EXPECT_EQ(copy->GetComponent<TileView>()->icon, 12);
        EXPECT_EQ(copy->GetComponent<TileView>()->shadow.Get(), copy->FindChild("Shadow"));
    }
    EXPECT_EQ(placed.SiblingIndex(), 0u);
    EXPECT_THROW(PlaceCopy(PreparedCopy{}, &board), std::invalid_argument);
}

// Its components join the frame's update order when it is placed, after everything made
// before that, as a copy made then would; its wake follows the same order as a fresh copy's.
TEST_F(InstantiateTest, aPreparedCopyUpdatesInTheOrderOfACopyMadeWhenItWasPlaced) {
    auto& original = GameObject::Create("Early");
    // Switched off before the components are added, so the original writes nothing to the journal.
    // The copy is inactive too, which leaves time to rename it between placing and waking.
    original.SetActive(false);
    original.AddComponent<Journaled>();
    GameObject::Create("Part", &original).AddComponent<Journaled>();
    auto& board = GameObject::Create("Board");
    PreparedCopy prepared = PrepareCopy(original, SceneManager::ActiveScene());
    GameObject::Create("Made between", &board).AddComponent<Journaled>();
    GameObject& placed = PlaceCopy(std::move(prepared), &board);
    placed.SetName("Placed");
    placed.SetActive(true);
    app.RunFrames(1);
    // Waking goes object by object, parent first, with OnEnable right after each Awake. The
    // updates follow in joining order: "Made between" was added after the copy was prepared but
    // before it was placed, so it comes first.
    EXPECT_EQ(journal, (std::vector<std::string>{"Awake Made between", "OnEnable Made between", "Awake Placed",
                                                 "OnEnable Placed", "Awake Part", "OnEnable Part",
                                                 "Update Made between", "Update Placed", "Update Part"}));
}

TEST_F(InstantiateTest, aPreparedCopyNoLongerNamesAnOriginalThatIsGone) {
    auto& original = GameObject::Create("Original");
    PreparedCopy prepared = PrepareCopy(original, SceneManager::ActiveScene());
    // The copy does not depend on its source once prepared: it can still be placed and keeps the
    // name.
    DestroyImmediate(&original);
    EXPECT_EQ(prepared.Original(), nullptr);
    EXPECT_EQ(PlaceCopy(std::move(prepared), nullptr).Name(), "Original");
}

TEST_F(InstantiateTest, aMissingTemplateThrowsResourceNotFound) {
    // Caught by hand instead of with EXPECT_THROW because the message, which must contain the full
    // path, is checked too.
    try {
        ObjectTemplates::Instantiate("Tiles/NoSuchTile");
        FAIL() << "expected an exception";
    } catch (const ResourceNotFound& e) {
        EXPECT_STREQ(e.what(), "Resource not found: Tiles/NoSuchTile");
    }
}

}  // namespace
}  // namespace Engine
