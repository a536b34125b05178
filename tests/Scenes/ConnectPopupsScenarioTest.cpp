// Connecting the social account through the game's scenes over a social network the test
// answers for, with the stub cloud raising its syncs by hand: a new cloud account ends in the
// success popup, an existing one in the reconnection popup, no login or no sync within 30 s in
// the failure popup, which tries again; a resumed app starts the check on its own; and the
// settings lead to the connect and disconnect popups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Main/View/ConnectPopup/ConnectPopupView.h"
#include "Main/View/ConnectionFailurePopup/ConnectionFailurePopupView.h"
#include "Main/View/ConnectionSuccessPopup/ConnectionSuccessPopupView.h"
#include "Main/View/DisconnectPopup/DisconnectPopupView.h"
#include "Main/View/LoadingPopup/LoadingPopupView.h"
#include "Main/View/ReconnectionSuccessPopup/ReconnectionSuccessPopupView.h"
#include "Main/View/SettingsPopup/SettingsPopupView.h"
#include "Main/View/StartPopup/StartPopupView.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/MapEntrySteps.h"
#include "Shared/Model/Database/SyncDatabase.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/Model/TypeFactory.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Main::View::PopupView;
using Main::View::ConnectionFailurePopup::ConnectionFailurePopupView;
using Main::View::ConnectionSuccessPopup::ConnectionSuccessPopupView;
using Main::View::ConnectPopup::ConnectPopupView;
using Main::View::DisconnectPopup::DisconnectPopupView;
using Main::View::LoadingPopup::LoadingPopupView;
using Main::View::ReconnectionSuccessPopup::ReconnectionSuccessPopupView;
using Shared::Model::Database::SyncDatabase;
using Shared::Model::SocialNetworks::SocialNetwork;
using Testing::GameFlowHarness;

// Shared by the picture checks of the connect popups, so a change here affects each of them.
constexpr TestSupport::PictureTolerance kTolerance{.channel = 4, .pixels = 200};

// A started network whose login the test finishes.
class LoginNetwork final : public SocialNetwork {
public:
    // Counts calls, so a test can tell that a second press was refused or that no press was needed
    // at all.
    int connects = 0;
    int disconnects = 0;

    // Kept apart from construction, so the tests decide when the network becomes ready.
    void Start() { SetInitialized(true); }
    // Only notes that a login has begun. The answer stays open until the test calls FinishLogin,
    // which is what lets the loading popup be observed in between.
    void Connect() override {
        ++connects;
        SetConnectStartedAt(AppTime());
    }
    // The state is updated before the event, so a listener already sees the new connection. A
    // login that was not completed raises no event; it shows only in the start time, set back to
    // -1, and in the connection flag.
    void FinishLogin(bool loggedIn) {
        SetConnectStartedAt(-1);
        SetConnected(loggedIn);
        if (loggedIn) TriggerConnectionChanged(true);
    }
    // Answers at once, without a step for the test to finish, and again sets the state before it
    // raises the event.
    void Disconnect() override {
        ++disconnects;
        SetConnected(false);
        TriggerConnectionChanged(false);
    }
};

class ConnectFlow {
public:
    // Both members exist when this body runs, so the login network is already registered when the
    // map is entered and its instance is started afterwards.
    ConnectFlow() {
        EXPECT_NO_FATAL_FAILURE(Testing::EnterMapAt(game, 8));
        network().Start();
    }
    // The cast is not checked at run time. It holds because the registration below makes the
    // factory build a LoginNetwork, so this must not be used with a harness that lacks that
    // registration.
    LoginNetwork& network() const { return static_cast<LoginNetwork&>(SocialNetwork::instance()); }
    template <typename T>
    T& Popup() const {
        return game.popups()->GetPopupView<T>();
    }
    bool Open(const PopupView& popup) const { return game.popups()->IsPopupOpen(popup); }
    // The limit of 300 frames suits popups that open at once. Waits for the login or the cloud
    // pass a larger one.
    bool RunUntilTakesTaps(const PopupView& popup, int frames = 300) {
        return game.app.RunUntil([&] { return Testing::PopupTakesTaps(&popup); }, frames);
    }
    void Tap(const Engine::Button* button) {
        ASSERT_NE(button, nullptr);
        game.app.TapWorld(button->GetGameObject().GetTransform().Position());
    }
    ConnectPopupView& OpenConnect() {
        game.mainView()->OpenConnectPopup();
        auto& connect = Popup<ConnectPopupView>();
        EXPECT_TRUE(RunUntilTakesTaps(connect));
        return connect;
    }
    // The press, and the loading popup over the connect popup while the login runs.
    void PressConnect(ConnectPopupView& connect) {
        ASSERT_TRUE(connect.facebookConnectButton()->Interactable());
        Tap(connect.facebookConnectButton());
        game.app.RunFrames(2);
        // The counts are exact totals for the network and not differences, so this helper fits the
        // first press of a flow only.
        EXPECT_EQ(network().connects, 1);
        EXPECT_TRUE(Open(Popup<LoadingPopupView>()));
        EXPECT_FALSE(connect.facebookConnectButton()->Interactable()) << "no second press while connecting";
        // Touches the button again while it is disabled. The count must stay at 1.
        Tap(connect.facebookConnectButton());
        game.app.RunFrames(2);
        EXPECT_EQ(network().connects, 1);
    }

