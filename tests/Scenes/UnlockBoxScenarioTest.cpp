// The boxes on the map that open as their level is unlocked, played by touches through the
// game's scenes: the gift of three power-ups at levels 12 and 38, given once, and the booster
// freed at level 45, marked new again; each box shows open once its popup is closed.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/SceneManager.h"
#include "Game/Model/Boosters/Booster.h"
#include "Main/View/UnlockBoosterBoxPopup/UnlockBoosterBoxPopupView.h"
#include "Main/View/UnlockPowerUpBoxPopup/UnlockPowerUpBoxPopupView.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/MapEntrySteps.h"
#include "Shared/Model/PowerUps/PowerUp.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Game::Model::Boosters::Booster;
using Game::Model::Boosters::BoosterName;
using Main::View::PopupView;
using Main::View::UnlockBoosterBoxPopup::UnlockBoosterBoxPopupView;
using Main::View::UnlockPowerUpBoxPopup::UnlockPowerUpBoxPopupView;
using Shared::Model::PowerUps::PowerUp;
using Testing::GameFlowHarness;

// Ends in a slash because Box appends the bare box name: "HammerPowerUp" becomes "MapView/Canvas
// Map/MapContainer/Content/Boxes/HammerPowerUp".
constexpr const char* BOXES_PATH = "MapView/Canvas Map/MapContainer/Content/Boxes/";

// Throws instead of returning null, so callers can use the reference unchecked and a misnamed box
// ends the test with its name in the message.
Engine::GameObject& Box(const std::string& name) {
    auto* box = Engine::SceneManager::FindObject(std::string(BOXES_PATH) + name, true);
    if (!box) throw std::runtime_error("no box " + name);
    return *box;
}
bool ShowsOpen(const std::string& box) { return Box(box).FindChild("Open")->ActiveSelf(); }

// Until the popup has finished opening (its open step runs frames after it is listed open).
bool RunUntilSettled(GameFlowHarness& game, PopupView& popup) {
    // Set only by the handler below, so the wait has to begin before the popup finishes opening.
    // If the event doesn't come within the limit of 1200, the result is false.
    bool finished = false;
    const Engine::Subscription subscription = game.popups()->OnOpenPopupFinished().Subscribe([&](PopupView& opened) {
        // Compared by address: another popup that finishes opening in the meantime doesn't end the
        // wait.
        if (&opened == &popup) finished = true;
    });
    return game.app.RunUntil([&] { return finished; }, 1200);
}
// Returns void because ASSERT_NE needs it. A null button is a fatal failure, but it leaves only
// this helper, not the calling test.
void TapButton(GameFlowHarness& game, Engine::Button* button) {
    ASSERT_NE(button, nullptr);
    game.app.TapWorld(button->GetGameObject().GetTransform().Position());
}

// One gift. wonLevel is the level before the one that unlocks the box, so 11 stands for the gift
// at level 12. Box, type, picture and title are separate fields because they can differ: the box
// RocketPowerUp gives the type Joker, with the picture Rocket and the title "New: Joker".
struct GiftCase {
    int wonLevel;
    const char* box;
    PowerUp::Type type;
    const char* picture;
    const char* title;
    const char* golden;
};

class PowerUpBoxTest : public ::testing::TestWithParam<GiftCase> {};

