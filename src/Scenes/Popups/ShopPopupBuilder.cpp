/*
 * Builds the shop popup from a list of items: a sheet, a title bar with the close button, and a
 * clipped, vertically scrolling list. FillSheet creates the frame, then adds a card per bundle, a
 * row per diamond pack and the More button, in that order. The cards and rows get their pictures
 * here, while their labels are left for the item views to write. Objects carry the items' names
 * and the views' part names, so both have to stay in step with the views.
 */
#include "Scenes/Popups/ShopPopupBuilder.h"

#include <string>

#include "Engine/Rendering/RectMask.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/ScrollRect.h"
#include "Main/View/ShopPopup/CurrencyShopItemView.h"
#include "Main/View/ShopPopup/PackShopItemView.h"
#include "Main/View/ShopPopup/ShopPopupView.h"
#include "Scenes/Popups/Layouts/PopupLayouts.h"
#include "Scenes/Popups/Layouts/PowerUpPictures.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/View/UI/ButtonSound.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::GameObject;
using Engine::Image;
using Main::View::ShopPopup::CurrencyShopItemView;
using Main::View::ShopPopup::PackShopItemView;
using Main::View::ShopPopup::ShopPopupView;

namespace {

constexpr float kSheetHeight = 1640;
constexpr Engine::Vector2 kSheetSize{980, kSheetHeight};
// Below the currencies panel.
constexpr float kSheetY = -60;
constexpr Engine::Vector2 kListSize{900, 1400};
constexpr Engine::Vector2 kBundleSize{880, 360};
constexpr Engine::Vector2 kDiamondRowSize{880, 180};
constexpr Engine::Vector2 kBuyButtonSize{300, 110};
constexpr unsigned kBrown = PopupLayouts::TEXT_COLOUR;

// A pile of 3 gives "Shop/DiamondPack3". The number is not checked here, so it must be one that
// has a picture.
std::string DiamondPackPicture(int pile) { return "Shop/DiamondPack" + std::to_string(pile); }

// Adds a named label that stays on one line, so a long text does not break into a second one.
Engine::TextLabel& AddLabel(GameObject& parent, const char* name, Engine::Vector2 position, Engine::Vector2 size,
                            float fontSize, unsigned colour, bool bold = true) {
    auto& label = SceneBuilding::AddLabel(SceneBuilding::AddUi(parent, name, position, size), "", fontSize,
                                          SceneBuilding::Hex(colour), bold);
    label.wrap = false;
    return label;
}

// A green button with the price in "Value"; the item view writes it.
GameObject& AddBuyButton(GameObject& parent, Engine::Vector2 position) {
    using Parts = Main::View::ShopPopup::ShopItemView::Parts;
    GameObject& button = SceneBuilding::AddUi(parent, Parts::BUY_BUTTON, position, kBuyButtonSize);
    SceneBuilding::AddImage(button, "UI/ButtonGreen", Image::Type::Sliced);
    button.AddComponent<Engine::Button>();
    button.AddComponent<Shared::View::UI::ButtonSound>();
    // The label is 260 by 80, which keeps it 20 from the button's sides.
    AddLabel(button, Parts::VALUE, {0, 4}, {kBuyButtonSize.x - 40, kBuyButtonSize.y - 30}, 44, 0xFFFFFF);
    return button;
}

// One extra of a bundle: its picture and its count ("x2", "3h") below it.
void AddExtra(GameObject& extras, const std::string& name, const std::string& picture) {
    // The extras start on the same spot; their places in the row are not set here.
    GameObject& extra = SceneBuilding::AddUi(extras, name, {0, 0}, {110, 130});
    PopupLayouts::AddPicture(extra, "Icon", picture, {0, 18}, {86, 86});
    GameObject& count = SceneBuilding::AddUi(extra, "Count", {0, -44}, {90, 48});
    SceneBuilding::AddImage(count, "UI/Badge", Image::Type::Sliced).raycastTarget = false;
    AddLabel(count, "Text", {0, 2}, {84, 44}, 30, 0xFFFFFF);
}

// Builds a bundle's card: the title on top, the diamonds on the left, the extras on the right and
// the buy button below them.
void AddBundle(GameObject& list, const std::string& name, int pile) {
    using Parts = PackShopItemView::Parts;
    GameObject& card = SceneBuilding::AddUi(list, name, {0, 0}, kBundleSize);
    SceneBuilding::AddImage(card, "Shop/BundleFrame", Image::Type::Sliced);
    AddLabel(card, Parts::TITLE, {0, 138}, {800, 60}, 42, kBrown);
    GameObject& value = SceneBuilding::AddUi(card, Parts::PACK_VALUE_CONTENT, {0, -30}, {860, 280});
    // The diamonds span -410 to -190 and the extras -180 to 420, so both fit side by side in the
    // 860 of their parent.
    GameObject& diamonds = SceneBuilding::AddUi(value, Parts::DIAMONDS, {-300, 20}, {220, 230});
    PopupLayouts::AddPicture(diamonds, "Picture", DiamondPackPicture(pile), {0, 20}, {180, 180});
    AddLabel(diamonds, Parts::VALUE, {0, -92}, {220, 56}, 44, 0x1D559E);
    GameObject& extras = SceneBuilding::AddUi(value, Parts::EXTRAS_CONTENT, {120, 60}, {600, 130});
    using Shared::Model::PowerUps::PowerUp;
    // A card gets an object for each of these types and for energy, whatever the bundle holds.
    // Seven of them at 110 need 770, more than the row's 600, so a single row has room for a
    // selection. The names come from the enum, so renaming a type renames its object.
    for (const auto type : {PowerUp::Type::Hammer, PowerUp::Type::Highlight, PowerUp::Type::Joker,
                            PowerUp::Type::MagicOrbs, PowerUp::Type::Moves, PowerUp::Type::Time})
        AddExtra(extras, Shared::Model::EnumUtil::Name(type), PowerUpPicture(type));
    AddExtra(extras, Parts::ENERGY, "Pictures/Energy");
    // The button's top is at -15 and the extras end at -5, which leaves 10 between them.
    AddBuyButton(value, {200, -70});
    card.AddComponent<PackShopItemView>();
}

// Builds a diamond pack's row from left to right: the picture, the amount with the discount under
// it, and the buy button. As with the bundles, the row's place in the list is not set here.
void AddDiamondRow(GameObject& list, const std::string& name, int pile) {
    using Parts = CurrencyShopItemView::Parts;
    GameObject& row = SceneBuilding::AddUi(list, name, {0, 0}, kDiamondRowSize);
    SceneBuilding::AddImage(row, "Shop/DiamondRow", Image::Type::Sliced);
    PopupLayouts::AddPicture(row, "Picture", DiamondPackPicture(pile), {-340, 0}, {160, 160});
    AddLabel(row, Parts::VALUE_PRODUCT, {-100, 20}, {280, 70}, 56, 0x1D559E);
    AddLabel(row, Parts::VALUE_DISCOUNT, {-100, -44}, {280, 44}, 32, 0x3FA22C);
    AddBuyButton(row, {250, 0});
    row.AddComponent<CurrencyShopItemView>();
}

void FillSheet(GameObject& content, const ShopPopupBuilder::Items& items) {
    using Parts = ShopPopupView::Parts;
    GameObject& sheet = SceneBuilding::AddUi(content, Parts::PANEL, {0, kSheetY}, kSheetSize);
    SceneBuilding::AddImage(sheet, "UI/Panel", Image::Type::Sliced);
    // The title bar is a sibling of the sheet with the same place and size, not its child, so
    // moving or hiding one does not affect the other. Change both when the sheet moves.
    GameObject& titleBar = SceneBuilding::AddUi(content, Parts::SHOP_TITLE_BAR, {0, kSheetY}, kSheetSize);
    PopupLayouts::AddTitle(titleBar, "Shop", kSheetHeight);
    SceneBuilding::AddCloseButton(titleBar, {kSheetSize.x / 2 - 50, kSheetHeight / 2 - 40})
        .AddComponent<Shared::View::UI::ButtonSound>();

    // The list reaches from -830 to 570 and the sheet from -880 to 760: 50 stay free below it and
    // 190 above it for the title.
    GameObject& container = SceneBuilding::AddUi(content, Parts::PACKAGES_CONTAINER, {0, kSheetY - 70}, kListSize);
    // The sunken area the items scroll in; it also takes the drags between them.
    SceneBuilding::AddImage(container, "UI/ListBack", Image::Type::Sliced);
    // Cuts off the items that scroll past the list's edges.
    container.AddComponent<Engine::RectMask>();
    auto& scroll = container.AddComponent<Engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.vertical = true;
    scroll.movementType = Engine::ScrollRect::MovementType::Clamped;
    // The content starts as tall as its window, which leaves nothing to scroll; it has to grow
    // with the items for that.
    GameObject& list = SceneBuilding::AddUi(container, Parts::CONTENT, {0, 0}, {kListSize.x, kListSize.y});
    auto& listRect = *list.GetComponent<Engine::RectTransform>();
    // With anchor and pivot at the top, a taller list grows downwards and its first item keeps its
    // place.
    listRect.anchorMin = listRect.anchorMax = {0.5f, 1};
    listRect.pivot = {0.5f, 1};
    // The scroll area keeps a plain pointer, so the list must live as long as the area uses it.
    scroll.content = &list;
    for (const auto& bundle : items.bundles) AddBundle(list, bundle.name, bundle.pile);
    for (const auto& pack : items.diamondPacks) AddDiamondRow(list, pack.name, pack.pile);
    // The More button is part of the list, so it scrolls with the items, and it is added after the
    // last of them.
    PopupLayouts::AddButton(list, {Parts::MORE_BUTTON, "More", "UI/ButtonBlue"}, {0, 0}, {400, 120})
        .AddComponent<Shared::View::UI::ButtonSound>();
}

}  // namespace

// The list is made on the first call and lives until the program ends, so the reference stays
// valid as Build's default argument. Piles may repeat, as with "Pack0b" and "Pack1", which both
// show 3; the names must differ to tell the items apart.
const ShopPopupBuilder::Items& ShopPopupBuilder::ShippedItems() {
    static const Items items{
        {{"Pack0", 2}, {"Pack0b", 3}, {"Pack1", 3}, {"Pack2", 4}, {"Pack3", 5}, {"Pack4", 5}},
        {{"Diamonds1", 1}, {"Diamonds2", 2}, {"Diamonds3", 3}, {"Diamonds4", 4}, {"Diamonds5", 5}},
    };
    return items;
}

// The callback holds the items by reference. A caller's own list must therefore live until the
// callback has run.
void ShopPopupBuilder::Build(GameObject& popupManager, const Items& items) {
    SceneBuilding::AddPopup<ShopPopupView>(popupManager, "ShopPopup",
                                           [&items](GameObject& content) { FillSheet(content, items); });
}

}  // namespace Tavorin::Tessaro::Scenes
