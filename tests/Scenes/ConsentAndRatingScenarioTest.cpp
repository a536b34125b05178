// The two questions the game asks once, played by touches through the game's scenes: the
// privacy-policy consent from map level 3 on, which only its acceptance closes, with its text
// for a first acceptance and for a changed policy; and the rating request with its three pages,
// each answer stored and tracked once and followed by the map.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Services/Services.h"
#include "Main/View/ConsentPopup/ConsentPopupView.h"
#include "Main/View/RatingPopup/RatingPopupView.h"
#include "Map/Model/MapModel.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/MapEntrySteps.h"
#include "Shared/Model/Consent.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/LocalRemoteSettings.h"
#include "Shared/Model/RatingRequest.h"
#include "Shared/Model/RemoteSettingsService.h"
#include "Shared/Model/Settings.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Main::View::ConsentPopup::ConsentPopupView;
using Main::View::RatingPopup::RatingPopupView;
using Shared::Model::Consent;
using Shared::Model::RatingRequest;
using Testing::GameFlowHarness;
using State = RatingRequest::State;

// The consent and rating suites share this one tolerance, so a change here loosens or tightens the
// picture comparisons of both.
constexpr TestSupport::PictureTolerance kTolerance{.channel = 4, .pixels = 200};

// The downcast is unchecked: it holds as long as the registered app service is an Engine::AppInfo.
// The tests need that type for its openedUrls list, which shows which links the game opened.
Engine::AppInfo& App() { return static_cast<Engine::AppInfo&>(Engine::Services::App()); }

// Presses at the button's world position, so the touch goes through the game's own hit handling
// instead of calling the button. A null button fails the test but returns from this helper alone;
// the calling test goes on with its next line.
void Tap(GameFlowHarness& game, const Engine::Button* button) {
    ASSERT_NE(button, nullptr);
    game.app.TapWorld(button->GetGameObject().GetTransform().Position());
}

// --- consent ----------------------------------------------------------------------------------------

struct ConsentCase {
    const char* name;
    int level;
    int acceptedVersion;  // stored before the run; 0: never accepted
    int remoteVersion;
    bool shown;
    // Tells which of the two texts must be active, and is read only when shown is true.
    bool initialText;
    // Null skips the picture comparison; the checks on the popup's parts still run.
    const char* golden;
};
// GoogleTest finds this overload by its name and argument type and prints the case's name in
// failure messages in place of the struct's raw bytes.
void PrintTo(const ConsentCase& c, std::ostream* os) { *os << c.name; }

class ConsentPopupTest : public ::testing::TestWithParam<ConsentCase> {};