TEST_P(PowerUpBoxTest, theGiftOfTheUnlockedLevelIsShownGivenOnceAndTheBoxOpensAfterIt) {
    TestSupport::ExpectedErrorLog expectedErrors;
    const GiftCase& c = GetParam();
    GameFlowHarness game;
    ASSERT_NO_FATAL_FAILURE(Testing::EnterMapAt(game, c.wonLevel));
    const PowerUp& powerUp = PowerUp::FindByType(c.type);
    // Copied before the win, so the later checks measure the gift against whatever stock the
    // player starts with. powerUp is a reference, and amount() is read again through it each time.
    const int before = powerUp.amount();
    EXPECT_FALSE(ShowsOpen(c.box)) << "its level is still locked";
    Testing::WinLevel(c.wonLevel, false);
    ASSERT_NO_FATAL_FAILURE(Testing::ReenterMap(game));

    auto& popup = game.popups()->GetPopupView<UnlockPowerUpBoxPopupView>();
    ASSERT_TRUE(RunUntilSettled(game, popup));
    EXPECT_EQ(popup.powerUp(), &powerUp);
    EXPECT_EQ(popup.titleText()->text, c.title);
    EXPECT_EQ(popup.descriptionText()->text, powerUp.localizedDescription());
    EXPECT_EQ(popup.contentValueText()->text, "x3");
    // Goes through every power-up, so the case's own picture must be active and each of the others
    // inactive.
    for (PowerUp* each : PowerUp::FindAll()) {
        const std::string name = UnlockPowerUpBoxPopupView::PictureName(each->type());
        EXPECT_EQ(popup.powerUpPicture(each->type())->ActiveSelf(), name == c.picture) << name;
    }
    EXPECT_EQ(powerUp.amount(), before + 3) << "given as the popup opens";
    EXPECT_FALSE(ShowsOpen(c.box)) << "the box opens after its popup";
    game.app.RunFrames(2);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, c.golden, {.channel = 4, .pixels = 200}));

    TapButton(game, popup.buttonButton());
    // The box is checked only once the map takes taps again, since it still shows closed while the
    // popup is up.
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    EXPECT_TRUE(ShowsOpen(c.box));
    EXPECT_EQ(powerUp.amount(), before + 3);
    EXPECT_EQ(game.log.CountContaining("No unlock popup"), 0);

    // Opened again without a box, as nothing in the game does: it gives nothing more.
    game.mainView()->OpenPopup<UnlockPowerUpBoxPopupView>();
    // This call has its own flag and subscription, so the first opening can't satisfy the second
    // wait.
    ASSERT_TRUE(RunUntilSettled(game, popup));
    EXPECT_EQ(powerUp.amount(), before + 3);
    // Counts over the whole log: exactly one line means that the second opening logged the refusal
    // and the first did not.
    EXPECT_EQ(game.log.CountContaining("was given already"), 1);
}

// The box name becomes the test's suffix, so it must be unique among the cases and valid in a test
// name.
INSTANTIATE_TEST_SUITE_P(Gifts, PowerUpBoxTest,
                         ::testing::Values(GiftCase{11, "HammerPowerUp", PowerUp::Type::Hammer, "Hammer", "New: Hammer",
                                                    "popups/unlock-power-up-box-hammer"},
                                           GiftCase{37, "RocketPowerUp", PowerUp::Type::Joker, "Rocket", "New: Joker",
                                                    "popups/unlock-power-up-box-rocket"}),
                         [](const auto& info) { return std::string(info.param.box); });

TEST(BoosterBoxTest, theFreedBoosterIsShownInItsCageAndMarkedNewAgain) {
    TestSupport::ExpectedErrorLog expectedErrors;
    GameFlowHarness game;
    ASSERT_NO_FATAL_FAILURE(Testing::EnterMapAt(game, 44));
    Booster& fixer = *Booster::FindByName(BoosterName::Fixer);
    // The player has looked at it already.
    fixer.SetIsNew(false);
    // Stores the cleared flag, so that the Load further down would bring back false if the popup
    // changed only the object in memory.
    fixer.Save();
    Testing::WinLevel(44, false);
    ASSERT_NO_FATAL_FAILURE(Testing::ReenterMap(game));

    auto& popup = game.popups()->GetPopupView<UnlockBoosterBoxPopupView>();
    ASSERT_TRUE(RunUntilSettled(game, popup));
    EXPECT_EQ(popup.booster(), &fixer);
    EXPECT_TRUE(fixer.isNew());
    // Replaces the state in memory with the stored one before isNew is checked a second time.
    fixer.Load();
    EXPECT_TRUE(fixer.isNew()) << "stored";
    EXPECT_EQ(popup.titleBadgeTextText()->text, "You discovered " + fixer.friendlyName());
    // Asserted rather than expected, because front() on an empty list is undefined.
    ASSERT_EQ(popup.boosterChild()->Children().size(), 1u);
    // rfind with position 0 gives 0 only if the name begins with "FixerCharacter"; anything may
    // follow it.
    EXPECT_EQ(popup.boosterChild()->Children().front()->Name().rfind("FixerCharacter", 0), 0u);
    EXPECT_FALSE(ShowsOpen("FixerBooster"));
    EXPECT_EQ(game.log.CountContaining("UnlockBoxPopupOpen did not end"), 0) << "the entrance played to its end";
    game.app.RunFrames(2);
    EXPECT_TRUE(
        TestSupport::FrameMatchesGolden(game.app, "popups/unlock-booster-box-fixer", {.channel = 4, .pixels = 200}));

    TapButton(game, popup.buttonButton());
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    EXPECT_TRUE(ShowsOpen("FixerBooster"));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
