/*
 * Fills the settings popup from top to bottom: a row of three switches, the profile and account
 * buttons, then support buttons and two lines of small text. Small helpers build a switch, a mark
 * and a wide button, and the three section functions place them at fixed positions in the content.
 * The switches' behaviour comes from the components added to them, while the other parts carry
 * names from the popup view's Parts.
 */
#include "Scenes/Popups/SettingsPopupBuilder.h"

#include <string>

#include "Engine/UI/Button.h"
#include "Main/View/SettingsPopup/NotificationsButton.h"
#include "Main/View/SettingsPopup/SettingsPopupView.h"
#include "Main/View/Shared/AudioButton.h"
#include "Scenes/Popups/Layouts/PopupLayouts.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/View/UI/ButtonSound.h"

namespace Tavorin::Tessaro::Scenes {

namespace {

using Engine::GameObject;
using View = Main::View::SettingsPopup::SettingsPopupView;

constexpr float kHeight = 1240;

// A square switch with its picture, the marks its button shows, and its name under it.
GameObject& AddSwitch(GameObject& content, const char* name, float x, const char* picture, const char* label) {
    GameObject& button = SceneBuilding::AddUi(content, name, {x, 330}, {190, 190});
    SceneBuilding::AddImage(button, "UI/ButtonBlue", Engine::Image::Type::Sliced);
    button.AddComponent<Engine::Button>();
    button.AddComponent<Shared::View::UI::ButtonSound>();
    PopupLayouts::AddPicture(button, "Icon", picture, {0, 6}, {120, 120});
    // The label is a sibling of the button, not its child, so hiding or scaling the button leaves
    // the label as it is. The button's lower edge is at 235 (330 - 95) and the label's top at 230.
    PopupLayouts::AddText(content, std::string(name) + "Label", label, {x, 200}, {240, 60}, 34);
    return button;
}

// Puts a mark on the lower right corner of a switch: its half size of 38 around 58 reaches 96,
// just past the button's edge at 95.
GameObject& AddMark(GameObject& button, const char* name, const char* picture) {
    return PopupLayouts::AddPicture(button, name, picture, {58, -58}, {76, 76});
}

void AddSwitches(GameObject& content) {
    using AudioParts = Main::View::Shared::AudioButton::Parts;
    const struct {
        const char* name;
        float x;
        const char* picture;
    } audioSwitches[] = {{AudioParts::MUSIC, -260, "Pictures/Music"}, {AudioParts::EFFECTS, 0, "Pictures/Speaker"}};
    for (const auto& audio : audioSwitches) {
        // The part name serves as the object's name and as the label's text, so renaming the part
        // also changes what the player reads.
        GameObject& button = AddSwitch(content, audio.name, audio.x, audio.picture, audio.name);
        AddMark(button, AudioParts::OFF_ICON, "Pictures/Cross");
        button.AddComponent<Main::View::Shared::AudioButton>();
    }
    using NotificationParts = Main::View::SettingsPopup::NotificationsButton::Parts;
    GameObject& reminders = AddSwitch(content, "Notifications", 260, "Pictures/Bell", "Reminders");
    // The check and the cross take the same place on the button, so showing one means hiding the
    // other.
    AddMark(reminders, NotificationParts::CHECK_ICON, "Pictures/Check");
    AddMark(reminders, NotificationParts::OFF_ICON, "Pictures/Cross");
    reminders.AddComponent<Main::View::SettingsPopup::NotificationsButton>();
}

// Adds a button with the click sound; the defaults give the green button at the full width of 620.
GameObject& AddWideButton(GameObject& parent, const char* name, Engine::Vector2 position, const char* labelKey,
                          const char* sprite = "UI/ButtonGreen", Engine::Vector2 size = {620, 120}) {
    GameObject& button = PopupLayouts::AddButton(parent, {name, labelKey, sprite}, position, size);
    button.AddComponent<Shared::View::UI::ButtonSound>();
    return button;
}

void AddAccount(GameObject& content) {
    AddWideButton(content, View::Parts::EDIT_PROFILE, {0, 60}, "Profile");
    // The two account containers share one rectangle, so the popup has a single slot for
    // connecting or disconnecting. Switching a container switches its button with it.
    GameObject& disconnected = SceneBuilding::AddUi(content, View::Parts::DISCONNECTED_CONTAINER, {0, -90}, {620, 130});
    AddWideButton(disconnected, View::Parts::CONNECT, {0, 0}, "Connect with Facebook", "UI/ButtonBlue");
    GameObject& connected = SceneBuilding::AddUi(content, View::Parts::CONNECTED_CONTAINER, {0, -90}, {620, 130});
    AddWideButton(connected, View::Parts::DISCONNECT, {0, 0}, "Disconnect", "UI/ButtonGrey");
}

void AddSupport(GameObject& content) {
    // Two buttons of 360 around -190 and 190 share a line, with a gap of 20 between them.
    AddWideButton(content, View::Parts::CONTACT, {-190, -240}, "Contact", "UI/ButtonOrange", {360, 120});
    AddWideButton(content, View::Parts::PRIVACY_POLICY, {190, -240}, "Privacy", "UI/ButtonOrange", {360, 120});
    AddWideButton(content, View::Parts::RESTORE_PURCHASES, {0, -380}, "Restore purchases");
    PopupLayouts::AddText(content, View::Parts::VERSION_INFO, "", {0, -410}, {700, 50}, 30);
    PopupLayouts::AddText(content, View::Parts::USER_ID, "", {0, -460}, {760, 50}, 26);
}

}  // namespace

void SettingsPopupBuilder::Build(GameObject& popupManager) {
    SceneBuilding::AddPopup<View>(popupManager, "SettingsPopup", [](GameObject& content) {
        PopupLayouts::AddPanel(content, {880, kHeight});
        PopupLayouts::AddTitle(content, "Settings", kHeight);
        AddSwitches(content);
        AddAccount(content);
        AddSupport(content);
        // The centre lies 40 inside the panel's corner on both axes: 440 - 400 across and 620 -
        // 580 up.
        SceneBuilding::AddCloseButton(content, {400, kHeight / 2 - 40});
    });
}

}  // namespace Tavorin::Tessaro::Scenes
