/*
 * Builds the social buttons, the share button and the round user picture from code, and registers
 * each build function under its template path. A builder receives a root object, sizes it through
 * Root and hangs plates, icons and labels below it; the button builders finish by adding the
 * component that drives the button. Most children a component works with are named by its Parts
 * constants, which ties the two together. Register has to run before a screen instantiates one of
 * the paths.
 */
#include "Scenes/Main/SocialTemplates.h"

#include <string>

#include "Engine/Scene/ObjectTemplates.h"
#include "Engine/UI/Button.h"
#include "Game/View/SocialNetworks/SocialNetworkUserImage.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/View/SocialNetworks/FacebookAskFriendsButton.h"
#include "Shared/View/SocialNetworks/FacebookConnectButton.h"
#include "Shared/View/SocialNetworks/FacebookInboxButton.h"
#include "Shared/View/SocialNetworks/FacebookInviteButton.h"
#include "Shared/View/SocialNetworks/FacebookLikeButton.h"
#include "Shared/View/UI/ButtonSound.h"
#include "Shared/View/UI/ShareButton.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Engine::GameObject;
using Engine::Image;
using Engine::Vector2;
namespace Social = Shared::View::SocialNetworks;

constexpr unsigned kWhite = 0xFFFFFF;
// The map scene places these buttons by half their width, 130 for this 260, and the inbox and like
// buttons by 60 and 56, so a width changed here has to be changed there too.
constexpr Vector2 kButtonSize{260, 96};

// Translated when the template is built, as the scene's other texts are.
std::string Text(const char* key) { return Shared::Model::Localizations::L10n::GetString(key); }

// Sets only the size. Anchors and position belong to the screen that places the template, as the
// map scene does after instantiating it.
void Root(GameObject& root, Vector2 size) {
    auto& rect = root.AddComponent<Engine::RectTransform>();
    rect.sizeDelta = size;
}

GameObject& Picture(GameObject& parent, const char* name, const std::string& sprite, Vector2 position, Vector2 size,
                    Image::Type type = Image::Type::Simple) {
    GameObject& object = SceneBuilding::AddUi(parent, name, position, size);
    auto& image = SceneBuilding::AddImage(object, sprite, type);
    // A simple picture keeps its proportions inside the given size, while a sliced plate has to
    // fill its whole rectangle.
    image.preserveAspect = type == Image::Type::Simple;
    return object;
}

Engine::TextLabel& Label(GameObject& parent, const char* name, const std::string& text, Vector2 position, Vector2 size,
                         float fontSize) {
    auto& label = SceneBuilding::AddLabel(SceneBuilding::AddUi(parent, name, position, size), text, fontSize,
                                          SceneBuilding::Hex(kWhite), true);
    label.wrap = false;
    // Labels lie over the plates, so they let touches through to the button beneath.
    label.raycastTarget = false;
    return label;
}

// A pressable plate: the picture, the button and its click sound on one object.
GameObject& ButtonPlate(GameObject& parent, const char* name, const char* sprite, Vector2 position, Vector2 size) {
    GameObject& plate = Picture(parent, name, sprite, position, size, Image::Type::Sliced);
    plate.AddComponent<Engine::Button>();
    plate.AddComponent<Shared::View::UI::ButtonSound>();
    return plate;
}

// The button sits on the holder and the component on the root, so the holder can be switched off
// while the component's object stays active.
void BuildConnectButton(GameObject& root) {
    Root(root, kButtonSize);
    using Parts = Social::FacebookConnectButton::Parts;
    GameObject& holder = ButtonPlate(root, Parts::HOLDER, "UI/ButtonBlue", {0, 0}, kButtonSize);
    // The icon spans -109 to -47 and the label -46 to 114, which keeps them apart inside the
    // plate's -130 to 130.
    Picture(holder, Parts::ICON, "UI/Social/People", {-78, 4}, {62, 54}).GetComponent<Image>()->raycastTarget = false;
    Label(holder, Parts::TEXT, Text("Connect"), {34, 4}, {160, 60}, 34);
    root.AddComponent<Social::FacebookConnectButton>();
}

void BuildInboxButton(GameObject& root) {
    Root(root, {120, 120});
    using Parts = Social::FacebookInboxButton::Parts;
    GameObject& holder = ButtonPlate(root, Parts::HOLDER, "UI/ButtonBlue", {0, 0}, {120, 110});
    Picture(holder, "Icon", "UI/Social/Inbox", {0, 4}, {64, 50}).GetComponent<Image>()->raycastTarget = false;
    // Centred near the corner, the badge reaches 72 to the right and 68 up, past the root's half
    // size of 60.
    GameObject& counter = Picture(holder, Parts::COUNTER, "UI/Badge", {46, 42}, {52, 52}, Image::Type::Sliced);
    counter.GetComponent<Image>()->raycastTarget = false;
    Label(counter, Parts::VALUE, "", {0, 2}, {52, 44}, 28);
    root.AddComponent<Social::FacebookInboxButton>();
}

