// The scripted player's answer to the store's sheet of a purchase: it finds the sheet's Cancel
// only while the sheet shows it and takes taps, so it never pays and never taps a hidden button.
#include <gtest/gtest.h>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Button.h"
#include "Main/View/Store/DesktopPurchaseFramework.h"
#include "PurchaseSheet.h"

namespace Tavorin::Tessaro::Tools::Playthrough {
namespace {

using Parts = Main::View::Store::PurchaseSheetView::Parts;

TEST(PlaythroughPurchaseSheetTest, findsTheSheetsCancelOnlyWhileItShowsAndTakesTaps) {
    Engine::Headless::TestApp app;
    EXPECT_EQ(PurchaseSheet::CancelShown(), nullptr) << "no purchase, no sheet";

    auto& sheet = Engine::GameObject::Create(Main::View::Store::DesktopPurchaseFramework::SHEET_NAME, app.TestScene());
    auto& panel = Engine::GameObject::Create(Parts::PANEL, &sheet);
    auto& buy = Engine::GameObject::Create(Parts::BUY, &panel);
    buy.AddComponent<Engine::Button>();
    auto& cancelObject = Engine::GameObject::Create(Parts::CANCEL, &panel);
    auto& cancel = cancelObject.AddComponent<Engine::Button>();
    EXPECT_EQ(PurchaseSheet::CancelShown(), &cancel) << "Cancel, never Buy";

    const struct {
        const char* name;
        bool sheetShown;
        bool cancelShown;
        bool interactable;
        bool found;
    } cases[] = {
        {"shown", true, true, true, true},
        {"sheetHidden", false, true, true, false},
        {"cancelHidden", true, false, true, false},
        {"cancelNotTakingTaps", true, true, false, false},
    };
    for (const auto& c : cases) {
        sheet.SetActive(c.sheetShown);
        cancelObject.SetActive(c.cancelShown);
        cancel.SetInteractable(c.interactable);
        EXPECT_EQ(PurchaseSheet::CancelShown() == &cancel, c.found) << c.name;
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Tools::Playthrough
