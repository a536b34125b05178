// The tile kinds' views on a running board: what each kind's template carries, which face
// and icon a view draws, how it answers taps, and how the kinds with counts and overlays follow
// their tiles.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "Engine/Animation/Animator.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/Tiles/IconTileController.h"
#include "Game/Model/AddOns/MoveAddOn.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Tiles/FloorTile.h"
#include "Game/Model/Tiles/IceTile.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/Model/Tiles/TileFactory.h"
#include "Game/Model/Tiles/ViralSpawnTile.h"
#include "Game/View/AddOns/AddOnView.h"
#include "Game/View/GameAssetsManager.h"
#include "Game/View/LevelSceneFixture.h"
#include "Game/View/MainAssetIcons.h"
#include "Game/View/Tiles/BombTileView.h"
#include "Game/View/Tiles/BoosterTileView.h"
#include "Game/View/Tiles/GhostTileView.h"
#include "Game/View/Tiles/IceTileView.h"
#include "Game/View/Tiles/KeyTileView.h"
#include "Game/View/Tiles/LockTileView.h"
#include "Game/View/Tiles/MovesChangerTileView.h"
#include "Game/View/Tiles/Multi3TileView.h"
#include "Game/View/Tiles/MultiBlockingTileView.h"
#include "Game/View/Tiles/PreviewTileView.h"
#include "Game/View/Tiles/SingleTileView.h"
#include "Game/View/Tiles/StandardTileView.h"
#include "Game/View/Tiles/StarFloorTileView.h"
#include "Game/View/Tiles/ViralSpawnTileView.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Game::View {
namespace {

using Model::Levels::Testing::FloorRow;
using Testing::LevelSceneFixture;
using namespace Tiles;

// The tile of kind T the level file put at (layer, x) of the first row.
template <typename T>
T* KindAt(int layer, int x) {
    // The level comes from the live LevelView instance, so Start must have built one before this
    // is called. The row is fixed to 0, and x counts two for each entry of a row string: in "s1 i2
    // s3" the i2 is at x 2.
    return Model::Levels::Testing::TileAt<T>(*LevelView::instance()->level(), layer, x, 0);
}

// --- templates ------------------------------------------------------------------------------

struct TemplateCase {
    // Used twice: appended to "Tiles/" to find the template, and as the name of the generated
    // test, so two cases must not share it.
    std::string className;
    // Type-erased check, so that cases for unrelated view classes fit in one vector; filled by Is
    // below.
    std::function<bool(const TileView&)> isKind;
    std::vector<std::string> children;  // paths below the template
};
void PrintTo(const TemplateCase& c, std::ostream* os) { *os << c.className; }

// Builds the predicate for one view class. The dynamic_cast also accepts classes derived from T,
// so a template carrying a subclass of the listed view still passes.
template <typename T>
std::function<bool(const TileView&)> Is() {
    return [](const TileView& view) { return dynamic_cast<const T*>(&view) != nullptr; };
}

// Joins hand-written cases with cases generated for the bombs and boosters. It runs while gtest
// registers the tests, before any fixture exists, so it may use the factory's static name list but
// not the assets manager.
std::vector<TemplateCase> TemplateCases() {
    std::vector<std::string> lockChildren = {"tileSet_0", "icons01_0", "Icon", "Blocked", "Solved"};
    // One child for each count the view can show: eight for the lock and six for the blocking
    // tile, named Remaining1 upward with no gap. With the five fixed names the lock checks
    // thirteen paths.
    for (int i = 1; i <= 8; ++i) lockChildren.push_back("Remaining" + std::to_string(i));
    std::vector<std::string> blockingChildren = {"Blocked", "Solved"};
    for (int i = 1; i <= 6; ++i) blockingChildren.push_back("Remaining" + std::to_string(i));
    std::vector<TemplateCase> cases = {
        {"StandardTile", Is<StandardTileView>(), {"tileSet_0", "icons01_0"}},
        {"KeyTile", Is<KeyTileView>(), {"tileSet_0", "icons01_0", "Icon", "IconBack", "KeyIcon"}},
        {"MovesChangerTile", Is<MovesChangerTileView>(), {"tileSet_0", "icons01_0", "MovesModifier", "Plus", "Minus"}},
        {"IceTile", Is<IceTileView>(), {"tileSet_0", "icons01_0", "icons01_50"}},
        {"MultiTile", Is<MultiTileView>(), {"tileSet_0", "icons01_0", "icons01_50"}},
        {"Multi3Tile", Is<Multi3TileView>(), {"tileSet_0", "icons01_0", "icons01_50"}},
        {"LockTile", Is<LockTileView>(), lockChildren},
        {"MultiBlockingTile", Is<MultiBlockingTileView>(), blockingChildren},
        {"SingleTile", Is<SingleTileView>(), {"tileSet_0", "icons01_0", "Counter", "Sparcle"}},
        {"FloorTile", Is<StarFloorTileView>(), {"Background", "Item", "Item/FloorTileIdle", "Item/FloorTileAppear", "Bubble"}},
        {"Floor2Tile", Is<StarFloorTileView>(), {"Background", "Item", "Item/FloorTileIdle", "Item/FloorTileAppear", "Bubble"}},
        {"GhostTile", Is<GhostTileView>(), {"tileSet_0", "Item"}},
        {"PreviewTile", Is<PreviewTileView>(), {"tileSet_0"}},
        {"ViralSpawnTile", Is<ViralSpawnTileView>(), {"tileSet_0", "EyelidLeft", "EyelidRight"}},
    };
    // Bombs and boosters share a view and a set of children, so the suffix of the class name is
    // enough: HorizontalBombTile gets a BombTileView case. A class with neither suffix adds
    // nothing here and needs an entry in the list above.
    for (const auto& className : Model::Tiles::TileFactory::classNames()) {
        const bool bomb = className.ends_with("BombTile"), booster = className.ends_with("BoosterTile");
        if (bomb) cases.push_back({className, Is<BombTileView>(), {"tileSet_0", "icons01_0"}});
        if (booster) cases.push_back({className, Is<BoosterTileView>(), {"tileSet_0", "icons01_0"}});
    }
    return cases;
}

class TileTemplateTest : public LevelSceneFixture, public ::testing::WithParamInterface<TemplateCase> {};

// Inspects the template itself; no level is started. The lookups that later lines dereference are
// asserted, while the children use EXPECT, so one run lists every missing path and not just the
// first.
TEST_P(TileTemplateTest, carriesTheViewOfItsKindAndEveryChildTheViewFindsByName) {
    const auto& c = GetParam();
    auto* assets = GameAssetsManager::instance();
    ASSERT_NE(assets, nullptr);
    Engine::GameObject* tile = assets->GetGameObject("Tiles/" + c.className);
    ASSERT_NE(tile, nullptr);
    auto* tileView = tile->GetComponent<TileView>();
    ASSERT_NE(tileView, nullptr);
    EXPECT_TRUE(c.isKind(*tileView)) << tileView->TypeName();
    for (const auto& child : c.children) EXPECT_NE(tile->Find(child), nullptr) << child;
}

INSTANTIATE_TEST_SUITE_P(EveryTileClass, TileTemplateTest, ::testing::ValuesIn(TemplateCases()),
                         TestSupport::NameFrom<&TemplateCase::className>{});

// Fails when a class is added to the factory without a case above. Names ending in BombTile or
// BoosterTile are covered by construction, so only the hand-written entries can fall behind. The
// check runs one way: a case for a name the factory does not list is not reported.
TEST_F(LevelSceneFixture, everyTileClassOfTheFactoryHasATemplateCase) {
    std::set<std::string> covered;
    for (const auto& c : TemplateCases()) covered.insert(c.className);
    for (const auto& className : Model::Tiles::TileFactory::classNames()) EXPECT_TRUE(covered.contains(className)) << className;
}

// A tile template whose part has another name: the level that shows a tile of that kind fails,
// and the failure names the tile's view, its object and the part.
struct RenamedPartCase {
    // The layers must place at least one tile of className, because the failure is raised only
    // when a view of that kind looks for its part. The viewType is plain text that has to match
    // the type name in the message.
    std::string name;
    std::string className;
    std::string viewType;
    std::string part;
    std::vector<std::vector<std::string>> layers;
};
void PrintTo(const RenamedPartCase& c, std::ostream* os) { *os << c.name; }

class RenamedTilePartTest : public LevelSceneFixture, public ::testing::WithParamInterface<RenamedPartCase> {};

TEST_P(RenamedTilePartTest, failsTheLevelThatShowsTheTileNamingTheViewItsObjectAndThePart) {
    const auto& c = GetParam();
    Engine::GameObject* tileTemplate = GameAssetsManager::instance()->GetGameObject("Tiles/" + c.className);
    ASSERT_NE(tileTemplate, nullptr);
    Engine::GameObject* part = tileTemplate->Find(c.part);
    ASSERT_NE(part, nullptr) << c.part;
    // The template is renamed before Start, so that the tiles the level creates from it already
    // lack the part when their views look for it.
    part->SetName(c.part + "Renamed");

    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
        // The reporter holds back every gtest failure raised while the level starts and stores it
        // in the array, so the expected ones do not fail this test. Its scope ends before the
        // checks below, which must report normally.
        Start(c.layers);
    }
    // The message is searched in two pieces because the object's name stands between them. For the
    // ice case they are: IceTileView on ", and then: ": missing part " followed by the part's
    // name. Both must occur in the same failure, while other failures may come along with it.
    const std::string view = c.viewType + " on \"", missing = "\": missing part \"" + c.part + "\"";
    bool named = false;
    for (int i = 0; i < failures.size(); ++i) {
        const std::string message = failures.GetTestPartResult(i).message();
        named = named || (message.find(view) != std::string::npos && message.find(missing) != std::string::npos);
    }
    EXPECT_TRUE(named) << "no failure says: " << view << "..." << missing << " (" << failures.size() << " failures)";
}

