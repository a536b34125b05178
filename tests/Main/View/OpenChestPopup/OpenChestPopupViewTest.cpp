// The chest popup on its own below a popup manager, over chests of a small test world: the
// reveal's count and rhythm, transparent and standalone openings, the pause, the treasure
// views, and a reveal that always ends although a treasure cannot be shown.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/AppInfo.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Game/Model/Boosters/Booster.h"
#include "Main/View/OpenChestPopup/BoosterTreasureView.h"
#include "Main/View/OpenChestPopup/CurrencyTreasureView.h"
#include "Main/View/OpenChestPopup/ExtraMoveTreasureView.h"
#include "Main/View/OpenChestPopup/OpenChestPopupView.h"
#include "Main/View/PopupManager.h"
#include "Scenes/Popups/LevelEndPopups.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Chests/BoosterTreasure.h"
#include "Shared/Model/Chests/ChestTestWorld.h"
#include "Shared/Model/Chests/CurrencyTreasure.h"
#include "Shared/Model/Chests/CurrentChest.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/View/CoroutineQueueComponent.h"
#include "Shared/View/SortingLayers.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Main::View::OpenChestPopup {
namespace {

using ::Tavorin::Tessaro::Shared::Model::Chests::CurrentChest;
using ::Tavorin::Tessaro::Shared::Model::Chests::Testing::ChestTestWorld;

// Level 15 of a world with one booster (Moves, 10 cards at level 2 of 5/15) and chests of 6
// cards and coins (250 in the silver one); level 15 lost often enough for an extra move.
class OpenChestPopupViewTest : public ::testing::Test {
protected:
    // The members are built in declaration order, so log and world already exist when app is
    // constructed, and they outlive it on the way down. The body then sets up the world's data
    // before any popup is built.
    OpenChestPopupViewTest() : app(Engine::ScreenInfo{540, 960, 220}) {
        world.SetCurrentMapLevel(15);
        // Silver has the same number, 250, in both places where the other chests have 20 and 40,
        // which fixes its coins at exactly 250. The count-up test asserts that number, so it must
        // change together with this line.
        world.SetAreaChests({{"Wooden", 20, 40, 6, 0, 0}, {"Silver", 250, 250, 6, 0, 0}, {"Gold", 20, 40, 6, 1, 3},
                             {"Magical", 20, 40, 6, 2, 4}});
        world.SetBoosters({{"Moves", 2, {0, 5, 15}}});
        world.StoreInt("Booster.Moves.LevelNumber", 2);
        world.StoreInt("Booster.Moves.Cards", 10);
        world.SetLosses(15, 9, 9);
        world.StoreInt("LevelProgress.15.TotalMovesCount", 30);
        auto appInfo = std::make_shared<Engine::AppInfo>();
        appInfo->systemLanguage = "English";
        Engine::Services::SetApp(appInfo);
        app.Backend().SetDrawnCaptures(true);
        Engine::GameObject& managerObject = Engine::GameObject::Create("PopupManager");
        Scenes::SceneBuilding::AddCanvas(managerObject, ::Tavorin::Tessaro::Shared::View::SortingLayers::POPUPS, 0);
        managerObject.AddComponent<::Tavorin::Tessaro::Shared::View::CoroutineQueueComponent>();
        // The popups have to be in place below the object before the manager component is added,
        // because the manager registers what it finds there when it wakes. A popup built later
        // would not be found by its type.
        Scenes::LevelEndPopups::Build(managerObject);
        manager = &managerObject.AddComponent<PopupManager>();
        app.RunFrames(1);
    }

    // The current chest of that index in the chests order, full.
    static CurrentChest& FullChest(int index) {
        // Steps forward only: an index below the current chest's leaves that chest in place. From
        // index 0, FullChest(2) takes two NextChest calls and FullChest(0) none, so the picture
        // cases count on a world that starts at the first chest.
        auto& chest = CurrentChest::FindOrInitialze();
        while (chest.index() < index) chest.NextChest();
        chest.IncreaseProgress(15, 6000, 1);
        chest.Save();
        return chest;
    }

