/*
 * Drives one audio switch, music or sound effects, chosen by the name of the object it sits on. A
 * press goes through the settings view, which does the switching, and the off icon is then redrawn
 * from the stored settings. The button keeps no state of its own.
 */
#include "Main/View/Shared/AudioButton.h"

#include <stdexcept>

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Shared/Model/Settings.h"
#include "Shared/View/SettingsView.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::Shared {

using ::Tavorin::Tessaro::Shared::Model::Settings;
using ::Tavorin::Tessaro::Shared::View::SettingsView;

void AudioButton::Awake() {
    BaseView::Awake();
    offIcon_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, Parts::OFF_ICON);
    if (auto* button = GetGameObject().GetComponent<Engine::Button>())
        click_ = button->OnClick().Subscribe([this] { Toggle(); });
}

void AudioButton::OnEnable() { UpdateState(); }

// The name is compared on each call and must match exactly, including case; "music" would throw.
bool AudioButton::isMusic() const {
    const std::string& name = GetGameObject().Name();
    if (name == Parts::MUSIC) return true;
    if (name == Parts::EFFECTS) return false;
    throw std::runtime_error("Unsupported name: " + name);
}

bool AudioButton::isEnabled() const {
    const auto& settings = Settings::instance();
    return isMusic() ? settings.musicEnabled : settings.soundEffectsEnabled;
}

void AudioButton::Toggle() {
    // Read before the settings view is checked, so a stray name throws even when there is no view
    // to toggle.
    const bool music = isMusic();
    auto* settingsView = SettingsView::instance();
    if (!settingsView) {
        Engine::Services::Log().Warning("AudioButton: no settings view - the switch stays");
        return;
    }
    if (music)
        settingsView->ToggleMusic();
    else
        settingsView->ToggleSoundEffects();
    // Comes after the toggle, because the icon is drawn from the stored value.
    UpdateState();
}

void AudioButton::UpdateState() {
    // The name is checked only if the icon exists; without one, a stray name goes unnoticed until
    // a press.
    if (auto* icon = offIcon_.Get()) icon->SetActive(!isEnabled());
}

}  // namespace Tavorin::Tessaro::Main::View::Shared