// The part names come from the views' own constants, so changing a constant together with its
// template needs no change here. Each layout shows the kind under test: C2 for the changer, i2 for
// ice, z1 for the single tile, w1 for the viral spawner, F and g for floor tiles.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RenamedTilePartTest,
    ::testing::Values(RenamedPartCase{"movesChangerPlus",
                                      "MovesChangerTile",
                                      "MovesChangerTileView",
                                      MovesChangerTileView::Parts::PLUS,
                                      {{FloorRow(10)}, {"C2 _ s5 _ s5 _ s6 _ s6"}}},
                      RenamedPartCase{"iceOverlay",
                                      "IceTile",
                                      "IceTileView",
                                      IceTileView::Parts::BLOCKED_ICON,
                                      {{FloorRow(10)}, {"s1 i2 s3 _ s1 _ s3 _ i2"}, {"_ s6 _ _ _ _ _ _ _ s6"}}},
                      RenamedPartCase{"singleCounter",
                                      "SingleTile",
                                      "SingleTileView",
                                      SingleTileView::Parts::COUNTER,
                                      {{FloorRow(10)}, {"s1 z1 s1"}}},
                      RenamedPartCase{"viralEyelid",
                                      "ViralSpawnTile",
                                      "ViralSpawnTileView",
                                      ViralSpawnTileView::Parts::EYELID_LEFT,
                                      {{FloorRow(10)}, {"s1 _ w1 _ s1 _ w1"}}},
                      RenamedPartCase{"floorBubble",
                                      "FloorTile",
                                      "StarFloorTileView",
                                      StarFloorTileView::Parts::BUBBLE,
                                      {{"F _ g"}, {"_ _ _ _ s1 _ s1"}}}),
    TestSupport::NameFrom<&RenamedPartCase::name>{});