    // The callback holds references to this function's parameters, so it may only run before
    // OpenPopup returns. It hands over the chest before the opening gets going, as the popup has
    // no contents without it.
    OpenChestPopupView& Open(::Tavorin::Tessaro::Shared::Model::Chests::Chest& chest, bool transparentMode) {
        return manager->OpenPopup<OpenChestPopupView>(
            [&](OpenChestPopupView& popup) { popup.Initialize(chest, transparentMode); });
    }

    // Runs until the reveal has ended; false when it did not within `seconds` of game time.
    bool RunUntilFinished(OpenChestPopupView& popup, float seconds) {
        // Game seconds become a limit in frames at 60 a second, so 30 seconds allow 1800 frames.
        // The cast drops a fraction of a frame, and callers therefore pass some room on top of the
        // reveal's own length.
        return app.RunUntil([&] { return popup.animationFinished(); }, static_cast<int>(seconds * 60));
    }

    // Collects by level rather than by text, so anything at Error or above counts. Comparing the
    // result with an empty list prints the unexpected messages themselves when a test fails.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& line : log.lines)
            if (line.level >= Engine::LogLevel::Error) errors.push_back(line.message);
        return errors;
    }

    ::Tavorin::Tessaro::Shared::Model::CapturedLog log;
    ChestTestWorld world;
    Engine::Headless::TestApp app;
    PopupManager* manager = nullptr;
};

struct OpeningCase {
    std::string name;
    bool transparentMode;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter of a failing case.
// Without it the struct would be shown as raw bytes.
void PrintTo(const OpeningCase& c, std::ostream* out) { *out << c.name; }

// The parameter comes in through WithParamInterface and not TestWithParam, because TestWithParam
// derives from testing::Test itself and the fixture already brings that base.
class ChestOpeningTest : public OpenChestPopupViewTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(ChestOpeningTest, theCounterCountsDownAsEachTreasureLeavesAndTheEndShowsTheButtonOnlyStandalone) {
    const bool transparent = GetParam().transparentMode;
    auto& popup = Open(FullChest(1), transparent);
    // The opening does not start within the call, so the test first waits for it. The checks that
    // follow need the moment before the first treasure leaves, while the counter still shows the
    // full count.
    ASSERT_TRUE(app.RunUntil([&] { return popup.opening(); }, 60));
    const int count = static_cast<int>(popup.treasures().size());
    ASSERT_GE(count, 3) << "cards, the extra move and the coins";
    EXPECT_EQ(popup.amountCounterText()->text, std::to_string(count));
    EXPECT_EQ(popup.backgroundChild()->ActiveSelf(), !transparent);
    EXPECT_FALSE(popup.buttonChild()->ActiveSelf());
    EXPECT_EQ(popup.material(), ::Tavorin::Tessaro::Shared::Model::Chests::ChestMaterial::Silver);
    EXPECT_TRUE(popup.popupChestsOpenChild()->FindChild("Silver")->ActiveSelf());
    EXPECT_FALSE(popup.popupChestsOpenChild()->FindChild("Wooden")->ActiveSelf());