    // Declared before the registration, so it is built first and destroyed last: the registration
    // is withdrawn while the game still exists.
    GameFlowHarness game;
    // After the game's scenes are registered, which drop a social network without settings.
    Shared::Model::ScopedTypeRegistration<SocialNetwork> registration{SocialNetwork::FACEBOOK_TYPE,
                                                                      [] { return std::make_unique<LoginNetwork>(); }};
};

// --- the outcomes of a press ----------------------------------------------------------------------

enum class Outcome { Success, Reconnection, Failure };

struct ConnectCase {
    const char* name;
    bool loggedIn;
    int syncsAfterLogin;        // cloud syncs raised once the login is through
    // Passed on with each sync after the login. True has to end in the success popup, false in the
    // one for a reconnection.
    bool firstSync;             // the cloud account is new
    bool syncBeforePress;       // a sync from before the press, which does not count
    float secondsBeforeAnswer;  // of game time from the press to the login's answer
    Outcome outcome;
    const char* golden;
};
void PrintTo(const ConnectCase& c, std::ostream* os) { *os << c.name; }

class ConnectOutcomeTest : public ::testing::TestWithParam<ConnectCase> {};

// The steps keep the order of a real login: an optional early sync, the press, the wait, the
// login's answer, then the syncs. The same checks then require the expected popup and rule out the
// other two.
TEST_P(ConnectOutcomeTest, aPressEndsInThePopupOfWhatTheLoginAndTheCloudAnswered) {
    const ConnectCase& c = GetParam();
    ConnectFlow flow;
    auto& connect = flow.OpenConnect();
    // Of all the cases this holds for the new account alone, so the connect popup is pictured once
    // and not in every run.
    if (c.golden && c.outcome == Outcome::Success) {
        EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game.app, "popups/connect", kTolerance));
    }
    if (c.syncBeforePress) SyncDatabase::instance().TriggerDatabaseSynced(false);
    ASSERT_NO_FATAL_FAILURE(flow.PressConnect(connect));
    // A sync raised before the press must leave no trace in the counter, or it could be taken for
    // the answer to this login.
    EXPECT_EQ(connect.syncCounter(), 0);
    EXPECT_TRUE(connect.checking());
    flow.game.app.AdvanceGameSeconds(c.secondsBeforeAnswer);
    flow.network().FinishLogin(c.loggedIn);
    // Lets the game run a few frames with the answered login before the syncs arrive. With no
    // syncs in the case, the loop below does nothing.
    flow.game.app.RunFrames(3);
    for (int sync = 0; sync < c.syncsAfterLogin; ++sync) SyncDatabase::instance().TriggerDatabaseSynced(c.firstSync);

    // All three popups exist as views whether open or not, so the expected one can be picked by
    // reference and compared by address with the others below.
    PopupView* result = nullptr;
    switch (c.outcome) {
        case Outcome::Success: result = &flow.Popup<ConnectionSuccessPopupView>(); break;
        case Outcome::Reconnection: result = &flow.Popup<ReconnectionSuccessPopupView>(); break;
        case Outcome::Failure: result = &flow.Popup<ConnectionFailurePopupView>(); break;
    }
    // Without a sync the cloud has 30 s from the login.
    ASSERT_TRUE(flow.RunUntilTakesTaps(*result, 60 * 33));
    EXPECT_FALSE(flow.Open(connect));
    for (PopupView* other :
         std::vector<PopupView*>{&flow.Popup<ConnectionSuccessPopupView>(), &flow.Popup<ReconnectionSuccessPopupView>(),
                                 &flow.Popup<ConnectionFailurePopupView>()})
        if (other != result) {
            EXPECT_FALSE(flow.Open(*other)) << other->popupName();
        }
    if (c.golden) {
        // Once the first link's diamonds have flown to their counter.
        flow.game.app.AdvanceGameSeconds(2);
        EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game.app, c.golden, kTolerance));
    }
    EXPECT_EQ(flow.game.ErrorLines(), std::vector<std::string>{});
}

