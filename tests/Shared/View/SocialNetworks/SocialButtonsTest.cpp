// The social buttons on a headless screen, frame by frame and by taps, over a scripted
// social network.
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/ObjectTemplates.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Main/View/MainView.h"
#include "Map/Model/MapModel.h"
#include "Scenes/Main/SocialTemplates.h"
#include "Scenes/SceneBuilding.h"
#include "ScriptedSocialNetwork.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/Model/SocialNetworks/AskFriendsRequest.h"
#include "Shared/Model/TypeFactory.h"
#include "Shared/View/SocialNetworks/FacebookLikeButton.h"
#include "TestSupport/MainViewStandIn.h"

namespace Tavorin::Tessaro::Shared::View::SocialNetworks {
namespace {

using Engine::GameObject;
using Engine::LogLevel;
using Model::SocialNetworks::AskFriendsRequest;
using Model::SocialNetworks::ScriptedSocialNetwork;
using Model::SocialNetworks::SocialNetwork;
using Scenes::SocialTemplates;
using namespace std::chrono_literals;

// Each test places a social button on a headless canvas, changes the state behind it (scripted
// network, map level or fake clock) and runs a frame so the button can follow. It then checks
// which children show and what a tap led to. Popups are recognised by their log lines, friend
// requests by the network's record, and opened pages by the app info. The test itself answers a
// recorded request by calling its stored callback. Time starts at this fixed moment and is
// advanced by hand, so countdown texts can be compared exactly.
const Engine::DateTime MORNING = *Engine::ParseUniversalSortable("2026-12-19 08:00:00Z");

class SocialButtonsTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the app exists and the scripted
    // network type is registered before anything here uses them.
    SocialButtonsTest() {
        Engine::Services::SetClock(clock);
        Engine::Services::SetApp(std::make_shared<Engine::AppInfo>());  // a live build: 12-hour blocks
        SocialTemplates::Register();
        GameObject& events = GameObject::Create("EventSystem");
        events.AddComponent<Engine::EventSystem>();
        events.AddComponent<Engine::StandaloneInputModule>();
        canvas = &GameObject::Create("Canvas");
        Scenes::SceneBuilding::AddCanvas(*canvas, "Popups", 0);
        canvas->AddComponent<Engine::GraphicRaycaster>();
        TestSupport::AddMainViewStandIn().openStartPopup = false;
        // The cast holds only because the registration in `scripted` makes instance() build a
        // ScriptedSocialNetwork; asking for the instance before that registration would break it.
        network = static_cast<ScriptedSocialNetwork*>(&SocialNetwork::instance());
    }
    // The package list is static and would outlast the test, so a list set by one like-button case
    // must not reach the next test.
    ~SocialButtonsTest() override { FacebookLikeButton::SetPackageList(nullptr); }

    // Runs one frame after cloning, so the button has had a chance to set its children to the
    // current state before the caller looks.
    GameObject& Place(const char* path) {
        GameObject& object = Engine::ObjectTemplates::Instantiate(path, canvas);
        app.RunFrames(1);
        return object;
    }
    // A path that is not found counts as not shown, and so does an active child under an inactive
    // parent.
    static bool Shown(GameObject& object, const char* path) {
        GameObject* found = object.Find(path);
        return found && found->ActiveInHierarchy();
    }

