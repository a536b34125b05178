/*
 * Builds the four popups that offer to continue a level for diamonds, each with a warning about
 * what quitting costs. AddOffer fills the price-offer layout, hides that layout's own warning and
 * puts the give-up block in its place. The block holds one row per reason, stacked on each other;
 * the rows and the block all start hidden, so GiveUpInfoView has to be given something to show.
 * AddGiveUpInfo is a member of its own and works below any parent. The out-of-moves popup gets an
 * extra anchor, which can only be added once its offer exists.
 */
#include "Scenes/Popups/ContinueOfferPopups.h"

#include <string>

#include "Engine/UI/Button.h"
#include "Main/View/Common/EnergyCurrencySingleView.h"
#include "Main/View/Common/GiveUpInfoView.h"
#include "Main/View/NoMoreSolvableTilesPopup/NoMoreSolvableTilesPopupView.h"
#include "Main/View/OutOfFreeTilesPopup/OutOfFreeTilesPopupView.h"
#include "Main/View/OutOfMovesPopup/OutOfMovesPopupView.h"
#include "Main/View/PopupParts.h"
#include "Main/View/TimeOverPopup/TimeOverPopupView.h"
#include "Scenes/Popups/Layouts/PopupLayouts.h"
#include "Scenes/Popups/Layouts/PriceOfferPopupLayout.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/View/UI/ButtonSound.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::GameObject;
using Main::View::Common::GiveUpInfoView;
using UnitParts = Main::View::Common::EnergyCurrencySingleView::Parts;
using Shared::Model::Localizations::L10n;

namespace {

constexpr unsigned kWhite = 0xFFFFFF;

// A reason's row: its picture at the left and its text.
GameObject& AddReason(GameObject& holder, const std::string& name, const std::string& picture,
                      const std::string& textKey) {
    // Every row stretches over the same holder, so two visible rows would overlap.
    GameObject& reason = SceneBuilding::AddStretchedUi(holder, name);
    PopupLayouts::AddPicture(reason, "Picture", picture, {-300, 0}, {90, 90});
    // With positions taken as centres, the picture spans x -345 to -255 and the text -240 to 340,
    // which leaves 15 units between them.
    PopupLayouts::AddText(reason, GiveUpInfoView::Parts::TEXT, textKey, {50, 0}, {580, 120}, 32).color =
        SceneBuilding::Hex(kWhite);
    // Hidden until its reason applies. The row is still returned, so the caller can add parts to
    // it, as is done for the orbs and the energy.
    reason.SetActive(false);
    return reason;
}

// The five energy units of the warning: full, the one about to be lost, empty.
void AddEnergyUnits(GameObject& energy) {
    GameObject& units = SceneBuilding::AddUi(energy, "Units", {50, -45}, {500, 70});
    // The units lie 100 apart around the middle: the first at -200, the third at 0, the fifth at
    // 200. At 70 wide, that leaves 30 between neighbours.
    for (int i = 1; i <= 5; ++i) {
        GameObject& unit = SceneBuilding::AddUi(units, "Energy" + std::to_string(i),
                                                {-200.0f + 100.0f * static_cast<float>(i - 1), 0}, {70, 70});
        PopupLayouts::AddPicture(unit, UnitParts::FULL, "Pictures/Energy", {0, 0}, {64, 64});
        // All three states use the same energy picture in the same place and differ only by tint:
        // full is untouched, empty is grey at half opacity, losing is red.
        PopupLayouts::AddPicture(unit, UnitParts::EMPTY, "Pictures/Energy", {0, 0}, {64, 64})
            .GetComponent<Engine::Image>()
            ->color = SceneBuilding::Hex(0x6A6A6A, 0.5f);
        GameObject& losing = PopupLayouts::AddPicture(unit, UnitParts::LOSING, "Pictures/Energy", {0, 0}, {64, 64});
        losing.GetComponent<Engine::Image>()->color = SceneBuilding::Hex(0xFF5A4A);
        // Added last, when the three pictures it is to switch between are already there.
        unit.AddComponent<Main::View::Common::EnergyCurrencySingleView>();
    }
    // The text moves up from the middle of the row to make room for the units below it. This needs
    // the TEXT object that AddReason created, so only a finished row may be passed in.
    energy.FindChild(GiveUpInfoView::Parts::TEXT)->GetComponent<Engine::RectTransform>()->anchoredPosition = {50, 25};
}

// Makes one offer popup with T as its view. All four offers start with the same default diamond
// price, so changing that constant changes them together. The local record is borrowed by the
// callback, which must run before this function returns.
template <typename T>
void AddOffer(GameObject& popupManager, const std::string& popupName, const std::string& titleKey,
              const std::string& picture, const std::string& descriptionKey) {
    PriceOfferPopupLayout::Content offer;
    offer.titleKey = titleKey;
    offer.picture = picture;
    offer.descriptionKey = descriptionKey;
    offer.priceText = std::to_string(Main::View::Common::MissingGoalsEndPopupView::DEFAULT_DIAMONDS_PRICE);
    SceneBuilding::AddPopup<T>(popupManager, popupName, [&](GameObject& content) {
        PriceOfferPopupLayout::Fill(content, offer);
        // The give-up block takes this place, so the layout's warning is switched off first;
        // showing both would lay one over the other.
        content.FindChild(Main::View::PopupParts::WARNING)->SetActive(false);
        ContinueOfferPopups::AddGiveUpInfo(content, {0, -140});
        // Only the pay button gets a sound here. It is looked up by the layout's name, so it must
        // not have been renamed before.
        content.FindChild(Main::View::PopupParts::BUTTONS)
            ->FindChild(Main::View::PopupParts::PAY_BUTTON)
            ->AddComponent<Shared::View::UI::ButtonSound>();
    });
}

}  // namespace

