// The popup base on its own: which counters of the currencies panel a popup keeps, and how
// far its open and close animations move it (or not, for a popup that stays in place).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeindex>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Graphic.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Scene/GameObject.h"
#include "Main/View/CurrenciesPanel/CoinsCurrencyView.h"
#include "Main/View/CurrenciesPanel/CurrenciesPanelView.h"
#include "Main/View/PopupView.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Main::View {
namespace {

using CurrenciesPanel::CurrenciesPanelView;
using CurrenciesPanel::CurrencyViewTypes;
using Engine::GameObject;
using Scenes::SceneBuilding;

class MovingPopupView final : public PopupView {};
// Differs from MovingPopupView only in the flag, which is set in the constructor and so holds
// before any animation can start.
class StillPopupView final : public PopupView {
public:
    StillPopupView() { moveOnOpenAndClose = false; }
};

// Drops order and duplicates, so the panel's lists can be compared with the sets a popup keeps.
std::set<std::type_index> AsSet(const CurrencyViewTypes& types) { return {types.begin(), types.end()}; }

class PopupViewTest : public ::testing::Test {
protected:
    // Members with initialisers are ready before this body runs, so app and popups can be used
    // here. Both popups hang under the same canvas and have the same 600 by 400 panel, which
    // leaves the move flag as the difference between them.
    PopupViewTest() {
        SceneBuilding::AddCanvas(popups, Shared::View::SortingLayers::POPUPS, 0);
        moving = &SceneBuilding::AddPopup<MovingPopupView>(popups, "MovingPopup", [](GameObject& content) {
            SceneBuilding::AddImage(SceneBuilding::AddUi(content, "Panel", {0, 0}, {600, 400}), "UI/Panel");
        });
        still = &SceneBuilding::AddPopup<StillPopupView>(popups, "StillPopup", [](GameObject& content) {
            SceneBuilding::AddImage(SceneBuilding::AddUi(content, "Panel", {0, 0}, {600, 400}), "UI/Panel");
        });
        // Lets one frame pass so that the tests start from a scene that has already run.
        app.RunFrames(1);
    }

    // How far the popup's content stands above its popup object, in screen pixels.
    static float OffsetPixels(const PopupView& view) {
        // Both positions go through the main camera, so the result is in pixels whatever the
        // canvas scale. Positive means above the popup object: on a screen 1920 pixels high, a
        // start one twentieth below reads as -96.
        const Engine::Camera& camera = *Engine::Camera::Main();
        return camera.WorldToScreen(view.GetGameObject().GetTransform().Position()).y -
               camera.WorldToScreen(view.popupObject().GetTransform().Position()).y;
    }
    // Reads the alpha of the panel's own graphic, so the fade has to reach the content's children
    // to be seen here. It needs a child called "Panel" that carries a Graphic.
    static float PanelAlpha(const PopupView& view) {
        return view.GetGameObject().FindChild("Panel")->GetComponent<Engine::Graphic>()->color.a;
    }
    // Runs one of the popup's animations to its end.
    void Run(PopupView& view, Engine::Routine routine) {
        // The routine runs on the popup itself and is given 120 frames. A failed ASSERT leaves
        // only this helper, so the calling test goes on to its next check.
        auto handle = view.StartRoutine(std::move(routine));
        ASSERT_TRUE(app.RunUntil([&] { return !handle.IsRunning(); }, 120));
    }