// --- the base view ------------------------------------------------------------------------

// On the first layer a pair under the second layer's pair, and a middle tile blocked on both sides.
const std::vector<std::vector<std::string>> kCovered = {{FloorRow(8)}, {"s1 s4 s4 _ s1"}, {"s3 _ _ _ s3"}};

class TileViewBaseTest : public LevelSceneFixture {};

// With the main assets' icon set, which the icon tiles draw from.
class TileViewIconTest : public LevelSceneFixture {
protected:
    // Loaded in the constructor, so the icons are there before a test body calls Start and the
    // views choose their sprites.
    TileViewIconTest() {
        Testing::LoadMainAssetIcons(app);
    }
};

// In kCovered the s4 at x 2 of layer 1 has s1 on its left and the other s4 on its right, so it is
// dimmed and takes the "_blocked" sprite. The s3 at x 0 of layer 2 has no neighbour and keeps the
// plain one.
TEST_F(TileViewIconTest, aDimmedTileShowsTheBlockedTwinOfItsIconAndAFreeOneThePlainIcon) {
    Start(kCovered);
    auto* blocked = ViewOf(*TileAt(1, 2, 0));
    auto* free = ViewOf(*TileAt(2, 0, 0));
    ASSERT_TRUE(blocked->showAsBlocked);
    EXPECT_EQ(blocked->GetIconSprite(), "Icons/IconSet01_04_blocked");
    EXPECT_EQ(free->GetIconSprite(), "Icons/IconSet01_03");
    // The icon number is padded to two digits, so 4 gives "04" above while 12 stays as it is. This
    // helper returns the bare name; GetIconSprite puts "Icons/" in front.
    EXPECT_EQ(IconTileView::IconSpriteName(12, false), "IconSet01_12");
    EXPECT_EQ(blocked->tileSetSpriteRenderer()->sprite, "Tiles/TileBlocked");
}

// Walks one view through its states with a single sprite set, to pin the order of the fallbacks:
// accessible takes the template's face, activated takes selected, activated and blocked takes
// activated, and blocked takes accessible.
TEST_F(TileViewBaseTest, statesWithoutSpritesFallBackToTheTemplateFaceAndActivatedTakesSelected) {
    Start(kCovered);
    Model::Tiles::Tile* tile = TileAt(2, 0, 0);
    // A view of its own on the tile, built from parts: only the selected face is set.
    Engine::GameObject& object = Engine::GameObject::Create("Bare", &view->GetGameObject());
    object.SetActive(false);  // wakes once its settings are in, as a template's clone does
    Engine::GameObject& face = Engine::GameObject::Create("tileSet_0", &object);
    // This sprite has to be in place before the object is activated, since it is the face the view
    // falls back to when a state has no sprite of its own.
    face.AddComponent<Engine::SpriteRenderer>().sprite = "face";
    auto& bare = object.AddComponent<StandardTileView>();
    bare.selectedTileSprite = "selected";
    object.SetActive(true);
    app.RunFrames(1);
    bare.Initialize(*view, *tile);
    EXPECT_EQ(bare.tileSetSpriteRenderer()->sprite, "face");
    bare.Activate();
    app.RunFrames(1);
    EXPECT_EQ(bare.tileSetSpriteRenderer()->sprite, "selected");
    // The tile itself is free, so the blocked look is forced on the view by hand. The flag on the
    // next line is turned off so that the update does not work it out again from the tile.
    bare.showAsBlocked = true;
    bare.updateShowAsBlockedOnUpdate = false;
    tile->TriggerUpdated();
    app.RunFrames(1);
    EXPECT_EQ(bare.tileSetSpriteRenderer()->sprite, "selected");  // activated blocked takes activated
    bare.Deactivate();
    app.RunFrames(1);
    EXPECT_EQ(bare.tileSetSpriteRenderer()->sprite, "face");  // blocked takes accessible, which took the face
}