// Creates the block as info, then content with the plate, then the holder with the reason rows.
// The rows are named with GiveUpInfoView's own constants, so a new reason needs both a constant
// there and a row here. The position is relative to the given parent.
GameObject& ContinueOfferPopups::AddGiveUpInfo(GameObject& parent, Engine::Vector2 position) {
    GameObject& info = SceneBuilding::AddUi(parent, "GiveUpInfo", position, {760, 170});
    GameObject& content = SceneBuilding::AddStretchedUi(info, GiveUpInfoView::Parts::CONTENT);
    SceneBuilding::AddImage(content, "UI/WarningPlate", Engine::Image::Type::Sliced).raycastTarget = false;
    GameObject& holder = SceneBuilding::AddStretchedUi(content, GiveUpInfoView::Parts::HOLDER);
    AddReason(holder, GiveUpInfoView::GOLDEN_PIN, "Pictures/Star", "If you quit now, you'll lose your golden pin!");
    GameObject& orbs = AddReason(holder, GiveUpInfoView::ORBS, "Pictures/MagicOrb",
                                 "If you quit now, you'll lose the orbs you collected!");
    // The badge shares the picture's x of -300 and sits 55 lower, so it hangs at the lower edge of
    // the orb. As a child of the orbs row, it appears and disappears with it.
    GameObject& losing = SceneBuilding::AddUi(orbs, GiveUpInfoView::Parts::LOSING, {-300, -55}, {110, 50});
    SceneBuilding::AddImage(losing, "UI/Badge", Engine::Image::Type::Sliced).raycastTarget = false;
    SceneBuilding::AddLabel(SceneBuilding::AddStretchedUi(losing, GiveUpInfoView::Parts::VALUE), "+0", 30,
                            SceneBuilding::Hex(kWhite), true)
        .wrap = false;
    // The energy row is the only one with a second line, so it goes straight from AddReason into
    // the step that adds the units.
    AddEnergyUnits(
        AddReason(holder, GiveUpInfoView::ENERGY, "Pictures/Energy", "If you quit now, you'll lose one energy!"));
    AddReason(holder, GiveUpInfoView::LEVEL_EVENT_ENERGY, "Pictures/Balloon",
              "If you quit now, you'll lose one balloon!");
    // The block is switched off before its view is added, and the view comes last, when all rows
    // exist. Callers get back an inactive object.
    info.SetActive(false);
    info.AddComponent<Main::View::Common::GiveUpInfoView>();
    return info;
}

// Adds the four offers, which differ in view, texts and picture. The first needs further objects,
// which is why its extra steps follow directly after its AddOffer call.
void ContinueOfferPopups::Build(GameObject& popupManager) {
    using namespace Main::View;
    AddOffer<OutOfMovesPopup::OutOfMovesPopupView>(popupManager, "OutOfMovesPopup", "Out of moves",
                                                   "Pictures/BoosterMoves", "Get 5 more moves and keep going!");
    // The five move icons that fly to the counter start on the pay button.
    using MoveParts = OutOfMovesPopup::OutOfMovesPopupView::Parts;
    // The path relies on AddPopup naming the content after the popup with "Content" added. It is
    // used unchecked, so renaming the popup means changing both parts of this path.
    GameObject& outOfMoves = *popupManager.Find("OutOfMovesPopup/OutOfMovesPopupContent");
    // The anchor is a separate object beside the layout's buttons, placed by fixed numbers. It
    // does not follow the pay button, so moving that button in the layout means adjusting this
    // position too.
    GameObject& payAnchor = SceneBuilding::AddUi(outOfMoves, MoveParts::PAY_ANCHOR, {0, -330}, {360, 130});
    GameObject& moveIcon = SceneBuilding::AddUi(payAnchor, MoveParts::MOVE_ICON, {120, 40}, {70, 70});
    // The picture has the same name as the object around it: a direct lookup from the anchor gives
    // the outer object, and one from there gives the picture.
    PopupLayouts::AddPicture(moveIcon, MoveParts::MOVE_ICON, "Pictures/BoosterMoves", {0, 0}, {70, 70});
    AddOffer<OutOfFreeTilesPopup::OutOfFreeTilesPopupView>(popupManager, "OutOfFreeTilesPopup", "No free tiles",
                                                           "Tiles/TileBlocked", "Shuffle the board and keep going!");
    AddOffer<NoMoreSolvableTilesPopup::NoMoreSolvableTilesPopupView>(popupManager, "NoMoreSolvableTilesPopup",
                                                                     "No more pairs", "Pictures/Joker",
                                                                     "Get a joker bomb and keep going!");
    AddOffer<TimeOverPopup::TimeOverPopupView>(popupManager, "TimeOverPopup", "Time is up", "Pictures/ExtraTime",
                                               "Get 30 more seconds and keep going!");
}

}  // namespace Tavorin::Tessaro::Scenes
