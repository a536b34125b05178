// The currencies panel in the main scene as the game builds it: below the main view, shown on
// the map once the game has started, a gain counted up as its coins arrive, and its "+" buttons
// taking taps on the map and over a popup in a level.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/AppInfo.h"
#include "Engine/Services/Services.h"
#include "Main/View/CurrenciesPanel/CurrenciesPanelView.h"
#include "Main/View/CurrenciesPanel/PanelFixture.h"
#include "Main/View/MainPopupOpeners.h"
#include "Main/View/MainView.h"
#include "Map/View/MapView.h"
#include "Scenes/GameScenes.h"
#include "Scenes/LevelScreenHarness.h"
#include "Scenes/StartPopupSteps.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/PowerUps/PowerUp.h"
#include "Shared/Model/Tutorials/Tutorial.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Engine::SceneManager;
using Main::View::MainView;
using Main::View::CurrenciesPanel::CoinsCurrencyView;
using Main::View::CurrenciesPanel::CurrenciesPanelView;
using Main::View::CurrenciesPanel::LogLines;
using Shared::Model::Currencies::Currency;

// Each "+" and the popup its handler opens: the energy popup and the shop. The shop comes last:
// it shows no "+" of its own.
struct PlusButtonCase {
    const char* counter;
    const char* opens;
};
constexpr PlusButtonCase PLUS_BUTTONS[] = {
    {"EnergyCurrency", "BuyEnergyPopupView"},
    {"DiamondsCurrency", "ShopPopupView"},
};

// Taps each "+" by a touch where it is drawn and checks that the tap reached its handler.
void TapEveryPlusButton(Engine::Headless::TestApp& app) {
    for (const auto& plus : PLUS_BUTTONS) {
        SCOPED_TRACE(plus.counter);
        const std::string path = std::string("MainView/CurrenciesPanel/SafeArea/Top/") + plus.counter + "/AddButton";
        ASSERT_NE(SceneManager::FindObject(path), nullptr) << "the + shows";
        const auto* opened = Main::View::MainPopupOpeners::FindPopupNamed(plus.opens);
        ASSERT_NE(opened, nullptr) << "registered";
        EXPECT_FALSE(opened->isOpen());
        app.TapObject(path);
        app.RunFrames(2);
        EXPECT_TRUE(opened->isOpen());
    }
}

class CurrenciesPanelSceneTest : public ::testing::Test {
protected:
    CurrenciesPanelSceneTest() : app(Engine::ScreenInfo{540, 960, 220}) {
        auto english = std::make_shared<Engine::AppInfo>();
        english->systemLanguage = "English";
        Engine::Services::SetApp(english);
        Engine::Services::SharedRandom().Seed(1);
        app.Backend().SetDrawnCaptures(true);
    }
    ~CurrenciesPanelSceneTest() override { SceneManager::UnregisterAllScenes(); }

    void Start() {
        GameScenes::Register();
        // About the panel, not the tutorials: they are switched off, so the first map entry's
        // intro does not scroll the map behind it.
        Shared::Model::Tutorials::Tutorial::SetTutorialsEnabled(false);
        SceneManager::LoadScene(GameScenes::BOOT_SCENE);
        // The panel shows on the map, behind the start popup, which shows no counters.
        ASSERT_TRUE(Testing::TapStartPlay(app));
        ASSERT_TRUE(app.RunUntil([] {
            const auto* map = Map::View::MapView::instance();
            return map && map->playButtonVisisble() && !MainView::instance()->enteringMap();
        }, 1200));
        app.AdvanceGameSeconds(0.5f);  // the panel's fade
    }

    LogLines log;
    Engine::Headless::TestApp app;
};

TEST_F(CurrenciesPanelSceneTest, theMainViewFindsThePanelBelowItAndShowsItOnTheMap) {
    Start();
    auto* panel = CurrenciesPanelView::instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(MainView::instance()->currenciesPanelView(), panel);
    EXPECT_EQ(panel->GetGameObject().Parent(), &MainView::instance()->GetGameObject());
    EXPECT_TRUE(panel->visible());
    EXPECT_TRUE(panel->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "currencies/panel-default"));
}

TEST_F(CurrenciesPanelSceneTest, aGainOf250CoinsCountsUpInTenStepsAsTheCoinsArriveAndLeavesNothingBehind) {
    Start();
    auto& coins = CurrenciesPanelView::instance()->GetCurrencyView<CoinsCurrencyView>();
    const int start = Currency::coins().value();
    ASSERT_EQ(coins.textCounterText()->text, std::to_string(start));
    Currency::coins().Increase(250, Currency::IncreaseReason::Won);

    // The label frame by frame: it holds until the first coin lands, then steps by 25.
    std::vector<std::string> perFrame;
    for (int frame = 0; frame < 150; ++frame) {
        app.RunFrames(1);
        perFrame.push_back(coins.textCounterText()->text);
    }
    std::vector<std::string> steps{perFrame.front()};
    for (const auto& shown : perFrame)
        if (shown != steps.back()) steps.push_back(shown);
    std::vector<std::string> expected;
    for (int i = 0; i <= 10; ++i) expected.push_back(std::to_string(start + 25 * i));
    EXPECT_EQ(steps, expected);
    // Nothing lands before the first flight's second.
    EXPECT_EQ(perFrame.at(60), std::to_string(start));
    EXPECT_FALSE(coins.animating());

    app.AdvanceGameSeconds(2);
    EXPECT_EQ(coins.spawnTarget->ChildCount(), 0u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Exception), 0);
}

TEST_F(CurrenciesPanelSceneTest, onTheMapTheEnergyAndDiamondsPlusButtonsTakeTaps) {
    Start();
    TapEveryPlusButton(app);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST(CurrenciesPanelInALevelTest, overTheBuyPowerUpPopupTheEnergyAndDiamondsPlusButtonsTakeTaps) {
    LogLines log;
    Testing::LevelScreenHarness game("Map", 30);
    ASSERT_TRUE(game.RunUntilPlayable());
    // The popup a power-up button opens when none is left: it shows the counters with their "+".
    auto* popup = MainView::instance()->OpenBuyPowerUpPopup(Shared::Model::PowerUps::PowerUp::Type::Hammer);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(game.app.RunUntil([&] { return Testing::PopupTakesTaps(popup); }, 300));
    game.app.AdvanceGameSeconds(0.5f);  // the panel's fade
    ASSERT_TRUE(CurrenciesPanelView::instance()->visible());
    TapEveryPlusButton(game.app);
    EXPECT_TRUE(popup->isOpen()) << "the taps went to the panel, not to the popup below it";
    EXPECT_TRUE(Main::View::MainPopupOpeners::FindPopupNamed("ShopPopupView")->isOpen()) << "the shop over it";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