    Model::CapturedLog log;
    std::shared_ptr<Engine::FakeClock> clock = std::make_shared<Engine::FakeClock>(MORNING);
    Engine::Headless::TestApp app{Engine::ScreenInfo{720, 1280, 220}};
    // Declared after the app, so the registration is given up before the app is torn down.
    Model::ScopedTypeRegistration<SocialNetwork> scripted{SocialNetwork::FACEBOOK_TYPE,
                                                          [] { return std::make_unique<ScriptedSocialNetwork>(); }};
    GameObject* canvas = nullptr;
    ScriptedSocialNetwork* network = nullptr;
};

TEST_F(SocialButtonsTest, connectShowsOnlyWhenReadyAndUnconnectedAndTakesNoPressWhileConnecting) {
    GameObject& button = Place(SocialTemplates::CONNECT_BUTTON);
    EXPECT_FALSE(Shown(button, "Holder")) << "not initialised";
    network->Set(true, false);
    app.RunFrames(1);
    ASSERT_TRUE(Shown(button, "Holder"));
    auto* press = button.Find("Holder")->GetComponent<Engine::Button>();
    EXPECT_TRUE(press->Interactable());

    // Connecting leaves the button in view but not interactable; the tap that follows checks that
    // real input is refused as well as the flag.
    network->StartConnecting();
    app.RunFrames(1);
    EXPECT_FALSE(press->Interactable());
    app.TapObject("Canvas/FacebookConnectButton/Holder");
    app.RunFrames(1);
    EXPECT_EQ(log.CountContaining("OpenConnectPopup"), 0);

    network->StopConnecting();
    app.RunFrames(1);
    app.TapObject("Canvas/FacebookConnectButton/Holder");
    app.RunFrames(1);
    // Exactly one line also shows that the tap refused during connecting was not kept and carried
    // out later.
    EXPECT_EQ(log.CountContaining("MainView: OpenConnectPopup"), 1);

    network->Set(true, true);
    app.RunFrames(1);
    EXPECT_FALSE(Shown(button, "Holder")) << "connected";
}

TEST_F(SocialButtonsTest, inboxShowsFromMapLevelSevenWithItsCounter) {
    auto& map = Map::Model::MapModel::instance();
    map.SetCurrentLevelNumberUncapped(6);
    // Set while the button is still hidden, so the counter has to be right on the very frame the
    // level lets the button appear.
    network->SetRequestsCount(3);
    GameObject& button = Place(SocialTemplates::INBOX_BUTTON);
    EXPECT_FALSE(Shown(button, "Holder")) << "level 6";

    map.SetCurrentLevelNumberUncapped(7);
    app.RunFrames(1);
    EXPECT_TRUE(Shown(button, "Holder"));
    // Gifts received before level 7 show on the counter as soon as the button appears.
    EXPECT_TRUE(Shown(button, "Holder/Counter"));
    EXPECT_EQ(button.Find("Holder/Counter/Value")->GetComponent<Engine::TextLabel>()->text, "3");

    // The level decides whether the button shows and the count only whether its counter does: with
    // no requests the holder stays.
    network->SetRequestsCount(0);
    app.RunFrames(1);
    EXPECT_FALSE(Shown(button, "Holder/Counter"));
    EXPECT_TRUE(Shown(button, "Holder"));

    app.TapObject("Canvas/FacebookInboxButton/Holder");
    app.RunFrames(1);
    EXPECT_EQ(log.CountContaining("MainView: OpenInboxPopup"), 1);
}

TEST_F(SocialButtonsTest, askFriendsCountsDownTwelveHoursAndStampsOnlyASentRequest) {
    auto& record = AskFriendsRequest::FindOrInitializeByType("coins100");
    // Stamped at 08:00, so the twelve-hour block ends at 20:00. Two hours on, ten remain, which
    // gives the text 10:00:00; a further ten hours and one second is just past the end.
    record.UpdateAskedAt();
    GameObject& button = Place(SocialTemplates::ASK_FRIENDS_COINS_BUTTON);
    EXPECT_FALSE(Shown(button, "Active"));
    EXPECT_TRUE(Shown(button, "Inactive"));
    clock->Advance(2h);
    app.RunFrames(1);
    EXPECT_EQ(button.Find("Inactive/Timer")->GetComponent<Engine::TextLabel>()->text, "Ask again in 10:00:00");

    clock->Advance(10h + 1s);
    app.RunFrames(1);
    EXPECT_TRUE(Shown(button, "Active"));
    EXPECT_FALSE(Shown(button, "Inactive"));

    // Not connected: the connect popup instead of a request.
    app.TapObject("Canvas/FacebookAskFriendsCoinsButton/Active");
    app.RunFrames(1);
    EXPECT_TRUE(network->sent.empty());
    EXPECT_EQ(log.CountContaining("MainView: OpenConnectPopup"), 1);

    network->Set(true, true);
    app.AdvanceGameSeconds(1);  // past the button's double-press guard
    app.TapObject("Canvas/FacebookAskFriendsCoinsButton/Active");
    app.RunFrames(1);
    ASSERT_EQ(network->sent.size(), 1u);
    EXPECT_EQ(network->sent[0].request.type, "coins100");
    EXPECT_EQ(network->sent[0].recipientIds, std::nullopt) << "the player picks friends in the dialog";

    // Two empty values stand for a cancelled dialog: the old stamp must stay and nothing may be
    // tracked, or the player would wait twelve hours for a request never sent.
    const auto before = record.askedAt();
    network->sent[0].callback(std::nullopt, std::nullopt);  // cancelled
    EXPECT_EQ(record.askedAt(), before);
    EXPECT_EQ(log.CountContaining("Tracking TrackSocialRequestSent"), 0);

    Engine::Destroy(&button);  // the answer may come after the button is gone
    app.RunFrames(1);
    // The same stored callback is called again, now with an answer. It must work without the
    // destroyed button, and the 2 in the tracking line is the number of recipient ids given here.
    network->sent[0].callback("9001", std::vector<std::string>{"101", "102"});
    EXPECT_EQ(record.askedAt(), clock->UtcNow());
    EXPECT_TRUE(log.Has(LogLevel::Info, "Tracking TrackSocialRequestSent: askFriends, coins100, 2"));
    // Drops the models held in memory, so the lookup after it has to rebuild the record from what
    // was saved. The `record` reference must not be used from here on.
    Model::ModelRegistry::ResetAllForTests();
    EXPECT_EQ(AskFriendsRequest::FindOrInitializeByType("coins100").askedAt(), clock->UtcNow()) << "saved";
}

TEST_F(SocialButtonsTest, theInviteButtonNeverShows) {
    // Initialised and connected, and watched over three frames (one in Place, two below), so a
    // late update that showed the button would be caught.
    network->Set(true, true);
    GameObject& button = Place(SocialTemplates::INVITE_BUTTON);
    app.RunFrames(2);
    EXPECT_FALSE(Shown(button, "Holder/Button"));
}

// One row of the like-button test: the name ends up in the test's name, `installed` is what the
// package list returns, and `opened` is the one address expected.
struct LikeCase {
    const char* name;
    std::vector<std::string> installed;
    const char* opened;
};

class LikeButtonTest : public SocialButtonsTest, public ::testing::WithParamInterface<LikeCase> {};

TEST_P(LikeButtonTest, thePageOpensInTheAppWhenInstalledElseInTheBrowser) {
    // Replaces the app info set by the fixture and keeps a handle to it, since the opened
    // addresses are read from it afterwards.
    auto appInfo = std::make_shared<Engine::AppInfo>();
    Engine::Services::SetApp(appInfo);
    // Both links are set in each case, so only the package list can decide which one opens.
    Engine::Services::SetOnlineSettings(Engine::OnlineSettings(nlohmann::json{
        {"facebook", {{"likePageAppLink", "fb://page/100000000000002"}, {"likePageUrl", "https://www.facebook.com/tessaro"}}}}));
    const auto installed = GetParam().installed;
    FacebookLikeButton::SetPackageList([installed] { return installed; });
    Place(SocialTemplates::LIKE_BUTTON);
    app.TapObject("Canvas/FacebookLikeButton");
    app.RunFrames(1);
    // Comparing the whole list also rules out a second opening, such as the browser page after the
    // app link.
    EXPECT_EQ(appInfo->openedUrls, std::vector<std::string>{GetParam().opened});
    // The online settings are shared through Services and need putting back. The check above is an
    // EXPECT, which does not return on failure, so this still runs.
    Engine::Services::ResetOnlineToDefaults();
}

// In the first case the Facebook package comes second, so the whole list has to be searched. The
// empty list covers a platform with no packages to report. Names must stay alphanumeric, as
// googletest builds test names from them.
INSTANTIATE_TEST_SUITE_P(Packages, LikeButtonTest,
                         ::testing::Values(LikeCase{"appInstalled", {"org.other", "com.facebook.katana"}, "fb://page/100000000000002"},
                                           LikeCase{"noApp", {"org.other"}, "https://www.facebook.com/tessaro"},
                                           LikeCase{"desktop", {}, "https://www.facebook.com/tessaro"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::View::SocialNetworks
