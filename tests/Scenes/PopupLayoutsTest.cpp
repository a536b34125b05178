// The shared popup layouts give the popups the parts they look up by name, with translated
// texts, and the list builds, replaces and sizes its rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/AppInfo.h"
#include "Engine/Services/Services.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/ScrollRect.h"
#include "Main/View/PopupManager.h"
#include "Main/View/Shared/BoosterProgressBarView.h"
#include "Scenes/Gallery/GalleryPopupViews.h"
#include "Scenes/Gallery/PopupGallery.h"
#include "Scenes/Popups/Layouts/MessagePopupLayout.h"
#include "Scenes/Popups/Layouts/PriceOfferPopupLayout.h"
#include "Scenes/Popups/Layouts/ScrollingListPopupLayout.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/View/CoroutineQueueComponent.h"
#include "Shared/View/SortingLayers.h"
#include "TestSupport/CaseNames.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Engine::GameObject;

// Builds layouts straight under a canvas object that has no PopupManager, because most checks only
// need the built objects. A test that opens a popup adds the manager itself, after the popups are
// built.
class PopupLayoutsTest : public ::testing::Test {
protected:
    // The language is a constructor argument because it must be set before a test builds its first
    // popup. The default lets TEST_F construct the fixture without arguments. The local app is the
    // AppInfo and hides the TestApp member of the same name, which is already constructed here.
    explicit PopupLayoutsTest(const std::string& language = "English") {
        auto app = std::make_shared<Engine::AppInfo>();
        app->systemLanguage = language;
        Engine::Services::SetApp(app);
        managerObject = &GameObject::Create("PopupManager");
        SceneBuilding::AddCanvas(*managerObject, Shared::View::SortingLayers::POPUPS, 0);
        managerObject->AddComponent<Shared::View::CoroutineQueueComponent>();
    }
    // A layout named "ListPopup" keeps its parts under "ListPopup/ListPopupContent". Neither step
    // is checked for null, so the popup must have been built under exactly this name.
    GameObject& Content(const char* popupName) const {
        return *managerObject->FindChild(popupName)->FindChild(std::string(popupName) + "Content");
    }
    // A path that isn't there gives a text such as "<missing Title>", so the failed comparison
    // names the path instead of crashing. An object that is found must carry a TextLabel.
    static std::string TextAt(const GameObject& content, const char* path) {
        const GameObject* object = content.Find(path);
        return object ? object->GetComponent<Engine::TextLabel>()->text : "<missing " + std::string(path) + ">";
    }

    Engine::Headless::TestApp app;
    GameObject* managerObject = nullptr;
};

// The paths are the contract between a layout and the popup that looks its parts up by name:
// renaming or moving a part in a layout has to fail here. Each path starts at the popup's content
// object.
TEST_F(PopupLayoutsTest, eachSampleHasThePartsItsPopupLooksUp) {
    PopupGallery::BuildSamples(*managerObject);
    const struct {
        const char* popup;
        std::vector<const char*> paths;
    } layouts[] = {
        {"GalleryMessagePopup",
         {"Panel", "Ribbon", "Title", "Picture", "Description", "Buttons/StayButton/Text", "Buttons/QuitButton/Text", "CloseButton"}},
        {"GalleryPriceOfferPopup",
         {"Title", "Picture", "Description", "Warning/Text", "Buttons/Button/Icons/DiamondIcon", "Buttons/Button/Icons/CoinIcon",
          "Buttons/Button/Icons/VideoIcon", "Buttons/Button/Text", "Buttons/ButtonFree/Text", "Buttons/ButtonFree/Active/Amount",
          "CloseButton"}},
        {"GalleryListPopup", {"Title", "ScrollView/Content", "RowTemplate/Icon", "RowTemplate/Text", "CloseButton"}},
        {"GalleryBarsPopup", {"Title", "EmptyBar/Text", "EmptyBar/Mask/Bar", "EmptyBar/BarFull", "OverBar/Mask/Bar"}},
    };
    for (const auto& layout : layouts)
        for (const char* path : layout.paths) EXPECT_NE(Content(layout.popup).Find(path), nullptr) << layout.popup << "/" << path;

    // The price button holds all three icons, and the kind of price decides which one is active.
    // That is why the unused ones are checked for being inactive and not for being absent.
    const GameObject& offer = Content("GalleryPriceOfferPopup");
    EXPECT_TRUE(offer.Find("Buttons/Button/Icons/DiamondIcon")->ActiveSelf());
    EXPECT_FALSE(offer.Find("Buttons/Button/Icons/CoinIcon")->ActiveSelf());
    EXPECT_FALSE(offer.Find("Buttons/Button/Icons/VideoIcon")->ActiveSelf());
    EXPECT_EQ(TextAt(offer, "Buttons/Button/Text"), "12");
    EXPECT_EQ(TextAt(offer, "Buttons/ButtonFree/Active/Amount"), "x1");
    EXPECT_NE(offer.Find("Buttons/Button")->GetComponent<Engine::Button>(), nullptr);
    EXPECT_TRUE(offer.FindChild("Warning")->ActiveSelf());
    EXPECT_EQ(TextAt(Content("GalleryMessagePopup"), "Title"), "Quit game?");
}