// Two cases share an ending for different reasons: without any sync the 30 s run out, and with a
// sync from before the press they must run out just the same. Two syncs must still lead to one
// result, and an answer after 25 s still counts.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConnectOutcomeTest,
    ::testing::Values(
        ConnectCase{"newAccount", true, 1, true, false, 1, Outcome::Success, "popups/connection-success"},
        ConnectCase{"existingAccount", true, 1, false, false, 1, Outcome::Reconnection, "popups/reconnection-success"},
        ConnectCase{"twoSyncsOfANewAccount", true, 2, true, false, 1, Outcome::Success, nullptr},
        ConnectCase{"loginCancelled", false, 0, false, false, 1, Outcome::Failure, "popups/connection-failure"},
        ConnectCase{"loginTakesItsWholeWindow", true, 1, true, false, 25, Outcome::Success, nullptr},
        ConnectCase{"noSyncWithin30Seconds", true, 0, false, false, 1, Outcome::Failure, nullptr},
        ConnectCase{"onlyASyncFromBeforeThePress", true, 0, false, true, 1, Outcome::Failure, nullptr}),
    TestSupport::NameFrom<&ConnectCase::name>{});

TEST(ConnectPopupsScenarioTest, theFailurePopupTriesAgainInANewConnectPopup) {
    ConnectFlow flow;
    auto& connect = flow.OpenConnect();
    ASSERT_NO_FATAL_FAILURE(flow.PressConnect(connect));
    flow.network().FinishLogin(false);
    auto& failure = flow.Popup<ConnectionFailurePopupView>();
    // About 4 s at 60 frames a second, far less than the 30 s given to the cloud, so a refused
    // login has to be reported without that wait.
    ASSERT_TRUE(flow.RunUntilTakesTaps(failure, 60 * 4));
    flow.game.app.TapObject("PopupManager/ConnectionFailurePopup/ConnectionFailurePopupContent/Buttons/ConnectButton");
    // The view is the same object as before the failure. Its button working again shows that the
    // new opening has cleared the state of the last attempt.
    ASSERT_TRUE(flow.RunUntilTakesTaps(connect));
    EXPECT_FALSE(flow.Open(failure));
    EXPECT_TRUE(connect.facebookConnectButton()->Interactable());
}

TEST(ConnectPopupsScenarioTest, anAppBackFromTheLoginScreenStartsTheCheckWithoutAPress) {
    ConnectFlow flow;
    auto& connect = flow.OpenConnect();
    EXPECT_FALSE(connect.checking());
    // The login screen took the player away and they come back logged in.
    flow.game.app.App().SetPaused(true);
    flow.network().FinishLogin(true);
    flow.game.app.App().SetPaused(false);
    // No frame has been run since the resume, so the check cannot have been started by an ordinary
    // update.
    EXPECT_TRUE(connect.checking()) << "started by the resume itself";
    // Raised after the check has begun, as a sync from before it would not count.
    SyncDatabase::instance().TriggerDatabaseSynced(false);
    EXPECT_TRUE(flow.RunUntilTakesTaps(flow.Popup<ReconnectionSuccessPopupView>(), 60 * 3));
    // Confirms that the login was found on the resume and not begun by the popup.
    EXPECT_EQ(flow.network().connects, 0);
}