// Sets up a player with a given level and accepted version, starts play, and then splits: cases
// without a popup check that the map stays free of it, while the others try the ways round the
// popup before accepting.
TEST_P(ConsentPopupTest, theMapAsksForTheCurrentPolicyFromLevel3UntilItIsAcceptedAndNothingElseClosesIt) {
    const ConsentCase& c = GetParam();
    // The remote version is in place before the harness starts the game, so the game meets the
    // case's policy from its first frame.
    Shared::Model::RemoteSettingsService::Set(std::make_shared<Shared::Model::LocalRemoteSettings>(
        nlohmann::json{{"PrivacyPolicyVersion", c.remoteVersion}}));
    GameFlowHarness game;
    // In place of the acceptance the harness gives every player.
    auto& stored = Consent::instance();
    stored.SetAcceptedPrivacyPolicyVersion(c.acceptedVersion);
    stored.Save();
    // A precondition: if the case's remote version did not reach Consent, the later checks would
    // compare the acceptance with some other policy.
    ASSERT_EQ(stored.currentVersion(), c.remoteVersion);
    auto& map = Map::Model::MapModel::instance();
    // Current and previous level get the same number, so the saved map holds no step from one
    // level to the next. The save comes before the tap on play, which leads to the map.
    map.SetCurrentLevelNumberUncapped(c.level);
    map.SetPreviousLevelNumberUncapped(c.level);
    map.Save();
    ASSERT_TRUE(Testing::TapStartPlay(game.app));
    auto& consent = game.popups()->GetPopupView<ConsentPopupView>();
    if (!c.shown) {
        ASSERT_TRUE(game.RunUntilMapTakesTaps());
        // However often the map is entered.
        ASSERT_NO_FATAL_FAILURE(Testing::ReturnToMap(game));
        EXPECT_FALSE(consent.isOpen());
        return;
    }
    ASSERT_TRUE(game.app.RunUntil([&] { return Testing::PopupTakesTaps(&consent); }, 1200));
    // One text must be on and the other off. For olderPolicyAccepted (accepted 1, remote 2)
    // initialText is false, so the update text must be the active one.
    EXPECT_EQ(consent.initialText()->ActiveSelf(), c.initialText);
    EXPECT_EQ(consent.updateText()->ActiveSelf(), !c.initialText);
    EXPECT_EQ(consent.closeButtonChild(), nullptr);
    if (c.golden) {
        EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, c.golden, kTolerance));
    }

    // Neither the back key nor a tap beside the panel nor reading the policy lets the player by.
    game.app.PressBack();
    game.app.TapWorld(consent.GetGameObject().GetTransform().Position() + Engine::Vector3{0, -600, 0});
    // Reading the policy opens its link outside the game. The frames run afterwards give a popup
    // that wrongly closed on any of the three inputs time to do so before isOpen is checked.
    Tap(game, consent.siteButton());
    game.app.RunFrames(30);
    EXPECT_TRUE(consent.isOpen());
    ASSERT_FALSE(App().openedUrls.empty());
    EXPECT_EQ(App().openedUrls.back(), Consent::PRIVACY_POLICY_URL);
    // Opening the link must not count as consent, so the acceptance is still missing here.
    EXPECT_FALSE(Consent::instance().privacyPolicyAccepted());

    Tap(game, consent.acceptButton());
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    EXPECT_TRUE(Consent::instance().privacyPolicyAccepted());
    // Reads the saved key itself rather than asking Consent, which proves that the accepted
    // version was written. For olderPolicyAccepted the stored 1 has to become 2.
    EXPECT_EQ(Engine::Services::Settings().GetInt(Testing::ACCEPTED_POLICY_VERSION_KEY, 0), c.remoteVersion);
    EXPECT_EQ(game.log.CountContaining("Initializing tracking after privacy policy accept."), 1);
    ASSERT_NO_FATAL_FAILURE(Testing::ReturnToMap(game));
    EXPECT_FALSE(consent.isOpen()) << "asked once per policy";
}

// The first two cases differ in level alone (2 and 3, never accepted) and so pin the threshold.
// The last two keep level 12 and accepted version 1 and change the remote version: 2 asks again, 1
// does not.
INSTANTIATE_TEST_SUITE_P(
    Policies, ConsentPopupTest,
    ::testing::Values(ConsentCase{"neverAcceptedBelowLevel3", 2, 0, 1, false, false, nullptr},
                      ConsentCase{"neverAcceptedAtLevel3", 3, 0, 1, true, true, "popups/consent-initial"},
                      ConsentCase{"olderPolicyAccepted", 12, 1, 2, true, false, "popups/consent-update"},
                      ConsentCase{"currentPolicyAccepted", 12, 1, 1, false, false, nullptr}),
    TestSupport::NameFrom<&ConsentCase::name>{});

// --- rating -----------------------------------------------------------------------------------------

struct RatingCase {
    const char* name;
    bool enjoys;
    // The second page is the rate page or the feedback page, depending on enjoys; this is the
    // answer given on whichever of them comes.
    bool yesOnSecondPage;
    State stored;
    const char* openedUrlStart;  // null: nothing opened
    const char* golden;          // of the second page
};
// Gives failure messages the case's name, as the overload for the consent cases does.
void PrintTo(const RatingCase& c, std::ostream* os) { *os << c.name; }

class RatingPopupTest : public ::testing::TestWithParam<RatingCase> {};

