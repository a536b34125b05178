// Every button a player can see on the map and on the level screen lies whole inside the
// screen's safe area, on the desktop window and on a tall phone with a notch and a home bar.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Main/View/Shared/NoAdsButtonView.h"
#include "Main/View/WheelOfFortunePopup/WheelOfFortuneButtonView.h"
#include "Engine/Services/OnlineServices.h"
#include "Map/Model/MapModel.h"
#include "Map/View/LevelButtonView.h"
#include "Map/View/MapFeatureButtonView.h"
#include "Map/View/MapView.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/LevelScreenHarness.h"
#include "Scenes/ScreenCases.h"
#include "Scenes/StartPopupSteps.h"
#include "Shared/Model/PiggyBank.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/Model/TypeFactory.h"
#include "Shared/View/SocialNetworks/FacebookAskFriendsButton.h"
#include "Shared/View/SocialNetworks/FacebookInboxButton.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Testing::ScreenCase;

// The corners of the object's laid-out rectangle, in screen pixels.
struct ScreenRect {
    float left, bottom, right, top;
};

ScreenRect OnScreen(const Engine::GameObject& object) {
    const auto* rect = object.GetComponent<Engine::RectTransform>();
    const Engine::RectF r = rect->Rect();
    const Engine::Transform& t = object.GetTransform();
    const Engine::Camera& camera = *Engine::Camera::Main();
    const Engine::Vector2 a = camera.WorldToScreen(t.TransformPoint({r.x, r.y, 0}));
    const Engine::Vector2 b = camera.WorldToScreen(t.TransformPoint({r.x + r.width, r.y + r.height, 0}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The shown buttons outside the scrolling map, with their paths: the level buttons and boxes
// scroll with the map and may lie off screen.
std::vector<std::pair<std::string, ScreenRect>> ShownButtonsOffTheMap() {
    std::vector<std::pair<std::string, ScreenRect>> shown;
    for (const auto* button : Engine::SceneManager::FindObjectsOfType<Engine::Button>()) {
        const Engine::GameObject& object = button->GetGameObject();
        std::string path = object.Path();
        if (path.rfind(std::string("MapView/") + Map::View::MapView::Parts::CANVAS_MAP, 0) == 0) continue;
        if (!object.GetComponent<Engine::RectTransform>()) continue;
        shown.emplace_back(std::move(path), OnScreen(object));
    }
    return shown;
}

constexpr float kSlack = 0.5f;  // a rounding pixel

// The shown buttons outside the scrolling map that stick out of the safe area, one line each.
std::vector<std::string> ButtonsOutsideTheSafeArea() {
    const Engine::ScreenInfo s = Engine::Screen::Info();
    const float left = s.safeLeft, bottom = s.safeBottom, right = s.width - s.safeRight, top = s.height - s.safeTop;
    std::vector<std::string> outside;
    for (const auto& [path, r] : ShownButtonsOffTheMap()) {
        if (r.left < left - kSlack || r.bottom < bottom - kSlack || r.right > right + kSlack || r.top > top + kSlack) {
            std::ostringstream line;
            line << path << " spans x " << r.left << ".." << r.right << ", y " << r.bottom << ".." << r.top;
            outside.push_back(line.str());
        }
    }
    return outside;
}

// The pairs of shown buttons outside the scrolling map whose rectangles overlap, one line
// each: a tap between them would land on whichever happens to lie on top.
std::vector<std::string> OverlappingButtons() {
    const auto shown = ShownButtonsOffTheMap();
    std::vector<std::string> overlapping;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const ScreenRect& a = shown[i].second;
            const ScreenRect& b = shown[j].second;
            // A button inside another (a part of a larger control) is that control's own.
            const auto inside = [](const ScreenRect& in, const ScreenRect& out) {
                return in.left >= out.left && in.right <= out.right && in.bottom >= out.bottom && in.top <= out.top;
            };
            if (inside(a, b) || inside(b, a)) continue;
            if (a.left < b.right - kSlack && b.left < a.right - kSlack && a.bottom < b.top - kSlack &&
                b.bottom < a.top - kSlack) {
                overlapping.push_back(shown[i].first + " overlaps " + shown[j].first);
            }
        }
    }
    return overlapping;
}

class ButtonsInSafeAreaTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ButtonsInSafeAreaTest, everyFeatureButtonOfTheMapShownAtOnceLiesInsideTheSafeArea) {
    Testing::GameFlowHarness game(Testing::GameFlowHarness::ReleaseAppInfo(), {}, GetParam().screen);
    // About where the buttons stand, not the tutorials: they are switched off.
    Testing::GameFlowHarness::SwitchTutorialsOff();
    ASSERT_TRUE(Testing::TapStartPlay(game.app));
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    // Each feature button shows only while its feature runs: show them all, as a player who
    // qualified for every one of them sees them.
    // The piggy bank's button follows the bank every frame: give it diamonds.
    Shared::Model::PiggyBank::instance().Collect();
    // The no-ads button shows past map level 5, the inbox's past level 6.
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(7);
    game.app.RunFrames(1);
    std::vector<Engine::GameObject*> holders;
    for (auto* feature : Engine::SceneManager::FindObjectsOfType<Map::View::MapFeatureButtonView>(true)) {
        feature->GetGameObject().SetActive(true);
        if (auto* holder = feature->GetGameObject().FindChild(Map::View::MapFeatureButtonView::Parts::HOLDER)) {
            holder->SetActive(true);
            holders.push_back(holder);
        }
    }
    EXPECT_EQ(holders.size(), 5u) << "the event, orb, two offer and piggy-bank buttons";
    // The wheel's button, shown once the free wheel is unlocked.
    const auto wheels = Engine::SceneManager::FindObjectsOfType<Main::View::WheelOfFortunePopup::WheelOfFortuneButtonView>(true);
    ASSERT_EQ(wheels.size(), 1u) << "the wheel's button";
    wheels.front()->holderChild()->SetActive(true);
    holders.push_back(wheels.front()->holderChild());
    game.app.RunFrames(1);
    for (const auto* holder : holders) EXPECT_TRUE(holder->ActiveInHierarchy()) << holder->Path();
    const auto noAds = Engine::SceneManager::FindObjectsOfType<Main::View::Shared::NoAdsButtonView>();
    ASSERT_EQ(noAds.size(), 1u) << "the no-ads button";
    EXPECT_TRUE(noAds.front()->shown());
    // The settings button shows on every map, beside the feature buttons.
    const auto* settings = game.map()->GetGameObject().Find(std::string(Map::View::MapView::Parts::CANVAS_UI) + "/" +
                                                            Map::View::MapView::Parts::SETTINGS_BUTTON);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->ActiveInHierarchy());
    // The inbox from map level 7 on, and the two asks for gifts from friends always.
    const auto inboxes = Engine::SceneManager::FindObjectsOfType<Shared::View::SocialNetworks::FacebookInboxButton>();
    ASSERT_EQ(inboxes.size(), 1u) << "the inbox button";
    EXPECT_TRUE(inboxes.front()->GetGameObject().FindChild(Shared::View::SocialNetworks::FacebookInboxButton::Parts::HOLDER)->ActiveInHierarchy());
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<Shared::View::SocialNetworks::FacebookAskFriendsButton>().size(), 2u)
        << "the asks for coins and for lives";
    EXPECT_EQ(ButtonsOutsideTheSafeArea(), std::vector<std::string>{});
    if (std::string(GetParam().name) == "desktopWindow") {
        EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, "map/feature-buttons"));
    }
}