    std::vector<std::string> counts;
    // A negative time means that the opening has not ended yet. The first frame that finds
    // opening() false stores the game time once, and the reveal's length is measured from there,
    // without the opening before it.
    double openedAt = -1;
    // The condition also does the sampling: it is asked again as the frames go by and notes the
    // counter only when its text differs from the last one noted. Four frames showing 3, 3, 2, 2
    // leave just "3" and "2".
    ASSERT_TRUE(app.RunUntil([&] {
        if (openedAt < 0 && !popup.opening()) openedAt = Engine::Time::GameTime();
        const std::string text = popup.amountCounterText()->text;
        if (counts.empty() || counts.back() != text) counts.push_back(text);
        return popup.animationFinished();
    }, 60 * 30));
    std::vector<std::string> countdown;
    // The expected list runs down to 0 and so has one entry more than there are treasures: three
    // treasures give 3, 2, 1, 0. Comparing whole lists also catches a skipped number or a counter
    // that goes up again.
    for (int left = count; left >= 0; --left) countdown.push_back(std::to_string(left));
    EXPECT_EQ(counts, countdown);
    // The standalone opening plays before the reveal; transparent, the reveal starts at once.
    auto* animator = popup.GetGameObject().GetComponent<Engine::Animator>();
    EXPECT_EQ(animator->CurrentStateName(), transparent ? "Idle" : "End");
    // The tolerance of 0.15 seconds is nine frames at 60 a second, enough for a start and an end
    // that are each noticed only at a frame's boundary.
    EXPECT_NEAR(Engine::Time::GameTime() - openedAt, popup.RevealSeconds(), 0.15);
    EXPECT_EQ(popup.buttonChild()->ActiveSelf(), !transparent);
    EXPECT_EQ(static_cast<int>(popup.treasuresChild()->Children().size()), count);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Modes, ChestOpeningTest,
                         ::testing::Values(OpeningCase{"standalone", false}, OpeningCase{"transparent", true}),
                         TestSupport::NameFrom<&OpeningCase::name>{});

TEST_F(OpenChestPopupViewTest, whilePausedTheNextTreasureWaits) {
    auto& popup = Open(FullChest(1), true);
    // Index 1 means that the first treasure has left and the second is due. Pausing here, in the
    // middle of the sequence, shows that the wait between two treasures is held and not just the
    // start.
    ASSERT_TRUE(app.RunUntil([&] { return popup.nextTreasureIndex() == 1; }, 120));
    popup.paused = true;
    app.AdvanceGameSeconds(8);
    EXPECT_EQ(popup.nextTreasureIndex(), 1);
    EXPECT_FALSE(popup.animationFinished());
    popup.paused = false;
    // One treasure is already out, so a whole reveal's length plus a second is more than the rest
    // needs. Failing here would mean that the pause lost the sequence instead of holding it.
    EXPECT_TRUE(RunUntilFinished(popup, popup.RevealSeconds() + 1));
}

TEST_F(OpenChestPopupViewTest, twoHundredFiftyCoinsCountUpInTwoSecondsAndTheBoosterBarReachesItsNeed) {
    auto& popup = Open(FullChest(1), true);
    ASSERT_TRUE(RunUntilFinished(popup, 30));
    // Taken as soon as the reveal has ended, since the last treasure starts counting when it is
    // placed. Any frames run between these two lines would shorten the measured count.
    const double placedAt = Engine::Time::GameTime();
    CurrencyTreasureView* coins = nullptr;
    BoosterTreasureView* cards = nullptr;
    // Each view is looked up on every child until its first match, so the test does not depend on
    // the order of the cards and the extra move in the row.
    for (auto* child : popup.treasuresChild()->Children()) {
        if (!coins) coins = child->GetComponent<CurrencyTreasureView>();
        if (!cards) cards = child->GetComponent<BoosterTreasureView>();
    }
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(cards, nullptr);
    // The coins are the last treasure: placed just now, counting from 0.
    const auto& coinTreasure = dynamic_cast<const ::Tavorin::Tessaro::Shared::Model::Chests::CurrencyTreasure&>(*popup.treasures().back());
    // The cast above throws std::bad_cast if the last treasure is no currency, so only the amount
    // is left to check. Everything below is measured against 250.
    ASSERT_EQ(coinTreasure.valueIncrease(), 250);
    std::vector<int> shown;
    // Notes each new value on the way and stops at the full amount. The result is not checked
    // here: if the 180 frames run out, the last value noted is not 250 and the next expectations
    // fail with it.
    app.RunUntil([&] {
        const int value = std::stoi(coins->textValue()->text);
        if (shown.empty() || shown.back() != value) shown.push_back(value);
        return value == coinTreasure.valueIncrease();
    }, 60 * 3);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 250);
    EXPECT_NEAR(Engine::Time::GameTime() - placedAt, CurrencyTreasureView::COUNT_UP_SECONDS, 0.1);
    EXPECT_GT(shown.size(), 10u) << "the count shows its way up";
    // Equal neighbours were already left out while sampling, so this can fail only when the number
    // steps back.
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]);
    EXPECT_EQ(coins->textTitle()->text, ::Tavorin::Tessaro::Shared::Model::Currencies::Currency::coins().friendlyName());

    // 10 cards of the 15 its last level needs: the chest's 6 cards are cut to the 5 missing,
    // and the bar of level 2 (5 to 15) runs from 5 to its need.
    auto* bar = cards->progressBar();
    EXPECT_FALSE(cards->isUnlockEvent());
    EXPECT_EQ(cards->textValue()->text, "x5");
    // The bar counts from the lower bound of the level's range, not from zero: its length is 15 -
    // 5 = 10, it starts at 10 - 5 = 5 and ends at 15 - 5 = 10, which is full.
    EXPECT_EQ(bar->progressMax, 10);
    EXPECT_EQ(bar->progressBefore, 5);
    EXPECT_EQ(bar->progressAfter, 10);
    app.AdvanceGameSeconds(2);
    EXPECT_GE(bar->progress(), bar->progressMax);
    EXPECT_TRUE(cards->GetGameObject().FindChild("UpgradeAvailable")->ActiveSelf());
    EXPECT_TRUE(cards->GetGameObject().FindChild("BoosterCardReel1")->ActiveSelf());
    EXPECT_FALSE(cards->GetGameObject().FindChild("BoosterCardReel2")->ActiveSelf());
    EXPECT_EQ(Game::Model::Boosters::Booster::FindByName(Game::Model::Boosters::BoosterName::Moves)->cards(), 15)
        << "credited once, at the opening";
}

