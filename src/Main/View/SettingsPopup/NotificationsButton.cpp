/*
 * Flips the stored reminders switch on a press, saves it and redraws two icons that show opposite
 * states. The icons are looked up in Awake and redrawn from the settings, so the button holds no
 * copy of the switch.
 */
#include "Main/View/SettingsPopup/NotificationsButton.h"

#include "Engine/Scene/GameObject.h"
#include "Shared/Model/Settings.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::SettingsPopup {

using ::Tavorin::Tessaro::Shared::Model::Settings;
using ::Tavorin::Tessaro::Shared::View::RequirePart;

void NotificationsButton::Awake() {
    BaseView::Awake();
    checkIcon_ = RequirePart(*this, Parts::CHECK_ICON);
    offIcon_ = RequirePart(*this, Parts::OFF_ICON);
    if (auto* button = GetGameObject().GetComponent<Engine::Button>())
        click_ = button->OnClick().Subscribe([this] { Toggle(); });
}

// Redraws on every enable, because the stored switch may have changed while the button was
// disabled.
void NotificationsButton::OnEnable() { UpdateState(); }

bool NotificationsButton::isEnabled() const { return Settings::instance().notificationsEnabled; }

void NotificationsButton::Toggle() {
    auto& settings = Settings::instance();
    settings.notificationsEnabled = !settings.notificationsEnabled;
    settings.Save();
    UpdateState();
}

void NotificationsButton::UpdateState() {
    const bool on = isEnabled();
    // An icon that was not found is skipped, and the other one still follows the switch.
    if (auto* icon = checkIcon_.Get()) icon->SetActive(on);
    if (auto* icon = offIcon_.Get()) icon->SetActive(!on);
}

}  // namespace Tavorin::Tessaro::Main::View::SettingsPopup