// An update that arrives while performUpdate is off is dropped, not kept for later: switching it
// back on redraws nothing until the tile triggers again. Code that pauses a view must therefore
// trigger the tile afterwards if its state changed meanwhile.
TEST_F(TileViewBaseTest, withPerformUpdateOffTheModelChangesWaitForTheNextUpdateAfterItIsBack) {
    Start(kCovered);
    auto* tile = TileAt(2, 0, 0);
    auto* tileView = ViewOf(*tile);
    tileView->performUpdate = false;
    // A marker no state would choose, so any redraw of the face is noticed, even one that would
    // pick the same sprite as before.
    tileView->tileSetSpriteRenderer()->sprite = "stale";
    tile->TriggerUpdated();
    app.RunFrames(2);
    EXPECT_EQ(tileView->tileSetSpriteRenderer()->sprite, "stale");
    tileView->performUpdate = true;
    app.RunFrames(2);
    EXPECT_EQ(tileView->tileSetSpriteRenderer()->sprite, "stale");
    tile->TriggerUpdated();
    app.RunFrames(1);
    EXPECT_EQ(tileView->tileSetSpriteRenderer()->sprite, "Tiles/TileAccessible");
}

// The lookup finds the tile's view but not of the requested type. It answers null with one log
// line, so callers that are unsure of the kind have to test the result.
TEST_F(TileViewBaseTest, aTypedLookupOfAnotherKindIsLoggedAndGivesNull) {
    Start(kCovered);
    auto* tile = TileAt(2, 0, 0);
    EXPECT_EQ(TileView::FindByTile<LockTileView>(*tile), nullptr);
    EXPECT_EQ(log.CountContaining("is no LockTileView"), 1);
    EXPECT_NE(TileView::FindByTile<StandardTileView>(*tile), nullptr);
}

// --- taps ---------------------------------------------------------------------------------

struct TapCase {
    // A tap either selects or wobbles, so the two flags are opposites in every case. The hint is
    // compared only for cases that wobble; the empty text of the free tile is just a filler.
    std::string name;
    std::vector<std::vector<std::string>> layers;
    int layer, x;
    bool selects, wobbles;
    std::string hint;  // the hint text, empty for none
};
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class TileViewTapTest : public LevelSceneFixture, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TileViewTapTest, aTapFlipsAFreeTileAndWobblesABlockedOneWithTheHintItsKindGives) {
    const auto& c = GetParam();
    auto* level = Start(c.layers);
    auto* tile = TileAt(c.layer, c.x, 0);
    ASSERT_NE(tile, nullptr);
    auto* tileView = ViewOf(*tile);
    // Straight to the view: a covered tile lies under the one the finger would reach.
    tileView->OnTouch();
    EXPECT_EQ(level->selectedTile() == tile, c.selects);
    // The wobble is recognised by its log line, which starts with the tile's name. The count must
    // be exactly 1 or 0, so a wobble that started twice would fail too.
    EXPECT_EQ(log.CountContaining(tile->name + " wobble"), c.wobbles ? 1 : 0);
    if (c.wobbles) {
        EXPECT_EQ(tileView->GetBlockedHint(), c.hint);
    }
}

// The second and third cases differ in cover: the s4 between two s1 lies open and explains itself,
// while the s1 under the s3 of layer 2 wobbles without a text. The lock at x 4 has empty places on
// both sides, yet it is refused with a hint of its own.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TileViewTapTest,
    ::testing::Values(TapCase{"free tile flips", kCovered, 2, 0, true, false, ""},
                      TapCase{"visible blocked tile hints", {{FloorRow(8)}, {"s1 s4 s1"}}, 1, 2, false, true,
                              "Not accessible from left or right!"},
                      TapCase{"covered blocked tile gives no hint", kCovered, 1, 0, false, true, ""},
                      TapCase{"a lock always hints", {{FloorRow(8)}, {"s1 _ l1 _ s1"}}, 1, 4, false, true,
                              "Cannot select blocking tile!"}),
    TestSupport::NameFrom<&TapCase::name>{});

TEST_F(TileViewBaseTest, aTapOnASolvedTileOnlyLogs) {
    auto* level = Start(kCovered);
    auto* tile = TileAt(2, 0, 0);
    // Marks the tile as solved in the model without sending a solve event, so its view is still on
    // the board to receive the tap.
    tile->requiredSolveCount = 0;
    ViewOf(*tile)->OnTouch();
    EXPECT_EQ(log.CountContaining("already solved - ignore click!"), 1);
    EXPECT_EQ(level->selectedTile(), nullptr);
}

// The same free tile flips on a tap in normal mode. Here the tap must leave the selection empty
// and log no flip, which shows that bomb mode is asked before the ordinary selection.
TEST_F(TileViewBaseTest, aTapInBombModeGoesToTheBombControllerAndSelectsNothing) {
    auto* level = Start(kCovered);
    view->ActivateBombMode();
    auto* tile = TileAt(2, 0, 0);
    ViewOf(*tile)->OnTouch();
    EXPECT_EQ(level->selectedTile(), nullptr);
    EXPECT_EQ(log.CountContaining(tile->name + " flip"), 0);
}