// --- a reveal that always ends --------------------------------------------------------------------

// A treasure template: in the row until the popup wakes, beside it afterwards.
Engine::GameObject* Template(Engine::GameObject& content, const std::string& name) {
    // Looks in the row first and then directly below the content, so a case can break the layout
    // on either side of the popup's waking. The result is null when neither place has the
    // template, and the cases use it unchecked.
    auto* inRow = content.Find("Treasures/" + name);
    return inRow ? inRow : content.FindChild(name);
}

struct BrokenRevealCase {
    std::string name;
    // Breaks the popup's layout before it opens.
    std::function<void(Engine::GameObject& content)> breakLayout;
    // Breaks the chest before it opens.
    bool chestOpenedAlready;
    // The number of treasures that end without an object in the row. It is 0 for the chest that
    // cannot open, because there every treasure still has to appear.
    int skippedTreasures;
    std::string error;
};

void PrintTo(const BrokenRevealCase& c, std::ostream* out) { *out << c.name; }

class BrokenRevealTest : public OpenChestPopupViewTest, public ::testing::WithParamInterface<BrokenRevealCase> {};

TEST_P(BrokenRevealTest, theRevealLogsSkipsAndStillEndsWithTheButton) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // The popup is fetched from the manager before it is opened, so that its layout can be broken
    // while it is still hidden. An empty breakLayout has to be skipped, as calling an empty
    // std::function throws.
    auto& popup = manager->GetPopupView<OpenChestPopupView>();
    if (GetParam().breakLayout) GetParam().breakLayout(popup.GetGameObject());
    app.RunFrames(1);
    auto& chest = FullChest(1);
    // Opening the chest here makes the popup's own attempt the second one, and that is the failure
    // this case is about.
    if (GetParam().chestOpenedAlready) chest.Open();
    Open(chest, false);
    ASSERT_TRUE(app.RunUntil([&] { return popup.animationFinished(); }, 60 * 30));
    EXPECT_TRUE(popup.buttonChild()->ActiveSelf());
    EXPECT_EQ(static_cast<int>(popup.treasuresChild()->Children().size()),
              static_cast<int>(popup.treasures().size()) - GetParam().skippedTreasures);
    const auto errors = Errors();
    // This has to be an assertion that ends the test, because front() on an empty vector is
    // undefined behaviour.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find(GetParam().error), std::string::npos) << errors.front();
    // The standalone popup can be left.
    popup.OpenPressed();
    // Both conditions are needed: isOpen() turns false as soon as the close begins, while the
    // manager lists the popup as closing until it has faded out.
    EXPECT_TRUE(app.RunUntil([&] { return !popup.isOpen() && !manager->hasClosingPopups(); }, 60));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenRevealTest,
    ::testing::Values(
        BrokenRevealCase{"aTreasureWithoutTemplate",
                         [](Engine::GameObject& content) { Engine::DestroyImmediate(Template(content, "CurrencyTreasure")); },
                         false, 1, "No template for the treasure CurrencyTreasure"},
        BrokenRevealCase{"aViewThatThrows",
                         [](Engine::GameObject& content) {
                             // The coins' template carries the view of another treasure.
                             auto* coins = Template(content, "CurrencyTreasure");
                             // Swapping the component leaves a template that is found by name but
                             // holds a view made for the extra move. The failure then comes from
                             // showing the treasure, not from looking up its template as in the
                             // case before.
                             Engine::Destroy(coins->GetComponent<CurrencyTreasureView>());
                             coins->AddComponent<ExtraMoveTreasureView>();
                         },
                         false, 1, "Showing the treasure CurrencyTreasure failed"},
        BrokenRevealCase{"aChestThatCannotOpen", {}, true, 0, "Opening the chest failed"}),
    TestSupport::NameFrom<&BrokenRevealCase::name>{});

