#include "Scenes/Popups/ProfilePopups.h"

#include <string>

#include "Engine/Rendering/TextLabel.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/InputField.h"
#include "Main/View/EditProfilePopup/AvatarSelectorView.h"
#include "Main/View/EditProfilePopup/EditProfilePopupView.h"
#include "Main/View/EnterNamePopup/EnterNamePopupView.h"
#include "Main/View/Shared/AvatarView.h"
#include "Scenes/Popups/Layouts/PopupLayouts.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/Database/PublicProfile.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/View/UI/ButtonSound.h"

namespace Tavorin::Tessaro::Scenes {

namespace {

using Engine::GameObject;
using Engine::Image;
using Engine::Vector2;
using EditProfileView = Main::View::EditProfilePopup::EditProfilePopupView;
using NameView = Main::View::EnterNamePopup::EnterNamePopupView;
using SelectorParts = Main::View::EditProfilePopup::AvatarSelectorView::Parts;

constexpr float kProfileHeight = 1320;
constexpr float kNameHeight = 860;
constexpr Vector2 kSelectorSize{180, 200};
constexpr Vector2 kAvatarSize{150, 150};

GameObject& AddPressable(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                         const std::string& sprite) {
    GameObject& object = SceneBuilding::AddUi(parent, name, position, size);
    // A clear press over the avatar: the popup's fade brings every graphic to full alpha, so
    // it is a see-through picture rather than a see-through colour.
    if (sprite.empty())
        SceneBuilding::AddImage(object, "UI/Clear");
    else
        SceneBuilding::AddImage(object, sprite, Image::Type::Sliced);
    object.AddComponent<Engine::Button>();
    object.AddComponent<Shared::View::UI::ButtonSound>();
    return object;
}

// One avatar to choose: its picture, then its three states over it. "Unselected" is a clear
// press over the picture, "Selected" a gold ring with a tick, "Facebook" a connect plate under
// a clear press over both.
void AddSelector(GameObject& grid, int avatarId, Vector2 position) {
    GameObject& selector = SceneBuilding::AddUi(grid, "Avatar_" + std::to_string(avatarId), position, kSelectorSize);
    SceneBuilding::AddUi(selector, "Avatar", {0, 10}, kAvatarSize).AddComponent<Main::View::Shared::AvatarView>();
    AddPressable(selector, SelectorParts::UNSELECTED, {0, 10}, kAvatarSize, "");
    GameObject& selected = AddPressable(selector, SelectorParts::SELECTED, {0, 10}, {170, 170}, "");
    PopupLayouts::AddPicture(selected, "Ring", "UI/Social/UserFrame", {0, 0}, {176, 176});
    PopupLayouts::AddPicture(selected, "Tick", "Pictures/Check", {58, -58}, {64, 64});
    // The connect state presses over the picture and its plate: the player reaches for the
    // picture as on every other avatar.
    GameObject& facebook = AddPressable(selector, SelectorParts::FACEBOOK, {0, -5}, {180, 210}, "");
    SceneBuilding::AddImage(SceneBuilding::AddUi(facebook, "Plate", {0, -67}, {176, 64}), "UI/ButtonBlue",
                            Image::Type::Sliced)
        .raycastTarget = false;
    auto& label = SceneBuilding::AddLabel(SceneBuilding::AddUi(facebook, "Text", {0, -64}, {160, 50}), "", 28,
                                          SceneBuilding::Hex(0xFFFFFF), true);
    label.text = Shared::Model::Localizations::L10n::GetString("Connect");
    label.wrap = false;
    label.raycastTarget = false;
    selector.AddComponent<Main::View::EditProfilePopup::AvatarSelectorView>();
}

void BuildEditProfile(GameObject& content) {
    PopupLayouts::AddPanel(content, {880, kProfileHeight});
    PopupLayouts::AddTitle(content, "Profile", kProfileHeight);
    PopupLayouts::AddText(content, "NameLabel", "Your name", {0, 470}, {700, 60}, 36);
    GameObject& name = PopupLayouts::AddButton(content, {EditProfileView::Parts::NAME, "", "UI/CounterPlate"}, {0, 380},
                                               {640, 110});
    name.AddComponent<Shared::View::UI::ButtonSound>();
    name.FindChild(EditProfileView::Parts::TEXT)->GetComponent<Engine::TextLabel>()->fontSize = 40;
    PopupLayouts::AddPicture(name, "Pencil", "Pictures/Pencil", {270, 4}, {64, 64});
    PopupLayouts::AddText(content, "AvatarLabel", "Choose your avatar", {0, 255}, {700, 60}, 36);
    // The social picture first, then the drawn ones: four to a row.
    GameObject& grid = SceneBuilding::AddUi(content, "Avatars", {0, -20}, {800, 440});
    int index = 0;
    auto place = [&](int id) {
        const int column = index % 4, row = index / 4;
        AddSelector(grid, id, {-300.0f + column * 200.0f, 110.0f - row * 230.0f});
        ++index;
    };
    place(Shared::Model::Database::PublicProfile::FACEBOOK_AVATAR_ID);
    for (const int id : Shared::Model::Database::PublicProfile::RANDOM_AVATAR_IDS) place(id);
    PopupLayouts::AddButton(content, {EditProfileView::Parts::BUTTON, "OK"}, {0, -510}, {380, 130})
        .AddComponent<Shared::View::UI::ButtonSound>();
    SceneBuilding::AddCloseButton(content, {400, kProfileHeight / 2 - 40});
}

void BuildEnterName(GameObject& content) {
    PopupLayouts::AddPanel(content, {880, kNameHeight});
    PopupLayouts::AddTitle(content, "Your name", kNameHeight);
    PopupLayouts::AddText(content, NameView::Parts::INFO, "Choose the name the other players see in the ranking.",
                          {0, 230}, {740, 130}, 38);
    GameObject& field = SceneBuilding::AddUi(content, NameView::Parts::INPUT_FIELD, {0, 60}, {700, 120});
    SceneBuilding::AddImage(field, "UI/CounterPlate", Image::Type::Sliced);
    // Forty characters take two lines.
    auto& text = SceneBuilding::AddLabel(SceneBuilding::AddUi(field, NameView::Parts::TEXT, {0, 2}, {660, 100}), "", 34,
                                         SceneBuilding::Hex(0xFFFFFF), true);
    // The player's own name, shown as typed: markup in it is text. From the left, as a field
    // is typed into, so the blinking caret at its end leaves the letters where they stand.
    text.richText = false;
    text.horizontalAlignment = Engine::HorizontalAlignment::Left;
    text.raycastTarget = false;
    field.AddComponent<Engine::InputField>();
    PopupLayouts::AddButton(content, {NameView::Parts::BUTTON, "OK"}, {0, -170}, {380, 130})
        .AddComponent<Shared::View::UI::ButtonSound>();
    SceneBuilding::AddCloseButton(content, {400, kNameHeight / 2 - 40});
}

}  // namespace

void ProfilePopups::Build(GameObject& popupManager) {
    SceneBuilding::AddPopup<EditProfileView>(popupManager, "EditProfilePopup", BuildEditProfile);
    SceneBuilding::AddPopup<NameView>(popupManager, "EnterNamePopup", BuildEnterName);
}

}  // namespace Tavorin::Tessaro::Scenes
