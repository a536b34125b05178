// The map screen's own rules: the checks of its buttons, where it scrolls to, the looks of the
// buttons by the player's progress, taps on them, and the friends' pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Rendering/RectTransform.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Map/Model/MapModel.h"
#include "Map/View/MapBottomPanelView.h"
#include "Map/View/MapSceneFixture.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/Model/SocialNetworks/SocialNetworkFriend.h"
#include "Shared/Model/TypeFactory.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Map::View {
namespace {

using Game::Model::Levels::LevelProgress;
using Model::MapModel;
using Testing::ButtonName;
using Testing::BUTTONS_PATH;

using MapScreenTest = Testing::MapSceneFixture;

// Current and previous level get the same number, so the model holds no step from one level to the
// next. The uncapped setters let a test pass 181, one past the last button, for a player who has
// won all 180 levels.
void SetCurrentLevel(int level) {
    MapModel::instance().SetCurrentLevelNumberUncapped(level);
    MapModel::instance().SetPreviousLevelNumberUncapped(level);
}

// --- start checks ---------------------------------------------------------------------------------

struct BrokenButtonsCase {
    // Becomes the test's name suffix through the generator lambda, so it must be unique in the
    // suite and hold no spaces or dashes.
    const char* name;
    std::function<void(Engine::Scene&)> breakButtons;
    // Searched for as a part of the log lines; exactly one line must contain it.
    const char* message;
};

// The fixture already brings the gtest Test base, so the parameter comes through
// WithParamInterface; TestWithParam would add a second one.
class MapStartChecksTest : public Testing::MapSceneFixture, public ::testing::WithParamInterface<BrokenButtonsCase> {};

// Finds the button by the path of its regular name, so a button that has been renamed can no
// longer be reached by its old number. Each case therefore looks its button up once and changes it
// straight away.
Engine::GameObject& ButtonObject(Engine::Scene& scene, int level) {
    return Testing::Built(scene, std::string(BUTTONS_PATH) + ButtonName(level));
}

TEST_P(MapStartChecksTest, aBrokenButtonSetStopsTheMapWithItsMessageAndLeavesItUnstarted) {
    TestSupport::ExpectedErrorLog expectedErrors;
    LoadMap(GetParam().breakButtons);
    // A failed start still leaves a map object behind. The assertion ends the test here if there
    // is none, because the next line dereferences it.
    ASSERT_NE(map(), nullptr);
    EXPECT_FALSE(map()->started());
    EXPECT_EQ(log.CountContaining(GetParam().message), 1) << GetParam().message;
    EXPECT_EQ(log.CountContaining("LevelButtons ok"), 0);
}

// Each case trips one check. Without button 57 the next one, 58, is met where 57 is due. Without
// 180 the numbers 1 to 179 have no gap, so the count is what fails: 180 != 179. A second 0057 in
// place of 58 passes at 57 and fails where 58 is due.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapStartChecksTest,
    ::testing::Values(
        BrokenButtonsCase{"noButton57", [](Engine::Scene& scene) { ButtonObject(scene, 57).SetActive(false); },
                          "Wrong index of level button LevelButton0058. Is 58 but should be 57"},
        BrokenButtonsCase{"only179Buttons", [](Engine::Scene& scene) { ButtonObject(scene, 180).SetActive(false); },
                          "Invalid MapModel.MAX_LEVEL_NUMBER: 180 != 179"},
        BrokenButtonsCase{"aNameWithThreeDigits", [](Engine::Scene& scene) { ButtonObject(scene, 57).SetName("LevelButton057"); },
                          "Invalid level button name: LevelButton057"},
        BrokenButtonsCase{"twoButtonsOfOneNumber", [](Engine::Scene& scene) { ButtonObject(scene, 58).SetName("LevelButton0057"); },
                          "Wrong index of level button LevelButton0057. Is 57 but should be 58"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapScreenTest, aWholeMapStartsWithItsScrollLimitsAndItsButtonsInLevelOrder) {
    LoadMap();
    ASSERT_TRUE(map()->started());
    EXPECT_EQ(map()->levelButtonViews().size(), 180u);
    EXPECT_EQ(map()->GetLevelButtonViewForLevel(1)->GetGameObject().Name(), "LevelButton0001");
    EXPECT_EQ(map()->GetLevelButtonViewForLevel(180)->GetGameObject().Name(), "LevelButton0180");
    // Levels count from 1, so 0 and 181 are the nearest numbers outside the map; both give null
    // instead of the button at an end.
    EXPECT_EQ(map()->GetLevelButtonViewForLevel(0), nullptr);
    EXPECT_EQ(map()->GetLevelButtonViewForLevel(181), nullptr);
    EXPECT_EQ(map()->topScrollY(), 0);
    // The furthest scroll at which the content still fills the view: content 5000 high in a view
    // of 1000 stops at 4000.
    EXPECT_FLOAT_EQ(map()->bottomScrollY(), map()->contentHeight() - map()->height());
    EXPECT_EQ(log.CountContaining("Scroll limits: bottom="), 1);
}

// --- scrolling ------------------------------------------------------------------------------------

// The button's height over the bottom of the visible map, in the map's units.
float HeightInView(const MapView& map, const LevelButtonView& button) {
    // The button's y runs negative downwards from the content's top, and contentY grows as the map
    // scrolls down. With a view 1000 high, contentY 3000 and a button at -3400, the result is 600,
    // a little above the middle.
    return map.height() + map.contentY() + button.GetTransform().LocalPosition().y;
}

struct GotoCase {
    int current;
    // 0 makes the map fall back to the current level, as the first case shows.
    int lastPlayed;
    int shownLevel;
};

class GotoCurrentLevelTest : public Testing::MapSceneFixture, public ::testing::WithParamInterface<GotoCase> {};

TEST_P(GotoCurrentLevelTest, theMapScrollsToTheLastPlayedLevelWhenItIsPlayableElseToTheCurrentOne) {
    SetCurrentLevel(GetParam().current);
    MapModel::instance().SetLastPlayedLevelNumber(GetParam().lastPlayed);
    LoadMap();
    map()->GotoCurrentLevel();
    // This compares the map with its own calculation, so a wrong formula would pass here. The
    // checks below measure the button's place in the view independently.
    EXPECT_FLOAT_EQ(map()->contentY(), map()->GetScrollPositionForLevel(GetParam().shownLevel));
    const float shownAt = HeightInView(*map(), Button(GetParam().shownLevel));
    EXPECT_GT(shownAt, 0);
    EXPECT_LT(shownAt, map()->height());
    // In the middle of the view, unless the map's end holds it back.
    if (map()->contentY() != map()->topScrollY() && map()->contentY() != map()->bottomScrollY()) {
        EXPECT_NEAR(shownAt, map()->height() / 2, 0.5f);
    }
}

// With level 40 current, 12 is playable and wins, while 50 is still locked and gives way to 40.
// Level 181 has no button, so both of its cases end at 180, even when 181 is also the last played.
INSTANTIATE_TEST_SUITE_P(Cases, GotoCurrentLevelTest,
                         ::testing::Values(GotoCase{40, 0, 40}, GotoCase{40, 12, 12}, GotoCase{40, 50, 40},
                                           GotoCase{181, 0, 180}, GotoCase{181, 181, 180}));

TEST_F(MapScreenTest, levelsNearBothEndsOfTheMapAreHeldWithinTheScrollLimits) {
    LoadMap();
    // Level 1 lies at the bottom of the map and level 180 at the top, so centring either would
    // scroll past an end.
    EXPECT_FLOAT_EQ(map()->GetScrollPositionForLevel(1), map()->bottomScrollY());
    EXPECT_FLOAT_EQ(map()->GetScrollPositionForLevel(180), map()->topScrollY());
    // Still on screen at the limit.
    map()->SetContentY(map()->GetScrollPositionForLevel(1));
    const float level1 = HeightInView(*map(), Button(1));
    EXPECT_GT(level1, 0);
    // A centred button would sit at half the height; being lower shows that the limit held the
    // scroll back.
    EXPECT_LT(level1, map()->height() / 2);
}

TEST_F(MapScreenTest, aResizedViewReadsTheScrollLimitsAgain) {
    LoadMap();
    const float bottomBefore = map()->bottomScrollY();
    app.Backend().SetScreen(Engine::ScreenInfo{960, 540, 220});
    app.RunFrames(2);
    // Makes sure the resize really moved the limit, as the formula below would also hold for a
    // view that kept its old size.
    EXPECT_NE(map()->bottomScrollY(), bottomBefore);
    EXPECT_FLOAT_EQ(map()->bottomScrollY(), map()->contentHeight() - map()->height());
    // One line comes from the load and one from the resize. Two frames ran, so reading the limits
    // again on every frame would give more.
    EXPECT_EQ(log.CountContaining("Scroll limits: bottom="), 2);
}

// --- looks ----------------------------------------------------------------------------------------

enum class Look { Locked, Unlocked, Active };

struct LookCase {
    const char* name;
    int current;
    int level;
    bool solvedOnFirstGo;
    int startedCount;
    Look look;
    bool firstGoMark;
    // The crown is a child of the button itself, beside the three looks, and despite its name it
    // is expected on an unlocked level that was reached but not started.
    bool crown;
    // Whether the look being shown holds one mode marker; false expects none.
    bool modeMarkerInLook;
};

class LevelButtonLooksTest : public Testing::MapSceneFixture, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LevelButtonLooksTest, aButtonShowsTheLookOfItsLevelsProgress) {
    const LookCase& c = GetParam();
    SetCurrentLevel(c.current);
    // Must stay a reference: the two lines below write into the stored progress, which the buttons
    // read on UpdateState.
    auto& progress = LevelProgress::FindOrInitializeByLevelNumber(c.level);
    progress.solvedOnFirstGo = c.solvedOnFirstGo;
    progress.startedCount = c.startedCount;
    LoadMap();
    map()->UpdateState();
    const std::string button = std::string(BUTTONS_PATH) + ButtonName(c.level) + "/";
    const char* lookName = c.look == Look::Locked ? "Locked" : c.look == Look::Unlocked ? "Unlocked" : "Active";
    EXPECT_EQ(Shown(button + "Locked"), c.look == Look::Locked);
    EXPECT_EQ(Shown(button + "Unlocked"), c.look == Look::Unlocked);
    EXPECT_EQ(Shown(button + "Active"), c.look == Look::Active);
    EXPECT_EQ(Shown(button + "Unlocked/FirstGo"), c.firstGoMark);
    EXPECT_EQ(Shown(button + "LockedCrown"), c.crown);
    // The catalogue's mode of the level shows in the look, unless the level was won at once.
    int markers = 0;
    // Looks under the visible look alone and adds one for each marker shown, so two modes at once
    // would fail as well.
    for (const char* mode : {"ModeSolve", "ModeTime", "ModeMoves"}) markers += Shown(button + lookName + "/" + mode);
    EXPECT_EQ(markers, c.modeMarkerInLook ? 1 : 0);
    EXPECT_EQ(Button(c.level).button()->Interactable(), c.look != Look::Locked);
}

// At current level 40, level 12 gets the crown with 0 starts and loses it with 3. A first-go win
// hides the mode marker on unlocked and active buttons, but level 41 stays locked and keeps its
// marker despite such a win. At 181 no button is current, so 180 takes the active look and 179 is
// plainly unlocked.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelButtonLooksTest,
    ::testing::Values(
        LookCase{"level1Current", 1, 1, false, 0, Look::Active, false, false, true},
        LookCase{"level2LockedAtStart", 1, 2, false, 0, Look::Locked, false, false, true},
        LookCase{"wonOnTheFirstGo", 40, 12, true, 1, Look::Unlocked, true, false, false},
        LookCase{"reachedButNeverStarted", 40, 12, false, 0, Look::Unlocked, false, true, true},
        LookCase{"wonLater", 40, 12, false, 3, Look::Unlocked, false, false, true},
        LookCase{"currentAfterAFirstGo", 40, 40, true, 1, Look::Active, false, false, false},
        LookCase{"aboveTheCurrent", 40, 41, false, 0, Look::Locked, false, false, true},
        LookCase{"aboveTheCurrentWonBefore", 40, 41, true, 1, Look::Locked, false, false, true},
        LookCase{"allWonLastIsActive", 181, 180, false, 1, Look::Active, false, false, true},
        LookCase{"allWonNothingLocked", 181, 179, true, 1, Look::Unlocked, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapScreenTest, aFrozenButtonKeepsItsLookAndLogsOnceForEachRefresh) {
    SetCurrentLevel(5);
    LoadMap();
    map()->UpdateState();
    // Set after a first refresh, so there is an active look for the button to keep.
    Button(5).disableUpdateButtonStates = true;
    SetCurrentLevel(6);
    map()->UpdateState();
    map()->UpdateState();
    EXPECT_EQ(log.CountContaining("UpdateButtonStates disabled for level 5"), 2);
    // Buttons 5 and 6 both count as current here, since the frozen one missed the change.
    EXPECT_TRUE(Button(5).isCurrentLevel);
    EXPECT_TRUE(Shown(std::string(BUTTONS_PATH) + "LevelButton0005/Active"));
    EXPECT_TRUE(Button(6).isCurrentLevel) << "the other buttons follow the model";
}

// --- taps -----------------------------------------------------------------------------------------

TEST_F(MapScreenTest, tapsOnALockedButtonOrWhileThePlayButtonIsHiddenStartNothing) {
    SetCurrentLevel(40);
    LoadMap();
    map()->UpdateState();
    map()->ShowPlayButton(false);
    ShowLevel(12);
    app.TapObject(std::string(BUTTONS_PATH) + "LevelButton0012");
    app.RunFrames(1);
    // The text must match the logged line letter for letter, spelling included.
    EXPECT_EQ(log.CountContaining("Play button not visisble - ignoring click"), 1);
    EXPECT_EQ(log.CountContaining("Click level button"), 0);

    map()->ShowPlayButton(true);
    ShowLevel(41);
    app.TapObject(std::string(BUTTONS_PATH) + "LevelButton0041");
    app.RunFrames(1);
    EXPECT_EQ(log.CountContaining("Click on locked level button 41"), 0) << "a locked button takes no click at all";
    // Calls the handler directly, past the button that is not interactable, to reach the handler's
    // own check for locked levels.
    Button(41).OnClick();
    EXPECT_EQ(log.CountContaining("Click on locked level button 41"), 1);
    EXPECT_EQ(log.CountContaining("Click level button"), 0);

    ShowLevel(12);
    app.TapObject(std::string(BUTTONS_PATH) + "LevelButton0012");
    app.RunFrames(1);
    // The same tap that was ignored above now counts, which shows that the hidden play button was
    // what stopped it.
    EXPECT_EQ(log.CountContaining("Click level button 12"), 1);
}

// --- friends --------------------------------------------------------------------------------------

class ConnectedNetwork : public Shared::Model::SocialNetworks::SocialNetwork {
public:
    ConnectedNetwork() { SetConnected(true); }
    std::optional<std::string> userId() const override { return std::string("me"); }
    void AddFriend(const std::string& id, int mapLevel) {
        // An id already present keeps its entry, and emplace returns that one, so adding a friend
        // twice just updates the level.
        auto& added = mutableFriends().emplace(id, Shared::Model::SocialNetworks::SocialNetworkFriend(id, id)).first->second;
        added.SetMapLevel(mapLevel);
    }
    Shared::Model::SocialNetworks::SocialNetworkFriend& Friend(const std::string& id) { return mutableFriends().at(id); }
    // The state changes before the event goes out, so a listener that asks the network already
    // finds it disconnected.
    void Disconnect() {
        SetConnected(false);
        TriggerConnectionChanged(false);
    }
};

TEST_F(MapScreenTest, friendsShowOnTheirLevelsThePlayersOwnPictureWinsAndADisconnectClearsThemAll) {
    // Must come before the first use of instance(), whose cast below is unchecked and relies on
    // this factory having made the object.
    Shared::Model::ScopedTypeRegistration<Shared::Model::SocialNetworks::SocialNetwork> facebook(
        Shared::Model::SocialNetworks::SocialNetwork::FACEBOOK_TYPE, [] { return std::make_unique<ConnectedNetwork>(); });
    auto& network = static_cast<ConnectedNetwork&>(Shared::Model::SocialNetworks::SocialNetwork::instance());
    network.AddFriend("a-on-7", 7);
    network.AddFriend("b-on-7", 7);
    network.AddFriend("c-on-9", 9);
    network.AddFriend("d-on-200", 200);
    SetCurrentLevel(7);
    LoadMap();
    map()->UpdateState();
    EXPECT_EQ(Button(7).friendUid(), std::optional<std::string>("me"));
    EXPECT_EQ(Button(9).friendUid(), std::optional<std::string>("c-on-9"));
    int pictures = 0;
    for (const auto& button : map()->levelButtonViews()) pictures += button->friendUid().has_value();
    // Two pictures remain from four friends and the player: "me" on 7, which hides both friends
    // there, and "c-on-9" on 9. Level 200 has no button.
    EXPECT_EQ(pictures, 2) << "a friend beyond the map shows nowhere";
    EXPECT_TRUE(Shown(std::string(BUTTONS_PATH) + "LevelButton0009/FriendOnMap"));

    // A friend moving on shows on the new level and leaves the old one.
    network.Friend("c-on-9").SetMapLevel(12);
    // No UpdateState runs in between, so the change of the friend's level must reach the buttons
    // by itself.
    EXPECT_EQ(Button(9).friendUid(), std::nullopt);
    EXPECT_EQ(Button(12).friendUid(), std::optional<std::string>("c-on-9"));

    network.Disconnect();
    for (const auto& button : map()->levelButtonViews()) EXPECT_EQ(button->friendUid(), std::nullopt) << button->levelNumber;
    EXPECT_FALSE(Shown(std::string(BUTTONS_PATH) + "LevelButton0007/FriendOnMap"));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Map::View
