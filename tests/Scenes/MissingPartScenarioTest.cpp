// A builder that gives a view's part another name breaks the screen's scenario: the view
// logs the part it misses when it wakes, and that error fails the test that runs the screen,
// with the view, the object it looked under and the part in the failure.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "Engine/Scene/Scene.h"
#include "Main/View/CurrenciesPanel/EnergyCurrencyView.h"
#include "Main/View/StartPopup/StartPopupView.h"
#include "Map/View/LevelButtonView.h"
#include "Map/View/MapBottomPanelView.h"
#include "Scenes/GameFlowHarness.h"
#include "TestSupport/CaseNames.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

struct MissingPartCase {
    std::string name;
    std::string scene;
    std::string viewType;
    // The first view of that type in the scene, inactive ones included.
    std::function<Engine::Component*(Engine::Scene&)> findView;
    std::string part;
};
void PrintTo(const MissingPartCase& c, std::ostream* os) { *os << c.name; }

template <typename View>
Engine::Component* FirstView(Engine::Scene& scene) {
    const auto views = scene.FindComponents<View>(true);
    return views.empty() ? nullptr : views.front();
}

class MissingPartScenarioTest : public ::testing::TestWithParam<MissingPartCase> {};

TEST_P(MissingPartScenarioTest, failsTheScreensScenarioNamingTheViewItsObjectAndThePart) {
    const MissingPartCase& c = GetParam();
    std::string viewPath;
    std::string problem = "the scene " + c.scene + " was never built";
    GameScenes::Options options;
    options.afterBuild = [&](Engine::Scene& scene) {
        if (scene.Name() != c.scene) return;
        Engine::Component* view = c.findView(scene);
        Engine::GameObject* part = view ? view->GetGameObject().Find(c.part) : nullptr;
        if (!part) {
            problem = "the builder made no " + c.viewType + " with a part " + c.part;
            return;
        }
        problem.clear();
        viewPath = view->GetGameObject().Path();
        part->SetName(c.part + "Renamed");
    };

    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
        Testing::GameFlowHarness harness(Testing::GameFlowHarness::ReleaseAppInfo(), options);
        // A part that the way to the map needs stops it (a renamed Play cannot be tapped); the
        // failure is what counts here.
        try {
            if (Testing::TapStartPlay(harness.app, 600)) harness.RunUntilMapTakesTaps(600);
        } catch (const std::invalid_argument&) {
        }
    }
    ASSERT_TRUE(problem.empty()) << problem;
    const std::string expected = c.viewType + " on \"" + viewPath + "\": missing part \"" + c.part + "\"";
    bool named = false;
    for (int i = 0; i < failures.size(); ++i)
        named = named || std::string(failures.GetTestPartResult(i).message()).find(expected) != std::string::npos;
    EXPECT_TRUE(named) << "no failure says: " << expected << " (" << failures.size() << " failures)";
}

using Main::View::CurrenciesPanel::EnergyCurrencyView;
using Main::View::StartPopup::StartPopupView;
using Map::View::LevelButtonView;
using Map::View::MapBottomPanelView;

INSTANTIATE_TEST_SUITE_P(
    Views, MissingPartScenarioTest,
    ::testing::Values(MissingPartCase{"startPopupPlay", "Main", "StartPopupView", FirstView<StartPopupView>,
                                      StartPopupView::Parts::PLAY},
                      MissingPartCase{"energyTimeCounter", "Main", "EnergyCurrencyView", FirstView<EnergyCurrencyView>,
                                      EnergyCurrencyView::Parts::TIME_COUNTER},
                      MissingPartCase{"mapPanelFpsText", "Map", "MapBottomPanelView", FirstView<MapBottomPanelView>,
                                      MapBottomPanelView::Parts::FPS_TEXT},
                      MissingPartCase{"levelButtonHardBadge", "Map", "LevelButtonView", FirstView<LevelButtonView>,
                                      LevelButtonView::Parts::HARD_BADGE}),
    TestSupport::NameFrom<&MissingPartCase::name>{});

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
