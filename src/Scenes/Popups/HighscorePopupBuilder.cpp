/*
 * Lays out the ranking popup: the sheet and its title, the state notices, a masked list that
 * scrolls, and two hidden row templates built by the same code with a flag for the player's own
 * row. The notices, medals and gift markers are put in place side by side or on top of each other
 * without choosing between them; that choice belongs to the views, which find the parts by their
 * names. The scroll area starts without rows. Within a row, the children are built before the
 * entry view is added.
 */
#include "Scenes/Popups/HighscorePopupBuilder.h"

#include <string>

#include "Engine/Rendering/RectMask.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/ScrollRect.h"
#include "Main/View/HighscorePopup/HighscoreEntryView.h"
#include "Main/View/HighscorePopup/HighscorePopupView.h"
#include "Main/View/Shared/AvatarView.h"
#include "Main/View/Shared/UserAvatarView.h"
#include "Scenes/Popups/Layouts/PopupLayouts.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/View/UI/ButtonSound.h"
#include "Shared/View/UI/ScrollRowCulling.h"

namespace Tavorin::Tessaro::Scenes {

namespace {

using Engine::GameObject;
using Engine::Image;
using Main::View::HighscorePopup::HighscorePopupView;
using Parts = HighscorePopupView::Parts;
using RowParts = Main::View::HighscorePopup::HighscoreEntryView::Parts;

// The sheet's top edge is at 700, and the title and the close button are placed from this value.
// The other positions are plain numbers that fit 1400: the list spans -580 to 460 and the plate
// with the time 505 to 585.
constexpr float kHeight = 1400;
constexpr Engine::Vector2 kListSize{800, 1040};
// A row is 20 narrower than the list, which leaves 10 free on either side.
constexpr Engine::Vector2 kRowSize{780, 124};
constexpr unsigned kTextColour = 0x4A2C12;

// Ties the object's top middle to its parent's top middle. A y of 0 then touches the top edge,
// lower places have negative y, and added height grows downwards. The object must have a
// RectTransform, as the pointer is used without a check.
void HangFromTop(GameObject& object) {
    auto& rect = *object.GetComponent<Engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 1};
    rect.pivot = {0.5f, 1};
}

// Makes an empty label on one line, to be filled later. PopupLayouts::AddText is the counterpart
// for fixed texts: it translates a key and wraps.
Engine::TextLabel& AddText(GameObject& parent, const std::string& name, Engine::Vector2 position, Engine::Vector2 size,
                           float fontSize, unsigned colour = kTextColour, bool bold = true) {
    auto& label = SceneBuilding::AddLabel(SceneBuilding::AddUi(parent, name, position, size), "", fontSize,
                                          SceneBuilding::Hex(colour), bold);
    label.wrap = false;
    return label;
}

// One row: the plate, rank (a medal on the podium), avatar, name, gift marker and orbs.
void BuildRow(GameObject& row, bool player) {
    GameObject& holder = SceneBuilding::AddStretchedUi(row, RowParts::HOLDER);
    // The plate does not take touches, so they pass to what lies behind the row.
    SceneBuilding::AddImage(holder, player ? "Events/RankingRowPlayer" : "Events/RankingRow", Image::Type::Sliced)
        .raycastTarget = false;
    // The name hangs on the holder, while rank, avatar, gift and goal hang on the content inside
    // it, so hiding the content leaves the name standing.
    auto& name = AddText(holder, RowParts::NAME, {-40, 0}, {300, 70}, 38);
    name.horizontalAlignment = Engine::HorizontalAlignment::Left;
    GameObject& content = SceneBuilding::AddStretchedUi(holder, RowParts::CONTENT);
    GameObject& rank = SceneBuilding::AddUi(content, RowParts::RANK, {-325, 0}, {96, 96});
    // The three medals, named "1" to "3", share one place with the number label, which is added
    // after them and so lies on top. None is hidden here.
    for (int medal = 1; medal <= 3; ++medal)
        PopupLayouts::AddPicture(rank, std::to_string(medal), "Events/Medal" + std::to_string(medal), {0, 4}, {96, 96});
    AddText(rank, RowParts::RANK_NUMBER, {0, 4}, {96, 60}, 40);
    // The avatar's copy fills it; the player's own follows the profile while the row shows.
    GameObject& avatar = SceneBuilding::AddUi(content, RowParts::AVATAR, {-235, 0}, {96, 96});
    if (player)
        avatar.AddComponent<Main::View::Shared::UserAvatarView>();
    else
        avatar.AddComponent<Main::View::Shared::AvatarView>();
    GameObject& gift = SceneBuilding::AddUi(content, RowParts::GIFT, {170, 0}, {90, 90});
    // One picture in four sizes, from 88 for the first place down to 58 for the places that share
    // a marker. The first entry must spell out std::pair: the list's type is deduced from it, and
    // bare braces alone would not compile.
    for (const auto& [marker, size] : {std::pair{"1", 88.0f}, {"2", 78.0f}, {"3", 70.0f}, {RowParts::GIFT_4_TO_10, 58.0f}})
        PopupLayouts::AddPicture(gift, marker, "Pictures/Gift", {0, 0}, {size, size});
    GameObject& goal = SceneBuilding::AddUi(content, RowParts::GOAL, {290, 0}, {170, 90});
    PopupLayouts::AddPicture(goal, "Orb", "Pictures/MagicOrb", {-50, 0}, {64, 64});
    auto& orbs = AddText(goal, RowParts::GOAL_NUMBER, {30, 0}, {110, 70}, 38);
    orbs.horizontalAlignment = Engine::HorizontalAlignment::Left;
}

// The row stays inactive as a pattern for the real ones. It is hidden last, after its children and
// its view are in place.
GameObject& AddRowTemplate(GameObject& content, const char* name, bool player) {
    GameObject& row = SceneBuilding::AddUi(content, name, {0, 0}, kRowSize);
    HangFromTop(row);
    BuildRow(row, player);
    row.AddComponent<Main::View::HighscorePopup::HighscoreEntryView>();
    row.SetActive(false);
    return row;
}

// The icon is made by AddPicture, which takes no touches, so a tap on it reaches the button below.
// The sound has to be added here, as Engine::Button is a separate component.
GameObject& AddRoundButton(GameObject& content, const char* name, const std::string& picture, Engine::Vector2 position) {
    GameObject& button = SceneBuilding::AddUi(content, name, position, {96, 96});
    SceneBuilding::AddImage(button, "UI/ButtonBlue", Image::Type::Sliced);
    button.AddComponent<Engine::Button>();
    button.AddComponent<Shared::View::UI::ButtonSound>();
    PopupLayouts::AddPicture(button, "Icon", picture, {0, 4}, {64, 64});
    return button;
}

}  // namespace