// --- the slide of a solved icon tile --------------------------------------------------------

struct SlideCase {
    // The expected distance is signed: negative slides to the left, positive to the right.
    std::string name;
    std::string row;
    int x;
    float expected;
};
void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.name; }

// Needs no scene, unlike the other suites here: the distance is computed from the model tile
// alone, so a level built by MakeLevel is enough.
class IconTileSlideTest : public ::testing::TestWithParam<SlideCase> {};

TEST_P(IconTileSlideTest, aSolvedTileSlidesAwayFromItsBlockedSideElseAwayFromTheMiddle) {
    const auto& c = GetParam();
    auto level = Model::Levels::Testing::MakeLevel({{FloorRow(10)}, {c.row}});
    level->Validate(true);
    auto* tile = Model::Levels::Testing::TileAt(*level, 1, c.x, 0);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(Controller::Tiles::IconTileController::SlideDistance(*tile), c.expected);
}

// The two free cases put the turning point between x 4, which gives -50, and x 6, which gives 50.
// The other two show that a blocked side outweighs the position: at x 10 a neighbour on the right
// forces -50, and at x 2 one on the left forces 50.
INSTANTIATE_TEST_SUITE_P(Sides, IconTileSlideTest,
                         ::testing::Values(SlideCase{"free at x 4 slides left", "_ _ s1", 4, -50},
                                           SlideCase{"free at x 6 slides right", "_ _ _ s1", 6, 50},
                                           SlideCase{"blocked right slides left", "_ _ _ _ _ s1 s2", 10, -50},
                                           SlideCase{"blocked only left slides right", "s2 s1", 2, 50}),
                         TestSupport::NameFrom<&SlideCase::name>{});

// --- add-on views and the once-per-solve rules ---------------------------------------------

// An add-on view that acts on every solve it is asked about and then lets the tile present it.
class RecordingAddOnView final : public AddOns::AddOnView {
public:
    // Static because the tile views clone the template: the test never holds the instance that is
    // asked, so all clones count into one place. The fixture sets it back to 0, or counts would
    // carry over from one test to the next.
    static inline int asked = 0;
    bool PerformSolved(Model::Tiles::Tile* /*causer*/) override {
        ++asked;
        return false;
    }
};

class AddOnViewTest : public LevelSceneFixture {
protected:
    AddOnViewTest() {
        // The template the tile views clone for a moves add-on, in place of the game's.
        Engine::GameObject* addOns = GameAssetsManager::instance()->GetGameObject().FindChild("AddOns");
        // Destroyed at once and not at the end of the frame, so that the new child is the only one
        // called MoveAddOn when a tile view looks it up by that name.
        Engine::DestroyImmediate(addOns->FindChild("MoveAddOn"));
        Engine::GameObject& moves = Engine::GameObject::Create("MoveAddOn", addOns);
        moves.AddComponent<RecordingAddOnView>();
        moves.SetActive(false);
        RecordingAddOnView::asked = 0;
    }
    // The tile's add-on and its view, attached.
    TileView* WithAddOn(Model::Tiles::Tile& tile) {
        // The order matters: Start has already built the tile's view without an add-on, so the
        // model gets its add-on first and the view is then told to create the matching view. A
        // test has to call Start before using this helper.
        tile.AddAddOn<Model::AddOns::MoveAddOn>();
        auto* tileView = ViewOf(tile);
        tileView->InitializeAddOn();
        return tileView;
    }
};

TEST_F(AddOnViewTest, anIconTileSolvedByATileOfAnotherKindAsksItsAddOnViewOnce) {
    TestSupport::ExpectedErrorLog expectedErrors;
    Start({{FloorRow(8)}, {"s1 _ l1 _ s1"}});
    auto* tile = TileAt(1, 0, 0);
    auto* tileView = WithAddOn(*tile);
    // Proves that the view was cloned from the recording template. With another add-on view the
    // counter would stay at 0 and the last check would fail for a misleading reason.
    ASSERT_NE(dynamic_cast<RecordingAddOnView*>(tileView->addOnView()), nullptr);
    // A lock (or a bomb) as causer: not an icon tile.
    tile->Solve(TileAt(1, 4, 0));
    app.RunFrames(2);
    EXPECT_EQ(RecordingAddOnView::asked, 1);
}

// The event is raised directly on the tile, twice with no frame in between, so neither call goes
// through Solve. The count is read after two frames, which would also catch a second presentation
// that was merely delayed.
TEST_F(AddOnViewTest, aSecondSolveEventInTheSameFrameIsDroppedAndThePresentationRunsOnce) {
    Start({{FloorRow(8)}, {"s1 _ s1"}});
    auto* tile = TileAt(1, 0, 0);
    WithAddOn(*tile);
    tile->OnSolved.Invoke(tile);
    tile->OnSolved.Invoke(tile);
    app.RunFrames(2);
    EXPECT_EQ(RecordingAddOnView::asked, 1);
}