// --- pictures ------------------------------------------------------------------------------------

TEST_F(OpenChestPopupViewTest, theStandaloneRevealShowsTheRowOfTreasures) {
    auto& popup = Open(FullChest(2), false);
    ASSERT_TRUE(app.RunUntil([&] { return popup.animationFinished(); }, 60 * 30));
    // The coins count up for two seconds after the last treasure is placed. Waiting 2.5 seconds
    // puts the picture after that, when the numbers stand still.
    app.AdvanceGameSeconds(2.5f);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "popups/open-chest-reveal"));
}

struct MaterialCase {
    std::string name;
    int chestIndex;
};

void PrintTo(const MaterialCase& c, std::ostream* out) { *out << c.name; }

class ChestMaterialPicturesTest : public OpenChestPopupViewTest, public ::testing::WithParamInterface<MaterialCase> {};

TEST_P(ChestMaterialPicturesTest, theOpenChestShowsItsMaterial) {
    auto& popup = Open(FullChest(GetParam().chestIndex), false);
    // Held before the first treasure, so the picture shows the opened chest alone.
    popup.paused = true;
    // Two waits are needed, because opening() is also false before the opening has begun. Waiting
    // only for its end would succeed at once and picture a chest that is still shut.
    ASSERT_TRUE(app.RunUntil([&] { return popup.opening(); }, 60));
    ASSERT_TRUE(app.RunUntil([&] { return !popup.opening(); }, 180));
    app.RunFrames(2);
    ASSERT_EQ(popup.nextTreasureIndex(), 0);
    // Ties the index to the material before the picture is compared, so a changed chest order
    // fails here with a name and not as a puzzling difference between pictures.
    ASSERT_EQ(::Tavorin::Tessaro::Shared::Model::EnumUtil::Name(popup.material()), GetParam().name);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "popups/open-chest-" + GetParam().name));
}

// Each name serves three times: as the test's suffix, as the expected material and as the end of
// the picture's name, so "Gold" is compared with popups/open-chest-Gold.
INSTANTIATE_TEST_SUITE_P(Materials, ChestMaterialPicturesTest,
                         ::testing::Values(MaterialCase{"Wooden", 0}, MaterialCase{"Silver", 1}, MaterialCase{"Gold", 2},
                                           MaterialCase{"Magical", 8}),
                         TestSupport::NameFrom<&MaterialCase::name>{});

}  // namespace
}  // namespace Tavorin::Tessaro::Main::View::OpenChestPopup