// Answers the first page, checks that this merely picks the second page, answers that one, and
// then follows the result through the state, the saved setting, the opened link, the log and the
// return to the map.
TEST_P(RatingPopupTest, eachAnswerIsStoredAndTrackedOnceAndTheMapFollows) {
    const RatingCase& c = GetParam();
    GameFlowHarness game;
    ASSERT_NO_FATAL_FAILURE(Testing::EnterMapAt(game, 8));
    // As the won popup's Continue opens it.
    ASSERT_NE(game.mainView()->OpenPopupNamed("RatingPopupView"), nullptr);
    auto& rating = game.popups()->GetPopupView<RatingPopupView>();
    ASSERT_TRUE(game.app.RunUntil([&] { return Testing::PopupTakesTaps(&rating); }, 300));
    EXPECT_TRUE(rating.enjoyPage()->ActiveSelf());
    EXPECT_FALSE(rating.ratePage()->ActiveSelf());
    EXPECT_FALSE(rating.feedbackPage()->ActiveSelf());
    // The first page looks the same before any answer, so one of the four cases is enough to
    // compare its picture.
    if (c.enjoys && c.yesOnSecondPage) {
        EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, "popups/rating-enjoy", kTolerance));
    }

    Engine::GameObject* first = rating.enjoyPage();
    // Both pages name their buttons alike, so the path starts from the page's own path to reach
    // the button of the right page.
    game.app.TapObject(first->Path() + (c.enjoys ? "/Buttons/YesButton" : "/Buttons/NoButton"));
    game.app.RunFrames(30);
    Engine::GameObject* second = c.enjoys ? rating.ratePage() : rating.feedbackPage();
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_TRUE(second->ActiveSelf());
    EXPECT_EQ(RatingRequest::instance().state(), State::OPEN) << "nothing stored before the second answer";
    if (c.golden) {
        EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, c.golden, kTolerance));
    }

    // The links are counted from here, so the check after the answer sees just what the second tap
    // opened.
    const std::size_t urlsBefore = App().openedUrls.size();
    game.app.TapObject(second->Path() + (c.yesOnSecondPage ? "/Buttons/YesButton" : "/Buttons/NoButton"));
    // A single frame is run, so the state, the setting and the link must all be there at once and
    // not after the popup has closed.
    game.app.RunFrames(1);
    EXPECT_EQ(RatingRequest::instance().state(), c.stored);
    // The setting holds the state's name as text, not its number, so renaming an enumerator would
    // change what is stored.
    EXPECT_EQ(Engine::Services::Settings().GetString("RatingRequest.State", ""),
              Shared::Model::EnumUtil::Name(c.stored));
    // The list grows by one for RATE and FEEDBACK and stays as it was for the two declining
    // answers, whose openedUrlStart is null.
    ASSERT_EQ(App().openedUrls.size(), urlsBefore + (c.openedUrlStart ? 1 : 0));
    if (c.openedUrlStart) {
        // With position 0, rfind can match at the very start only, so a result of 0 means the link
        // begins with the expected text; anything else gives npos.
        EXPECT_EQ(App().openedUrls.back().rfind(c.openedUrlStart, 0), 0u) << App().openedUrls.back();
    }
    if (c.stored == State::FEEDBACK) {
        // The mail opens with the player's words to come after the support lines.
        EXPECT_EQ(App().openedUrls.back(), Shared::Model::Settings::instance().EmailLink("Feedback for Orvandel",
                                                                                       "Here's my feedback:"));
    }
    EXPECT_TRUE(game.mainView()->enteringMap()) << "on to the map";
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    EXPECT_FALSE(rating.isOpen());
    EXPECT_EQ(game.log.CountContaining(std::string("TrackRatingRequest: ") + Shared::Model::EnumUtil::Name(c.stored)),
              1);
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

// The cases are the four combinations of the two answers. Those that decline carry no picture
// because the case with the same first answer already compares that second page.
INSTANTIATE_TEST_SUITE_P(Answers, RatingPopupTest,
                         ::testing::Values(RatingCase{"rates", true, true, State::RATE,
                                                      "market://details?id=com.tavorin.tessaro", "popups/rating-rate"},
                                           RatingCase{"declinesToRate", true, false, State::NO_RATE, nullptr, nullptr},
                                           RatingCase{"writesFeedback", false, true, State::FEEDBACK,
                                                      "mailto:support@tavorin.games?subject=Feedback%20for%20Orvandel",
                                                      "popups/rating-feedback"},
                                           RatingCase{"declinesFeedback", false, false, State::NO_FEEDBACK, nullptr,
                                                      nullptr}),
                         TestSupport::NameFrom<&RatingCase::name>{});

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