TEST_F(PopupLayoutsTest, anOfferWithoutWarningOrFreeButtonLeavesThemOut) {
    // An empty view of its own type is enough here, since Add takes the view class as its template
    // argument.
    class PlainOfferPopupView final : public Main::View::PopupView {};
    PriceOfferPopupLayout::Add<PlainOfferPopupView>(
        *managerObject, "PlainOfferPopup",
        {.titleKey = "More energy", .picture = "Pictures/Energy", .price = PriceOfferPopupLayout::Price::Store, .priceText = "0,99 €"});
    const GameObject& offer = Content("PlainOfferPopup");
    // The two parts are left out in different ways: the warning is still built but inactive, while
    // the free button isn't built at all. Code that looks for the free button therefore has to
    // expect null.
    EXPECT_FALSE(offer.FindChild("Warning")->ActiveSelf());
    EXPECT_EQ(offer.Find("Buttons/ButtonFree"), nullptr);
    EXPECT_FALSE(offer.Find("Buttons/Button/Icons/DiamondIcon")->ActiveSelf());
    EXPECT_FALSE(offer.Find("Buttons/Button/Icons/CoinIcon")->ActiveSelf());
    EXPECT_EQ(TextAt(offer, "Buttons/Button/Text"), "0,99 €");
}

TEST_F(PopupLayoutsTest, theListMakesItsRowsFromTheTemplateAndReplacesThemWhenFilledAgain) {
    class ListPopupView final : public Main::View::PopupView {};
    // The "Text" child made by buildRow is the one that fill looks up by name below, so the two
    // names must stay the same.
    ScrollingListPopupLayout::Add<ListPopupView>(*managerObject, "ListPopup",
                                                 {.titleKey = "Inbox", .rowSize = {760, 150}, .buildRow = [](GameObject& row) {
                                                      PopupLayouts::AddText(row, "Text", "", {0, 0}, {700, 100}, 40);
                                                  }});
    GameObject& content = Content("ListPopup");
    const auto fill = [](GameObject& row, int index) {
        row.FindChild("Text")->GetComponent<Engine::TextLabel>()->text = "row " + std::to_string(index);
    };
    // Filled with three rows, then five. If the second call added to the first, the list would
    // hold eight.
    ScrollingListPopupLayout::AddRows(content, 3, fill);
    ScrollingListPopupLayout::AddRows(content, 5, fill);
    app.RunFrames(1);
    GameObject& list = *content.Find("ScrollView/Content");
    // This has to end the test on a wrong count, because the lines below reach for the children by
    // index.
    ASSERT_EQ(list.ChildCount(), 5u);
    EXPECT_EQ(list.Child(4).Name(), "Row4");
    EXPECT_TRUE(list.Child(4).ActiveSelf());
    EXPECT_EQ(TextAt(list, "Row2/Text"), "row 2");
    // With a spacing of 14 a step is 164. The list starts with one spacing, so row 1 sits at -14 -
    // 164 = -178, negative because y points up, and five rows make the content 14 + 5 * 164 = 834
    // high.
    const float step = 150 + ScrollingListPopupLayout::ROW_SPACING;
    EXPECT_FLOAT_EQ(list.Child(1).GetComponent<Engine::RectTransform>()->anchoredPosition.y, -ScrollingListPopupLayout::ROW_SPACING - step);
    EXPECT_FLOAT_EQ(list.GetComponent<Engine::RectTransform>()->sizeDelta.y, ScrollingListPopupLayout::ROW_SPACING + 5 * step);
    // The template stays hidden while the rows made from it are active; otherwise it would show as
    // a stray extra row.
    EXPECT_FALSE(content.FindChild("RowTemplate")->ActiveSelf());
}

TEST_F(PopupLayoutsTest, onlyTheRowsInSightOfTheListAreActive) {
    PopupGallery::BuildSamples(*managerObject);
    // This test needs a real opening, so the manager is added here, once the samples are in place.
    auto& manager = managerObject->AddComponent<Main::View::PopupManager>();
    app.RunFrames(1);
    GameObject& content = manager.OpenPopup<GalleryListPopupView>().GetGameObject();
    app.AdvanceRealSeconds(1);
    Engine::ScrollRect& scroll = ScrollingListPopupLayout::ScrollView(content);
    GameObject& list = *scroll.content;
    // Collects the indices of the active rows in child order, so front and back below are the
    // first and last row kept.
    const auto active = [&] {
        std::vector<int> rows;
        for (std::size_t i = 0; i < list.ChildCount(); ++i)
            if (list.Child(i).ActiveSelf()) rows.push_back(static_cast<int>(i));
        return rows;
    };
    // A 1160-unit view over rows of 150 and 14 between them shows rows 0 to 6; a row more on
    // each side is kept.
    EXPECT_EQ(active(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Scrolled by 50 * 164 = 8200, the view covers 8200 to 9360. Row 50 starts at 8214 and row 56
    // ends at 9348, so rows 50 to 56 are in sight. With one more on each side that makes 49 to 57.
    // At the top there is no row above row 0, so only row 7 was extra.
    const float step = 150 + ScrollingListPopupLayout::ROW_SPACING;
    scroll.SetContentPosition({0, 50 * step});
    app.RunFrames(2);
    const auto shown = active();
    // Calling front or back on an empty vector is undefined, so an empty result must stop the test
    // here.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 49);
    EXPECT_EQ(shown.back(), 57);
}

// Passes the language through the base constructor, so it is set before the test body builds the
// samples.
class GermanPopupLayoutsTest : public PopupLayoutsTest {
protected:
    GermanPopupLayoutsTest() : PopupLayoutsTest("German") {}
};

// Only the language differs from the tests above; the popups are never opened, so the texts must
// already be German once BuildSamples returns.
TEST_F(GermanPopupLayoutsTest, textsAreTranslatedAsThePopupIsBuilt) {
    PopupGallery::BuildSamples(*managerObject);
    EXPECT_EQ(TextAt(Content("GalleryMessagePopup"), "Title"), "Spiel verlassen?");
    EXPECT_EQ(TextAt(Content("GalleryMessagePopup"), "Buttons/QuitButton/Text"), "Beenden");
    EXPECT_EQ(TextAt(Content("GalleryPriceOfferPopup"), "Buttons/ButtonFree/Text"), "Gratis");
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
