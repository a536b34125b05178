// A hint bubble shows at the height of what it explains, and stays whole inside the safe area
// when that lies at the screen's edge.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Scene/SceneManager.h"
#include "Main/View/InfoHintView.h"
#include "Map/View/BoxView.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/ScreenCases.h"
#include "Scenes/StartPopupSteps.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Main::View::InfoHintView;

using Testing::ScreenCase;

Engine::Vector2 ToScreen(Engine::Vector3 world) { return Engine::Camera::Main()->WorldToScreen(world); }

// The shown bubble's bottom and top edges, in screen pixels.
std::pair<float, float> BubbleSpan(const Engine::GameObject& bubble) {
    const Engine::RectF r = bubble.GetComponent<Engine::RectTransform>()->Rect();
    const Engine::Transform& t = bubble.GetTransform();
    return {ToScreen(t.TransformPoint({r.x, r.y, 0})).y, ToScreen(t.TransformPoint({r.x, r.y + r.height, 0})).y};
}

class InfoHintPlacementTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(InfoHintPlacementTest, aTappedBoxGetsItsHintAtItsHeightAndOneAtTheTopEdgeStaysInsideTheSafeArea) {
    Testing::GameFlowHarness game(Testing::GameFlowHarness::ReleaseAppInfo(), {}, GetParam().screen);
    // About the hints, not the tutorials: they are switched off, so the first map entry's intro
    // does not scroll the boxes away.
    Testing::GameFlowHarness::SwitchTutorialsOff();
    ASSERT_TRUE(Testing::TapStartPlay(game.app));
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    const Engine::ScreenInfo s = Engine::Screen::Info();

    // A box the player can see, away from the edges.
    const Map::View::BoxView* box = nullptr;
    for (const auto* candidate : Engine::SceneManager::FindObjectsOfType<Map::View::BoxView>()) {
        const Engine::Vector2 at = ToScreen(candidate->GetGameObject().GetTransform().Position());
        if (at.y > s.height * 0.25f && at.y < s.height * 0.75f && at.x > 0 && at.x < s.width) box = candidate;
    }
    ASSERT_NE(box, nullptr) << "no box in the middle of the first map screen";
    const Engine::Vector3 boxAt = box->GetGameObject().GetTransform().Position();
    game.app.TapWorld(boxAt);
    game.app.RunFrames(2);
    ASSERT_NE(InfoHintView::instance(), nullptr);
    const InfoHintView* hint = InfoHintView::instance()->clone();
    ASSERT_NE(hint, nullptr) << "the tap showed no hint";
    EXPECT_NE(hint->text().find("Will be unlocked in level"), std::string::npos) << hint->text();
    const Engine::GameObject& bubble = *hint->infoHintTextChild();
    EXPECT_NEAR(ToScreen(bubble.GetTransform().Position()).y, ToScreen(boxAt).y, 1.0f);

    // Asked for at the very top of the screen, the bubble hangs just inside the safe area.
    Engine::GameObject& top = Engine::GameObject::Create("TopEdge");
    top.GetTransform().SetPosition(Engine::Camera::Main()->ScreenToWorld({static_cast<float>(s.width) / 2, static_cast<float>(s.height)}));
    InfoHintView::instance()->Show(top, "at the edge");
    game.app.RunFrames(2);
    ASSERT_NE(InfoHintView::instance()->clone(), nullptr);
    const auto [bottom, upper] = BubbleSpan(*InfoHintView::instance()->clone()->infoHintTextChild());
    EXPECT_NEAR(upper, s.height - s.safeTop, 1.0f);
    EXPECT_GT(bottom, s.safeBottom);
}

INSTANTIATE_TEST_SUITE_P(Screens, InfoHintPlacementTest, ::testing::ValuesIn(Testing::SCREENS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