    Engine::Headless::TestApp app;
    // Must stay below app, because its initialiser already creates a game object and members are
    // built in order of declaration.
    GameObject& popups = GameObject::Create("PopupManager");
    MovingPopupView* moving = nullptr;
    StillPopupView* still = nullptr;
};

TEST_F(PopupViewTest, aPopupKeepsTheDefaultCountersUntilItNamesItsOwnAndNullHidesThePanel) {
    const auto defaults = AsSet(CurrenciesPanelView::DEFAULT_CURRENCY_VIEW_TYPES());
    // Nothing has been set yet, so both sets must equal the panel's defaults.
    EXPECT_EQ(moving->visibleCurrencyViewTypes(), defaults);
    EXPECT_EQ(moving->currencyViewTypesWithAddButton(), defaults);

    const CurrencyViewTypes eventCounters = CurrenciesPanelView::LEVEL_EVENT_CURRENCY_VIEW_TYPES();
    // The setter takes a pointer so that null can be told apart from a list; here it replaces the
    // set rather than adding to it.
    moving->SetVisibleCurrencyViewTypes(&eventCounters);
    EXPECT_EQ(moving->visibleCurrencyViewTypes(), AsSet(eventCounters)) << "exactly these, the defaults gone";
    EXPECT_EQ(moving->currencyViewTypesWithAddButton(), defaults) << "the two sets are apart";
    EXPECT_EQ(still->visibleCurrencyViewTypes(), defaults) << "every popup has its own copy";

    const CurrencyViewTypes coins = {typeid(CurrenciesPanel::CoinsCurrencyView)};
    moving->SetCurrencyViewTypesWithAddButton(&coins);
    EXPECT_EQ(moving->currencyViewTypesWithAddButton(), AsSet(coins));

    moving->SetVisibleCurrencyViewTypes(nullptr);
    // Null gives an empty set and does not bring the defaults back.
    EXPECT_TRUE(moving->visibleCurrencyViewTypes().empty()) << "the panel hides while this popup is topmost";
    moving->SetCurrencyViewTypesWithAddButton(nullptr);
    EXPECT_TRUE(moving->currencyViewTypesWithAddButton().empty());
    // Changing one popup's sets must leave the shared defaults as they were at the start of the
    // test.
    EXPECT_EQ(AsSet(CurrenciesPanelView::DEFAULT_CURRENCY_VIEW_TYPES()), defaults);
}

TEST_F(PopupViewTest, theOpeningRisesFromATwentiethOfTheScreenBelowAndTheClosingLeavesEightyPixelsUp) {
    const float screenHeight = static_cast<float>(Engine::Screen::Height());
    auto opening = moving->StartRoutine(moving->AnimateOpenCo());
    // Checked with no frame run in between: starting the routine must already put the content at
    // its low point and make it transparent, or it would flash at its resting place.
    EXPECT_NEAR(OffsetPixels(*moving), -0.05f * screenHeight, 0.5f);
    EXPECT_FLOAT_EQ(PanelAlpha(*moving), 0);
    app.AdvanceGameSeconds(0.25f);
    // The extra pixel is more than the 0.5 tolerance above, so rounding alone cannot pass for
    // movement.
    EXPECT_GT(OffsetPixels(*moving), -0.05f * screenHeight + 1) << "on its way up";
    ASSERT_TRUE(app.RunUntil([&] { return !opening.IsRunning(); }, 120));
    EXPECT_NEAR(OffsetPixels(*moving), 0, 0.5f);
    EXPECT_FLOAT_EQ(PanelAlpha(*moving), 1);

    Run(*moving, moving->AnimateCloseCo());
    // The content leaves upwards and is not put back: it rests 80 pixels above its place, fully
    // transparent.
    EXPECT_NEAR(OffsetPixels(*moving), 80, 0.5f);
    EXPECT_FLOAT_EQ(PanelAlpha(*moving), 0);
    // The next opening starts from below again.
    auto again = moving->StartRoutine(moving->AnimateOpenCo());
    // Proves that the start is set outright. If it were counted from where the closing ended, the
    // content would begin 80 pixels too high.
    EXPECT_NEAR(OffsetPixels(*moving), -0.05f * screenHeight, 0.5f);
}

TEST_F(PopupViewTest, aPopupThatMustNotMoveFadesInAndOutInPlace) {
    auto opening = still->StartRoutine(still->AnimateOpenCo());
    // Checked at the start, during the fade and at both ends, against zero without the half pixel
    // allowed to the moving popup.
    EXPECT_FLOAT_EQ(OffsetPixels(*still), 0);
    EXPECT_FLOAT_EQ(PanelAlpha(*still), 0);
    // A short step into the fade, enough for some alpha to show while the offset must still be
    // zero.
    app.AdvanceGameSeconds(0.06f);
    EXPECT_GT(PanelAlpha(*still), 0) << "it fades in";
    EXPECT_FLOAT_EQ(OffsetPixels(*still), 0);
    ASSERT_TRUE(app.RunUntil([&] { return !opening.IsRunning(); }, 120));
    EXPECT_FLOAT_EQ(OffsetPixels(*still), 0);
    EXPECT_FLOAT_EQ(PanelAlpha(*still), 1);

    Run(*still, still->AnimateCloseCo());
    // The 80 pixel rise of the closing must be left out as well, with only the fade remaining.
    EXPECT_FLOAT_EQ(OffsetPixels(*still), 0);
    EXPECT_FLOAT_EQ(PanelAlpha(*still), 0);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Main::View