// The template is removed before Start and two tiles then ask for it. Each must end up without an
// add-on view and survive a later update, the message may appear at most once for both, and
// nothing may be logged as an error.
TEST_F(LevelSceneFixture, anAddOnWithoutTemplateIsLoggedOnceAndTheTileIsDrawnWithoutIt) {
    Engine::DestroyImmediate(GameAssetsManager::instance()->GetGameObject().FindChild("AddOns")->FindChild("MoveAddOn"));
    Start({{FloorRow(8)}, {"s1 _ s1 _ s2 _ s2"}});
    for (int x : {0, 4}) {
        auto* tile = TileAt(1, x, 0);
        tile->AddAddOn<Model::AddOns::MoveAddOn>();
        auto* tileView = ViewOf(*tile);
        tileView->InitializeAddOn();
        EXPECT_EQ(tileView->addOnView(), nullptr);
        tile->TriggerUpdated();
    }
    app.RunFrames(2);
    EXPECT_LE(log.CountContaining("No add-on view template AddOns/MoveAddOn"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

// --- kinds with counts and overlays ----------------------------------------------------------

class TileKindViewTest : public LevelSceneFixture {};

// Follows the three matches one by one. The face goes from Multi3 to Multi2 to the plain tile,
// while the overlay goes from Crack2 to Crack1 to none, so the overlay's number is the count of
// matches left before the last one.
TEST_F(TileKindViewTest, aMulti3TileCracksTwiceStepsItsFacesDownAndLeavesOnTheThirdMatch) {
    TestSupport::ExpectedErrorLog expectedErrors;
    Start({{FloorRow(10)}, {"M4 _ s4 _ s4 _ s4"}});
    auto* multi = TileAt(1, 0, 0);
    auto* multiView = TileView::FindByTile<Multi3TileView>(*multi);
    ASSERT_NE(multiView, nullptr);
    EXPECT_EQ(multiView->tileSetSpriteRenderer()->sprite, "Tiles/Multi3Accessible");
    EXPECT_EQ(multiView->blockedIconSprite(), "Tiles/Crack2");
    // The deal gives multi tiles icons of their own: the hits come from partners as a pair would.
    multi->Solve(TileAt(1, 4, 0));
    app.RunFrames(3);
    EXPECT_NE(multiView->GetGameObject().FindChild("Cracker2ExplosionAnimation"), nullptr);
    EXPECT_EQ(multiView->tileSetSpriteRenderer()->sprite, "Tiles/Multi2Accessible");
    EXPECT_EQ(multiView->blockedIconSprite(), "Tiles/Crack1");
    multi->Solve(TileAt(1, 8, 0));
    app.RunFrames(3);
    EXPECT_NE(multiView->GetGameObject().FindChild("Cracker1ExplosionAnimation"), nullptr);
    EXPECT_EQ(multiView->tileSetSpriteRenderer()->sprite, "Tiles/TileAccessible");
    EXPECT_TRUE(multiView->blockedIconSprite().empty());
    multi->Solve(TileAt(1, 12, 0));
    // The last match is presented over game time, so the clock is moved by 0.8 seconds where a few
    // frames were enough for the cracks. After that the model tile is removed and its view
    // destroyed.
    app.AdvanceGameSeconds(0.8f);
    EXPECT_TRUE(multi->removed());
    EXPECT_TRUE(multiView->destroyed());
}

// The i2 at x 2 stands between s1 and s3 and lies under the s6 of layer 2. Solving the s1 pair
// frees its left side, and solving the s6 pair uncovers it; the crack must wait for the second
// step.
TEST_F(TileKindViewTest, anIceTileThatLostASideWhileCoveredCracksOnlyOnceItIsFullyVisible) {
    Start({{FloorRow(10)}, {"s1 i2 s3 _ s1 _ s3 _ i2"}, {"_ s6 _ _ _ _ _ _ _ s6"}});
    auto* ice = KindAt<Model::Tiles::IceTile>(1, 2);
    ASSERT_NE(ice, nullptr);
    auto* iceView = TileView::FindByTile<IceTileView>(*ice);
    EXPECT_EQ(iceView->overlaySprite(), "Tiles/IceBoth");
    Tap(*TileAt(1, 0, 0));
    Tap(*TileAt(1, 8, 0));
    app.RunFrames(3);
    // The model counts the lost side immediately, from two down to one, while the view still shows
    // whole ice. Code that needs the true state must ask the tile, not the overlay.
    EXPECT_EQ(ice->blockCounter(), 1);
    EXPECT_EQ(iceView->GetGameObject().FindChild("IceCrackAnimation"), nullptr);
    EXPECT_EQ(iceView->overlaySprite(), "Tiles/IceBoth");  // still covered: whole
    Tap(*TileAt(2, 2, 0));
    Tap(*TileAt(2, 18, 0));
    app.RunFrames(3);
    EXPECT_NE(iceView->GetGameObject().FindChild("IceCrackAnimation"), nullptr);
    // Only the left half is gone, because the s3 at x 4 still stands on the right side.
    EXPECT_EQ(iceView->overlaySprite(), "Tiles/IceRight");
}

// The changer starts at plus. Solving the s5 pair at x 4 and x 8 turns it to minus, which plays
// the clip and swaps both the sign and the face.
TEST_F(TileKindViewTest, aMovesChangerPlaysItsClipOncePerChangeOfSignAndHidesItsCoversAtZero) {
    Start({{FloorRow(10)}, {"C2 _ s5 _ s5 _ s6 _ s6"}});
    auto* changer = KindAt<Model::Tiles::MovesChangerTile>(1, 0);
    auto* changerView = TileView::FindByTile<MovesChangerTileView>(*changer);
    ASSERT_NE(changerView, nullptr);
    EXPECT_TRUE(changerView->plusChild()->ActiveSelf());
    EXPECT_FALSE(changerView->minusChild()->ActiveSelf());
    EXPECT_EQ(changerView->tileSetSpriteRenderer()->sprite, "Tiles/PlusTileAccessible");
    auto* animator = changerView->movesModifierChild()->GetComponent<Engine::Animator>();
    Tap(*TileAt(1, 4, 0));
    Tap(*TileAt(1, 8, 0));
    app.RunFrames(2);
    EXPECT_EQ(animator->CurrentStateName(), "MovesChangeToMinus");
    EXPECT_TRUE(changerView->minusChild()->ActiveSelf());
    EXPECT_EQ(changerView->tileSetSpriteRenderer()->sprite, "Tiles/MinusTileAccessible");
    // An update without a change plays nothing new.
    animator->Play("Idle");
    changer->TriggerUpdated();
    app.RunFrames(1);
    // The state set by hand survives, so the view compares the sign with the one it showed last
    // and does not restart the clip on every update.
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // Zero means the change has been spent: the tile stays on the board but loses both signs and
    // goes back to the ordinary face.
    changer->movesModifier = 0;
    changer->TriggerUpdated();
    app.RunFrames(1);
    EXPECT_FALSE(changerView->movesModifierChild()->ActiveSelf());
    EXPECT_FALSE(changerView->plusChild()->ActiveSelf());
    EXPECT_FALSE(changerView->minusChild()->ActiveSelf());
    EXPECT_EQ(changerView->tileSetSpriteRenderer()->sprite, "Tiles/TileAccessible");
}

struct CounterCase {
    std::string name;
    int counter;
    bool covered;
    bool shown;
};
void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }

class SingleTileCounterTest : public LevelSceneFixture, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(SingleTileCounterTest, theCounterShowsWhilePositiveAndNotCovered) {
    const auto& c = GetParam();
    // The second layer decides the cover: its s3 lies either at x 2, right on the single tile, or
    // the pair lies at x 14 and x 18, away from it. The first layer is the same in both, so cover
    // is the only difference.
    Start({{FloorRow(10)}, {"s1 z1 s1 _ s2 _ s2"}, {c.covered ? "_ s3 _ _ _ _ _ s3" : "_ _ _ _ _ _ _ s3 _ s3"}});
    auto* single = KindAt<Model::Tiles::SingleTile>(1, 2);
    ASSERT_NE(single, nullptr);
    auto* singleView = TileView::FindByTile<SingleTileView>(*single);
    single->counter = c.counter;
    single->TriggerUpdated();
    app.RunFrames(1);
    EXPECT_EQ(singleView->counterChild()->ActiveSelf(), c.shown);
    if (c.shown) {
        EXPECT_EQ(singleView->counterText(), std::to_string(c.counter));
        EXPECT_EQ(singleView->counterChild()->GetComponent<Engine::SpriteRenderer>()->sprite, "Tiles/Count" + std::to_string(c.counter));
    }
    // The sparcle depends on visibility alone and not on the count, so it is compared with the
    // tile's own answer in every case, including the one where the counter is 0.
    EXPECT_EQ(singleView->sparcleChild()->ActiveSelf(), single->isFullyVisible());
}

INSTANTIATE_TEST_SUITE_P(Counters, SingleTileCounterTest,
                         ::testing::Values(CounterCase{"two visible", 2, false, true}, CounterCase{"zero hidden", 0, false, false},
                                           CounterCase{"two covered", 2, true, false}),
                         TestSupport::NameFrom<&CounterCase::name>{});

// Both calls go straight to the view before any frame runs, so the first solve is still queued
// when the second arrives. The single log line shows that no second coroutine was queued.
TEST_F(TileKindViewTest, aSingleTilesSecondSolveIsIgnored) {
    Start({{FloorRow(10)}, {"s1 z1 s1"}});
    auto* single = TileAt(1, 2, 0);
    auto* singleView = TileView::FindByTile<SingleTileView>(*single);
    singleView->PerformSolved(nullptr);
    singleView->PerformSolved(nullptr);
    EXPECT_TRUE(singleView->solveQueued());
    EXPECT_EQ(log.CountContaining(": SolveCo queued"), 1);
}

// The lids are listed right before left, the order in which they become active as the counter
// rises.
struct EyelidCase {
    std::string name;
    int counter;
    bool blocked;
    bool right, left;
};
void PrintTo(const EyelidCase& c, std::ostream* os) { *os << c.name; }

class ViralSpawnEyelidTest : public LevelSceneFixture, public ::testing::WithParamInterface<EyelidCase> {};

TEST_P(ViralSpawnEyelidTest, theEyelidsOpenAsTheCounterRunsUpWhileTheTileIsFree) {
    const auto& c = GetParam();
    // The blocked layout puts the spawner at x 2 between two s1, the free one at x 4 with empty
    // places on both sides. The lookup below has to use the matching x.
    Start({{FloorRow(10)}, {c.blocked ? "s1 w1 s1 _ w1" : "s1 _ w1 _ s1 _ w1"}});
    auto* spawner = KindAt<Model::Tiles::ViralSpawnTile>(1, c.blocked ? 2 : 4);
    ASSERT_NE(spawner, nullptr);
    auto* spawnerView = TileView::FindByTile<ViralSpawnTileView>(*spawner);
    spawner->counter = c.counter;
    spawner->TriggerUpdated();
    app.RunFrames(1);
    EXPECT_EQ(spawnerView->eyelidRightChild()->ActiveSelf(), c.right);
    EXPECT_EQ(spawnerView->eyelidLeftChild()->ActiveSelf(), c.left);
}

// At 1 neither lid is active, at 2 the right one, at 3 both. A blocked tile shows none even at 3,
// so being blocked outweighs the counter.
INSTANTIATE_TEST_SUITE_P(Counters, ViralSpawnEyelidTest,
                         ::testing::Values(EyelidCase{"counter one", 1, false, false, false},
                                           EyelidCase{"counter two", 2, false, true, false},
                                           EyelidCase{"counter three", 3, false, true, true},
                                           EyelidCase{"blocked at three", 3, true, false, false}),
                         TestSupport::NameFrom<&EyelidCase::name>{});

TEST_F(TileKindViewTest, starFloorTilesShowTheirBubbleWhileBlockedAndTheirItemUntilCollected) {
    Start({{"F _ g"}, {"_ _ _ _ s1 _ s1"}});
    auto* star = KindAt<Model::Tiles::FloorTile>(0, 0);
    auto* bird = KindAt<Model::Tiles::FloorTile>(0, 4);
    ASSERT_NE(star, nullptr);
    ASSERT_NE(bird, nullptr);
    auto* starView = TileView::FindByTile<StarFloorTileView>(*star);
    ASSERT_NE(starView, nullptr);
    // The floor respawn finds the same view as a floor view.
    EXPECT_EQ(TileView::FindByTile<FloorTileView>(*star), starView);
    // Compared with the tile's own flag and not with a fixed value, so the check holds whichever
    // state the level gives the star at the start.
    EXPECT_EQ(star->blocked, starView->bubbleChild()->ActiveSelf());
    star->blocked = false;
    star->TriggerUpdated();
    app.RunFrames(1);
    EXPECT_FALSE(starView->bubbleChild()->ActiveSelf());
    EXPECT_TRUE(starView->itemChild()->ActiveSelf());
    star->requiredSolveCount = 0;
    star->TriggerUpdated();
    app.RunFrames(1);
    EXPECT_FALSE(starView->itemChild()->ActiveSelf());
    // The required count is still 0 here, which alone hides the item, as the step before shows.
    // While the tile is solving the item is drawn again, so it stays in sight until the solve is
    // over.
    star->solving = true;
    star->TriggerUpdated();
    app.RunFrames(1);
    EXPECT_TRUE(starView->itemChild()->ActiveSelf());
}

// The bomb is cloned straight from its template and is never tied to a model tile, so the throw
// has to work from the view's transform alone.
TEST_F(TileKindViewTest, aBombThrownSwellsToItsPeakHalfWayAndLandsAtItsSizeOnTarget) {
    Start({{FloorRow(8)}, {"s1 _ s1"}});
    auto* assets = GameAssetsManager::instance();
    Engine::GameObject* bomb = assets->InstantiateGameObject("Tiles/HorizontalBombTile", &view->GetGameObject());
    auto* bombView = bomb->GetComponent<BombTileView>();
    ASSERT_NE(bombView, nullptr);
    bomb->GetTransform().SetLocalPosition({0, 0, -5});
    bombView->ThrowToPosition(300, -200, 0);
    // The peak is checked with a loose tolerance of 0.1, since frames need not fall exactly on the
    // half-way point where the scale is largest.
    app.AdvanceGameSeconds(BombTileView::THROW_IN_DURATION / 2);
    EXPECT_NEAR(bomb->GetTransform().LocalScale().x, BombTileView::THROW_PEAK_SCALE, 0.1f);
    // Runs 0.05 seconds past the end so that the final step has certainly been applied; by then
    // the scale is back to 1 and the position is the target of 300, -200, hence the tighter
    // tolerance.
    app.AdvanceGameSeconds(BombTileView::THROW_IN_DURATION / 2 + 0.05f);
    EXPECT_NEAR(bomb->GetTransform().LocalScale().x, 1, 0.01f);
    EXPECT_NEAR(bomb->GetTransform().LocalPosition().x, 300, 0.01f);
    EXPECT_NEAR(bomb->GetTransform().LocalPosition().y, -200, 0.01f);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::View
