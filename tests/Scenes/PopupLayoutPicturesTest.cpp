// The shared popup layouts as the gallery's samples build them, pinned as picture goldens in
// English and German: the message, the price offer, the scrolling list and the bars at 0/10,
// 7/10 and 12/10. Half-size phone screen with a fixed seed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/AppInfo.h"
#include "Engine/Services/Services.h"
#include "Main/View/PopupManager.h"
#include "Main/View/Shared/BoosterProgressBarView.h"
#include "Scenes/Gallery/GalleryPopupViews.h"
#include "Scenes/Gallery/PopupGallery.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/View/CoroutineQueueComponent.h"
#include "Shared/View/SortingLayers.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Main::View::PopupManager;
using Main::View::PopupView;

// One picture to compare: the system language, the popup to open and the golden it must match. The
// popup is held as a function because its type is a template argument, and cases of different
// types have to fit in one list of values.
struct LayoutCase {
    std::string name;
    std::string language;
    std::function<PopupView&(PopupManager&)> open;
    std::string golden;
};
// gtest finds this by argument lookup and prints the case's name when a test fails. Without it the
// struct would be shown as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// Turns a popup type into a plain function over the manager, so that the test body can open it
// without knowing the type.
template <typename T>
std::function<PopupView&(PopupManager&)> Opens() {
    return [](PopupManager& manager) -> PopupView& { return manager.OpenPopup<T>(); };
}

class PopupLayoutPicturesTest : public ::testing::TestWithParam<LayoutCase> {
protected:
    // The parameter is already set when gtest constructs the fixture, so the language can be read
    // here. It has to be in place before BuildSamples, since the popups translate their texts
    // while they are built, and a later change would leave the English words in a German picture.
    PopupLayoutPicturesTest() : app(Engine::ScreenInfo{540, 960, 220}) {
        auto language = std::make_shared<Engine::AppInfo>();
        language->systemLanguage = GetParam().language;
        Engine::Services::SetApp(language);
        Engine::Services::SharedRandom().Seed(1);
        app.Backend().SetDrawnCaptures(true);
        Engine::GameObject& managerObject = Engine::GameObject::Create("PopupManager");
        SceneBuilding::AddCanvas(managerObject, Shared::View::SortingLayers::POPUPS, 0);
        managerObject.AddComponent<Shared::View::CoroutineQueueComponent>();
        // The samples are put under the object before it gets its PopupManager, and one frame runs
        // before a test opens anything.
        PopupGallery::BuildSamples(managerObject);
        manager = &managerObject.AddComponent<PopupManager>();
        app.RunFrames(1);
    }

    Engine::Headless::TestApp app;
    PopupManager* manager = nullptr;
};

// Two seconds pass so that the picture shows the popup at rest and not on its way in. The open
// check comes first and ends the test, so a popup that failed to open is reported as that and not
// as a picture difference.
TEST_P(PopupLayoutPicturesTest, theLayoutLooksAsStored) {
    PopupView& popup = GetParam().open(*manager);
    app.AdvanceRealSeconds(2);
    ASSERT_TRUE(popup.isOpen());
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PopupLayoutPicturesTest,
    ::testing::Values(
        LayoutCase{"message in English", "English", Opens<GalleryMessagePopupView>(), "layouts/message-en"},
        LayoutCase{"message in German", "German", Opens<GalleryMessagePopupView>(), "layouts/message-de"},
        LayoutCase{"price offer in English", "English", Opens<GalleryPriceOfferPopupView>(), "layouts/price-offer-en"},
        LayoutCase{"price offer in German", "German", Opens<GalleryPriceOfferPopupView>(), "layouts/price-offer-de"},
        LayoutCase{"list in English", "English", Opens<GalleryListPopupView>(), "layouts/list-en"},
        LayoutCase{"list in German", "German", Opens<GalleryListPopupView>(), "layouts/list-de"},
        LayoutCase{"bars in English", "English", Opens<GalleryBarsPopupView>(), "layouts/bars-en"},
        LayoutCase{"bars in German", "German", Opens<GalleryBarsPopupView>(), "layouts/bars-de"}),
    TestSupport::NameFrom<&LayoutCase::name>{});

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
