/*
 * Stands in for a platform store by letting the player at the keyboard decide each purchase.
 * Answer builds a sheet of plain UI objects and returns at once; the purchase gets its result
 * later, when a button press travels through the sheet's Choose and the onChoice callback to
 * Complete or Fail. Titles and prices come from the shop catalogue where it knows the product, and
 * from the scripted base class otherwise.
 */
#include "Main/View/Store/DesktopPurchaseFramework.h"

#include <cmath>
#include <memory>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Main/Model/Shop/IapCurrencyShopItem.h"
#include "Main/Model/Shop/ShopItem.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/Log.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::Store {
namespace {
using Scenes::SceneBuilding;
using Shared::Model::Store::ProductDefinition;
using Shared::Model::Store::ProductMetadata;
using Shared::Model::Store::PurchaseFailureReason;

// Above the loading cover, like the platform's own sheet.
constexpr int SHEET_ORDER = SceneBuilding::LOADER_ORDER + 100;
// Turns a net price into the gross price with 19 % tax: 4.19 * 1.19 is 4.9861, which
// DefaultMetadata rounds to 4.99.
constexpr float VAT_FACTOR = 1.19f;

// Returns null both for an unknown id and for a catalogue that throws, so the caller needs one
// fallback for the two cases.
const Main::Model::Shop::IapCurrencyShopItem* ItemFor(const std::string& productId) {
    try {
        for (const auto* item : Main::Model::Shop::ShopItem::FindAll<Main::Model::Shop::IapCurrencyShopItem>())
            if (item->productId() == productId) return item;
    } catch (const std::exception&) {
        // A broken catalogue reports itself; the sheet shows the id alone.
    }
    return nullptr;
}

// The name serves as object name and as caption, so changing a button's constant in Parts changes
// its text as well as the name PurchaseSheetView looks it up by.
Engine::GameObject& AddButton(Engine::GameObject& parent, const std::string& name, Engine::Vector2 position,
                              unsigned color) {
    Engine::GameObject& button = SceneBuilding::AddUi(parent, name, position, {220, 110});
    SceneBuilding::AddImage(button, "").color = SceneBuilding::Hex(color);
    button.AddComponent<Engine::Button>();
    SceneBuilding::AddLabel(SceneBuilding::AddStretchedUi(button, "Text"), name, 40, SceneBuilding::Hex(0xFFFFFF), true);
    return button;
}
}  // namespace

// Works in whole cents, rounded before they are split: 4.35 * 100 is 434.99999999999994 as a
// double, and cutting it off would lose a cent. 5.05 gives 505 cents, whose remainder 5 is padded
// to "05" for "5,05 €". Expects an amount that is not negative.
std::string DesktopPurchaseFramework::FormatEuro(double gross) {
    const long long cents = std::llround(gross * 100.0);
    std::string fraction = std::to_string(cents % 100);
    if (fraction.size() < 2) fraction = "0" + fraction;
    return std::to_string(cents / 100) + "," + fraction + " \u20ac";
}

ProductMetadata DesktopPurchaseFramework::DefaultMetadata(const ProductDefinition& definition) const {
    const auto* item = ItemFor(definition.id);
    if (!item) return ScriptedPurchaseFramework::DefaultMetadata(definition);
    // Store prices end in 9 cents; the net price is the gross price without the tax.
    const double gross = std::round(static_cast<double>(item->androidNetEurPrice()) * VAT_FACTOR * 100.0) / 100.0;
    // Text and number come from the same rounded gross price, so they agree to the cent.
    return {FormatEuro(gross), gross, "EUR", item->localizedFriendlyName()};
}

// The scripted outcome is left unnamed because the pressed button decides instead.
void DesktopPurchaseFramework::Answer(const std::string& productId, Outcome, const std::string& receipt) {
    Shared::Model::Log("DesktopPurchaseFramework").Debug("Asking about the purchase of " + productId);
    const auto product = ProductFor(productId);
    // In the main scene, which stays loaded while the map and the levels come and go.
    Engine::Scene* main = Engine::SceneManager::GetSceneByName("Main");
    Engine::GameObject& sheet = main ? Engine::GameObject::Create(SHEET_NAME, *main) : Engine::GameObject::Create(SHEET_NAME);
    // Its own raycaster: the sheet takes every touch while it shows.
    sheet.AddComponent<Engine::GraphicRaycaster>().sortOrder = SceneBuilding::OVER_PANEL_TOUCH_ORDER;
    SceneBuilding::AddCanvas(sheet, Shared::View::SortingLayers::POPUPS, SHEET_ORDER);
    SceneBuilding::AddImage(sheet, "").color = SceneBuilding::Hex(0x000000, 0.6f);
    using Parts = PurchaseSheetView::Parts;
    Engine::GameObject& panel = SceneBuilding::AddUi(sheet, Parts::PANEL, {0, 0}, {860, 560});
    SceneBuilding::AddImage(panel, "").color = SceneBuilding::Hex(0xF4F1EA);
    SceneBuilding::AddLabel(SceneBuilding::AddUi(panel, Parts::TITLE, {0, 170}, {800, 90}),
                            product.metadata.localizedTitle, 48, SceneBuilding::Hex(0x222222), true);
    SceneBuilding::AddLabel(SceneBuilding::AddUi(panel, Parts::PRICE, {0, 60}, {800, 80}),
                            product.metadata.localizedPriceString, 44, SceneBuilding::Hex(0x1B6E3A), true);
    // The buttons are 220 wide and 270 apart, which leaves 50 between them and 50 to each side of
    // the 860 wide panel.
    AddButton(panel, Parts::BUY, {-270, -140}, 0x2E8B57);
    AddButton(panel, Parts::CANCEL, {0, -140}, 0x7A7A7A);
    AddButton(panel, Parts::FAIL, {270, -140}, 0xB23A3A);
    // Added after the buttons exist, because its Start looks them up under the panel.
    auto& view = sheet.AddComponent<PurchaseSheetView>();
    // Runs at a later press, so the id and receipt are copied instead of held by reference. The
    // framework is held by pointer and must outlive the sheet.
    view.onChoice = [this, productId, receipt](PurchaseSheetView::Choice choice) {
        switch (choice) {
            case PurchaseSheetView::Choice::Buy:
                Complete(productId, receipt);
                break;
            case PurchaseSheetView::Choice::Cancel:
                Fail(productId, PurchaseFailureReason::UserCancelled);
                break;
            case PurchaseSheetView::Choice::Fail:
                Fail(productId, PurchaseFailureReason::PaymentDeclined);
                break;
        }
    };
}

void PurchaseSheetView::Start() {
    const std::pair<const char*, Choice> buttons[] = {
        {Parts::BUY, Choice::Buy}, {Parts::CANCEL, Choice::Cancel}, {Parts::FAIL, Choice::Fail}};
    // The loop is bounded by clicks_, so a further choice needs a row in the table and a larger
    // array.
    for (std::size_t i = 0; i < clicks_.size(); ++i) {
        const auto [name, choice] = buttons[i];
        if (auto* button = ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::Button>(*this, {Parts::PANEL, name}))
            clicks_[i] = button->OnClick().Subscribe([this, choice = choice] { Choose(choice); });
    }
}

// The flag is set before the callback runs, so a second press cannot answer the same purchase
// twice. The sheet goes away even when no callback is set.
void PurchaseSheetView::Choose(Choice choice) {
    if (chosen_) return;
    chosen_ = true;
    if (onChoice) onChoice(choice);
    Engine::Destroy(&GetGameObject());
}

}  // namespace Tavorin::Tessaro::Main::View::Store