void HighscorePopupBuilder::Build(GameObject& popupManager) {
    SceneBuilding::AddPopup<HighscorePopupView>(popupManager, "HighscorePopup", [](GameObject& content) {
        PopupLayouts::AddPanel(content, {880, kHeight});
        PopupLayouts::AddTitle(content, "Ranking", kHeight);

        // Shares its place with the "Competition over" text below, so the two are meant to be
        // shown in turn. The view has to hide one, since both start active, and so does the
        // offline notice.
        GameObject& active = SceneBuilding::AddUi(content, Parts::ACTIVE, {0, 545}, {340, 80});
        GameObject& timer = SceneBuilding::AddStretchedUi(active, Parts::TIMER);
        SceneBuilding::AddImage(timer, "UI/TimerPlate", Image::Type::Sliced).raycastTarget = false;
        AddText(timer, Parts::TEXT, {0, 0}, {300, 70}, 40, 0xFFFFFF);
        // PopupLayouts::AddText has no parameter for bold, so it is set on the label it returns.
        PopupLayouts::AddText(content, Parts::INACTIVE, "Competition over", {0, 545}, {600, 80}, 44).bold = true;
        PopupLayouts::AddText(content, Parts::OFFLINE, "Offline", {0, 0}, {700, 200}, 56).bold = true;

        GameObject& list = SceneBuilding::AddUi(content, Parts::LIST_CONTAINER, {0, -60}, kListSize);
        SceneBuilding::AddImage(list, "UI/ListBack", Image::Type::Sliced);
        // Cuts off the rows that reach beyond the list's box; without it they would be drawn
        // across the title and the sheet's edge while scrolling.
        list.AddComponent<Engine::RectMask>();
        auto& scroll = list.AddComponent<Engine::ScrollRect>();
        scroll.horizontal = false;
        scroll.vertical = true;
        // Rows out of sight sleep: a group of fifty draws the few that show.
        list.AddComponent<Shared::View::UI::ScrollRowCulling>();
        // Has the list's width but no height yet, since it holds no rows. Hung from the top, it
        // grows downwards as height is given to it.
        GameObject& rows = SceneBuilding::AddUi(list, Parts::CONTENT, {0, 0}, {kListSize.x, 0});
        HangFromTop(rows);
        scroll.content = &rows;

        // The templates hang on the popup's content, not on the scrolled rows, so they neither
        // take up a place in the list nor count among its children.
        AddRowTemplate(content, Parts::PLAYER_TEMPLATE, true);
        AddRowTemplate(content, Parts::DEFAULT_TEMPLATE, false);
        AddRoundButton(content, Parts::INFO, "Pictures/Trophy", {-370, 545});
        AddRoundButton(content, Parts::PHOTO_BUTTON, "Pictures/Star", {370, 545});
        // The sheet's corner is at (440, 700), which puts the button's centre 40 inside it both
        // ways.
        SceneBuilding::AddCloseButton(content, {400, kHeight / 2 - 40});
    });
}

}  // namespace Tavorin::Tessaro::Scenes