void BuildAskFriendsButton(GameObject& root, const char* type, const char* giftSprite) {
    Root(root, kButtonSize);
    // The button is on the root because the active and inactive looks are siblings that share it.
    root.AddComponent<Engine::Button>();
    root.AddComponent<Shared::View::UI::ButtonSound>();
    using Parts = Social::FacebookAskFriendsButton::Parts;
    GameObject& active = Picture(root, Parts::ACTIVE, "UI/ButtonOrange", {0, 0}, kButtonSize, Image::Type::Sliced);
    Picture(active, "Icon", "UI/Social/People", {-92, 4}, {54, 46});
    // Added after the people icon, so the gift draws over that icon's right edge: it spans -76 to
    // -40, the icon -119 to -65.
    Picture(active, "Gift", giftSprite, {-58, -14}, {36, 36});
    // Room for the longer translations ("Freunde fragen") inside the plate.
    Label(active, "Text", Text("Ask friends"), {42, 4}, {168, 60}, 25);
    GameObject& inactive = Picture(root, Parts::INACTIVE, "UI/ButtonGrey", {0, 0}, kButtonSize, Image::Type::Sliced);
    Label(inactive, Parts::TIMER, "", {0, 4}, {240, 60}, 22);
    auto& button = root.AddComponent<Social::FacebookAskFriendsButton>();
    // Set once the component has been added, so the type is not yet known while the component is
    // being constructed.
    button.askFriendsType = type;
}

void BuildInviteButton(GameObject& root) {
    Root(root, kButtonSize);
    using Parts = Social::FacebookInviteButton::Parts;
    // The holder is a bare object with the button as its child, so the two are found under
    // separate names.
    GameObject& holder = SceneBuilding::AddUi(root, Parts::HOLDER, {0, 0}, kButtonSize);
    ButtonPlate(holder, Parts::BUTTON, "UI/ButtonBlue", {0, 0}, kButtonSize);
    root.AddComponent<Social::FacebookInviteButton>();
}

void BuildLikeButton(GameObject& root) {
    Root(root, {112, 112});
    SceneBuilding::AddImage(root, "UI/Social/Like").preserveAspect = true;
    root.AddComponent<Engine::Button>();
    root.AddComponent<Shared::View::UI::ButtonSound>();
    root.AddComponent<Social::FacebookLikeButton>();
}

void BuildShareButton(GameObject& root) {
    Root(root, kButtonSize);
    SceneBuilding::AddImage(root, "UI/ButtonGreen", Image::Type::Sliced);
    root.AddComponent<Engine::Button>();
    root.AddComponent<Shared::View::UI::ButtonSound>();
    using Parts = Shared::View::UI::ShareButton::Parts;
    // Both platforms' icons share one place. The part's name is also the sprite's file name, so
    // renaming the constant changes the picture that is loaded.
    for (const char* icon : {Parts::ANDROID_ICON, Parts::IOS_ICON})
        Picture(root, icon, std::string("UI/Social/") + icon, {-80, 4}, {52, 52}).GetComponent<Image>()->raycastTarget =
            false;
    Label(root, "Text", Text("Share"), {30, 4}, {170, 60}, 34);
    root.AddComponent<Shared::View::UI::ShareButton>();
}

// The silhouette lies under the picture, which draws only once it has a texture; the ring on
// top makes the square picture round.
void BuildUserImage(GameObject& root) {
    Root(root, {80, 80});
    // A 53 unit square has its corners about 37.5 from the middle, within the 40 that the frame
    // reaches. No part takes touches, so presses go to whatever lies behind.
    Picture(root, "Silhouette", "UI/Social/UserSilhouette", {0, 0}, {53, 53}).GetComponent<Image>()->raycastTarget =
        false;
    GameObject& picture = SceneBuilding::AddUi(root, "Picture", {0, 0}, {53, 53});
    // This component is itself the image that draws, so no separate one is added.
    auto& image = picture.AddComponent<Game::View::SocialNetworks::SocialNetworkUserImage>();
    image.raycastTarget = false;
    Picture(root, "Frame", "UI/Social/UserFrame", {0, 0}, {80, 80}).GetComponent<Image>()->raycastTarget = false;
}

}  // namespace

// The map scene checks for the inbox path alone before calling this, so the templates have to be
// registered together.
void SocialTemplates::Register() {
    Engine::ObjectTemplates::Register(CONNECT_BUTTON, BuildConnectButton);
    Engine::ObjectTemplates::Register(INBOX_BUTTON, BuildInboxButton);
    // A build function takes only the root, so the lambda supplies the gift type and its sprite.
    Engine::ObjectTemplates::Register(
        ASK_FRIENDS_COINS_BUTTON, [](GameObject& root) { BuildAskFriendsButton(root, "coins100", "Pictures/Coin"); });
    Engine::ObjectTemplates::Register(
        ASK_FRIENDS_ENERGY_BUTTON, [](GameObject& root) { BuildAskFriendsButton(root, "energy", "Pictures/Heart"); });
    Engine::ObjectTemplates::Register(INVITE_BUTTON, BuildInviteButton);
    Engine::ObjectTemplates::Register(LIKE_BUTTON, BuildLikeButton);
    Engine::ObjectTemplates::Register(SHARE_BUTTON, BuildShareButton);
    Engine::ObjectTemplates::Register(USER_IMAGE, BuildUserImage);
}

}  // namespace Tavorin::Tessaro::Scenes