// A started network the player has not connected to: the connect button shows.
class NotConnectedNetwork final : public Shared::Model::SocialNetworks::SocialNetwork {
public:
    NotConnectedNetwork() { SetInitialized(true); }
};

TEST_P(ButtonsInSafeAreaTest, noShownSocialButtonCoversALevelButtonOfTheMapsFirstScreen) {
    Testing::GameFlowHarness game(Testing::GameFlowHarness::ReleaseAppInfo(), {}, GetParam().screen);
    Testing::GameFlowHarness::SwitchTutorialsOff();
    // After the game's scenes are registered, which drop a social network without settings.
    Shared::Model::ScopedTypeRegistration<Shared::Model::SocialNetworks::SocialNetwork> facebook(
        Shared::Model::SocialNetworks::SocialNetwork::FACEBOOK_TYPE, [] { return std::make_unique<NotConnectedNetwork>(); });
    // A game with a page to like.
    Engine::Services::SetOnlineSettings(
        Engine::OnlineSettings(nlohmann::json{{"facebook", {{"likePageUrl", "https://example.org/tessaro"}}}}));
    ASSERT_TRUE(Testing::TapStartPlay(game.app));
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    game.app.AdvanceGameSeconds(1.5f + Map::View::MapView::INTRO_SECONDS);
    // The inbox shows past map level 6; the map stays on the first screen.
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(7);
    game.app.RunFrames(2);

    const Engine::ScreenInfo s = Engine::Screen::Info();
    std::vector<std::pair<std::string, ScreenRect>> levelsOnScreen;
    for (const auto* level : Engine::SceneManager::FindObjectsOfType<Map::View::LevelButtonView>()) {
        const ScreenRect r = OnScreen(level->GetGameObject());
        if (r.right > 0 && r.left < s.width && r.top > 0 && r.bottom < s.height)
            levelsOnScreen.emplace_back(level->GetGameObject().Name(), r);
    }
    EXPECT_GE(levelsOnScreen.size(), 8u) << "the first levels of the path";
    std::vector<std::string> social;
    std::vector<std::string> covering;
    for (const auto& [path, r] : ShownButtonsOffTheMap()) {
        if (path.find("/Facebook") == std::string::npos) continue;
        social.push_back(path);
        for (const auto& [level, l] : levelsOnScreen) {
            if (r.left < l.right - kSlack && l.left < r.right - kSlack && r.bottom < l.top - kSlack &&
                l.bottom < r.top - kSlack)
                covering.push_back(path + " covers " + level);
        }
    }
    // The inbox, connect, the two asks and the like; the invite never shows.
    EXPECT_EQ(social.size(), 5u) << ::testing::PrintToString(social);
    EXPECT_EQ(covering, std::vector<std::string>{});
    EXPECT_EQ(ButtonsOutsideTheSafeArea(), std::vector<std::string>{});
}

// Level 10 shows the booster alone; from level 38 the hammer and the joker stand beside it.
void ExpectLevelScreenButtonsInsideAndApart(int mapLevel, const Engine::ScreenInfo& screen) {
    Testing::LevelScreenHarness game("Map", mapLevel, screen);
    ASSERT_TRUE(game.RunUntilPlayable());
    EXPECT_EQ(ButtonsOutsideTheSafeArea(), std::vector<std::string>{});
    EXPECT_EQ(OverlappingButtons(), std::vector<std::string>{});
}

TEST_P(ButtonsInSafeAreaTest, everyButtonOfTheLevelScreenLiesInsideTheSafeAreaApartFromTheOthers) {
    ExpectLevelScreenButtonsInsideAndApart(10, GetParam().screen);
}

TEST_P(ButtonsInSafeAreaTest, theHammerAndTheJokerStandApartInsideTheSafeArea) {
    ExpectLevelScreenButtonsInsideAndApart(40, GetParam().screen);
}

INSTANTIATE_TEST_SUITE_P(Screens, ButtonsInSafeAreaTest, ::testing::ValuesIn(Testing::SCREENS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
