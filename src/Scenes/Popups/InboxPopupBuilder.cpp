/*
 * Lays out the inbox: a scrolling list and a note for when it is empty, both on the same sheet,
 * with nothing here deciding which of them shows. The list's holder starts with one row per kind
 * of gift, built by one template function that differs in name, picture and view class. A hidden
 * container stands ready beside them for templates. The inbox view and the row views find their
 * parts by the names given here.
 */
#include "Scenes/Popups/InboxPopupBuilder.h"

#include "Engine/Rendering/RectTransform.h"
#include "Engine/UI/Button.h"
#include "Game/View/SocialNetworks/SocialNetworkUserImage.h"
#include "Main/View/InboxPopup/Coins100MessageView.h"
#include "Main/View/InboxPopup/EnergyMessageView.h"
#include "Main/View/InboxPopup/InboxPopupView.h"
#include "Scenes/Popups/Layouts/PopupLayouts.h"
#include "Scenes/Popups/Layouts/ScrollingListPopupLayout.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/View/UI/ButtonSound.h"

namespace Tavorin::Tessaro::Scenes {

namespace {

using Engine::GameObject;
using Engine::Image;
using View = Main::View::InboxPopup::InboxPopupView;
using RowParts = Main::View::InboxPopup::MessageView::Parts;

constexpr float kHeight = 1400;
// Placed 50 below the middle, the view spans -630 to 530 on a sheet that reaches from -700 to 700,
// which leaves room for the ribbon above it.
constexpr Engine::Vector2 kViewSize{800, 1160};
constexpr Engine::Vector2 kRowSize{760, 170};

// With anchor and pivot at the top middle, a row's y is its distance below the holder's top edge,
// as a negative number, whatever the holder's height. A RectTransform must be there already.
void AnchorTop(GameObject& object) {
    auto& rect = *object.GetComponent<Engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 1};
    rect.pivot = {0.5f, 1};
}

// The friend's round picture: the grey silhouette shows until their picture has come.
void AddUserImage(GameObject& box) {
    // The order of the three children matters: the friend's picture has the silhouette's size and
    // place and covers it, and the frame comes last to lie over the picture's edge.
    GameObject& image = SceneBuilding::AddUi(box, RowParts::USER_IMAGE, {-300, 0}, {120, 120});
    PopupLayouts::AddPicture(image, "Silhouette", "UI/Social/UserSilhouette", {0, 0}, {80, 80});
    GameObject& picture = SceneBuilding::AddUi(image, RowParts::FRIEND, {0, 0}, {80, 80});
    picture.AddComponent<Game::View::SocialNetworks::SocialNetworkUserImage>().raycastTarget = false;
    PopupLayouts::AddPicture(image, "Frame", "UI/Social/UserFrame", {0, 0}, {120, 120});
}

// One gift's row, named like its request type but for the first letter.
template <typename T>
void AddRowTemplate(GameObject& holder, const char* name, const char* gift) {
    // From left to right the row holds the friend's picture (-360 to -240), the gift (-225 to
    // -155), the subject (-140 to 160) and the button (170 to 370), inside a half width of 380.
    GameObject& row = SceneBuilding::AddUi(holder, name, {0, 0}, kRowSize);
    AnchorTop(row);
    SceneBuilding::AddImage(row, "UI/FrameThin", Image::Type::Sliced).raycastTarget = false;
    GameObject& box = SceneBuilding::AddStretchedUi(row, RowParts::MESSAGE_BOX);
    AddUserImage(box);
    PopupLayouts::AddPicture(box, "Gift", gift, {-190, -30}, {70, 70});
    PopupLayouts::AddText(box, RowParts::SUBJECT, "", {10, 0}, {300, 140}, 32);
    GameObject& accept = PopupLayouts::AddButton(box, {RowParts::ACCEPT_BUTTON, "Collect"}, {270, 0}, {200, 110});
    // PopupLayouts::AddButton adds no sound, so a button that should have one gets it from its
    // caller.
    accept.AddComponent<Shared::View::UI::ButtonSound>();
    // A sibling of the message box with the button's place and size: once the box is hidden, the
    // check mark stands where "Collect" was. Both start active here.
    GameObject& opened = SceneBuilding::AddUi(row, RowParts::OPENED_CONTENT, {270, 0}, {200, 110});
    PopupLayouts::AddPicture(opened, "Check", "Pictures/Check", {0, 0}, {90, 90});
    // The view goes on last, when the parts it looks up by name are there.
    row.AddComponent<T>();
}

// The outer object wraps the whole scroll view, so the list can be switched off in one step in
// favour of the empty note. Unlike the ranking's templates, these rows sit in the list's own
// holder and are left active.
void AddList(GameObject& content) {
    GameObject& full = SceneBuilding::AddUi(content, View::Parts::INBOX_FULL, {0, -50}, kViewSize);
    GameObject& holder = ScrollingListPopupLayout::AddScrollView(full, View::Parts::INBOX_CONTAINER,
                                                                 View::Parts::MESSAGES_HOLDER, {0, 0}, kViewSize);
    AddRowTemplate<Main::View::InboxPopup::Coins100MessageView>(holder, "Coins100", "Pictures/Coin");
    AddRowTemplate<Main::View::InboxPopup::EnergyMessageView>(holder, "Energy", "Pictures/Heart");
}

// Lies in the middle of the sheet, over the area of the list, so the two should not show together.
void AddEmptyNote(GameObject& content) {
    GameObject& empty = SceneBuilding::AddUi(content, View::Parts::INBOX_EMPTY, {0, 0}, {760, 600});
    PopupLayouts::AddPicture(empty, "Picture", "UI/Social/Inbox", {0, 120}, {220, 220});
    PopupLayouts::AddText(empty, "Text", "No gifts yet. Ask your friends for coins and lives!", {0, -130}, {700, 200},
                          42);
}

}  // namespace

void InboxPopupBuilder::Build(GameObject& popupManager) {
    SceneBuilding::AddPopup<View>(popupManager, "InboxPopup", [](GameObject& content) {
        PopupLayouts::AddPanel(content, {880, kHeight});
        PopupLayouts::AddTitle(content, "Inbox", kHeight);
        AddList(content);
        AddEmptyNote(content);
        // Empty and inactive from the start: whatever is put below it stays out of sight.
        SceneBuilding::AddUi(content, View::Parts::TEMPLATES_CONTAINER, {0, 0}, kRowSize).SetActive(false);
        SceneBuilding::AddCloseButton(content, {400, kHeight / 2 - 40});
    });
}

}  // namespace Tavorin::Tessaro::Scenes