TEST(ConnectPopupsScenarioTest, aPressWithoutASocialNetworkEndsInTheFailurePopup) {
    // A ConnectFlow would register the login network, so the bare harness is used here.
    GameFlowHarness game;  // the stub network: never started, a connect does nothing
    ASSERT_NO_FATAL_FAILURE(Testing::EnterMapAt(game, 8));
    game.mainView()->OpenConnectPopup();
    auto& connect = game.popups()->GetPopupView<ConnectPopupView>();
    ASSERT_TRUE(game.app.RunUntil([&] { return Testing::PopupTakesTaps(&connect); }, 300));
    game.app.TapWorld(connect.facebookConnectButton()->GetGameObject().GetTransform().Position());
    auto& failure = game.popups()->GetPopupView<ConnectionFailurePopupView>();
    ASSERT_TRUE(game.app.RunUntil([&] { return Testing::PopupTakesTaps(&failure); }, 60 * 4));
    EXPECT_FALSE(game.popups()->IsPopupOpen(connect));
    // The loading popup must not stay behind and cover the failure.
    EXPECT_FALSE(game.popups()->IsPopupOpen(game.popups()->GetPopupView<LoadingPopupView>()));
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

// --- from the title screen and the settings ---------------------------------------------------------

TEST(ConnectPopupsScenarioTest, theTitlesConnectButtonOpensTheConnectPopup) {
    GameFlowHarness game;
    // Registered after the harness has been built and before the game runs towards the title, the
    // same order that ConnectFlow gets from its members.
    Shared::Model::ScopedTypeRegistration<SocialNetwork> registration{SocialNetwork::FACEBOOK_TYPE,
                                                                      [] { return std::make_unique<LoginNetwork>(); }};
    ASSERT_TRUE(game.app.RunUntil(Testing::StartPopupTakesTaps, 900));
    // The network becomes ready only once the title is up, and two frames pass before the button
    // is touched.
    static_cast<LoginNetwork&>(SocialNetwork::instance()).Start();
    game.app.RunFrames(2);
    game.app.TapObject("PopupManager/StartPopup/StartPopupContent/FacebookDisconnectedContainer/FacebookConnect");
    auto& connect = game.popups()->GetPopupView<ConnectPopupView>();
    EXPECT_TRUE(game.app.RunUntil([&] { return Testing::PopupTakesTaps(&connect); }, 300));
}

TEST(ConnectPopupsScenarioTest, theSettingsLeadToConnectAndOnceConnectedToDisconnect) {
    ConnectFlow flow;
    constexpr const char* SETTINGS = "PopupManager/SettingsPopup/SettingsPopupContent/";
    auto& settings = flow.Popup<Main::View::SettingsPopup::SettingsPopupView>();
    flow.game.app.TapObject("MapView/CanvasUI/SettingsButton");
    ASSERT_TRUE(flow.RunUntilTakesTaps(settings));
    EXPECT_FALSE(settings.connectedContainer()->ActiveSelf());
    flow.game.app.TapObject(std::string(SETTINGS) + "FacebookDisconnectedContainer/Connect");
    auto& connect = flow.Popup<ConnectPopupView>();
    ASSERT_TRUE(flow.RunUntilTakesTaps(connect));
    EXPECT_FALSE(flow.Open(settings));
    // Closes by the handler and without connecting, so the second half of the test begins with the
    // account still unlinked.
    connect.ClosePressed();
    ASSERT_TRUE(flow.game.RunUntilMapTakesTaps());

    // The login is completed directly on the network, since only the state that the settings show
    // matters here.
    flow.network().FinishLogin(true);
    flow.game.app.TapObject("MapView/CanvasUI/SettingsButton");
    ASSERT_TRUE(flow.RunUntilTakesTaps(settings));
    // Both containers are checked, so the settings must swap them and not just add the second one.
    EXPECT_TRUE(settings.connectedContainer()->ActiveSelf());
    EXPECT_FALSE(settings.disconnectedContainer()->ActiveSelf());
    flow.game.app.TapObject(std::string(SETTINGS) + "FacebookConnectedContainer/Disconnect");
    auto& disconnect = flow.Popup<DisconnectPopupView>();
    ASSERT_TRUE(flow.RunUntilTakesTaps(disconnect));
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game.app, "popups/disconnect", kTolerance));
    flow.game.app.TapObject("PopupManager/DisconnectPopup/DisconnectPopupContent/Buttons/DisconnectButton");
    // The disconnect has to close its popup and give the map back to the player, with one call to
    // the network and the connection gone.
    ASSERT_TRUE(flow.game.RunUntilMapTakesTaps());
    EXPECT_EQ(flow.network().disconnects, 1);
    EXPECT_FALSE(SocialNetwork::instance().connected());
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
