/*
 * Each toggle flips its switch in the shared settings, saves, and then lets UpdateState derive
 * both volumes from those settings again.
 */
#include "Shared/View/SettingsView.h"

#include "Shared/Model/Settings.h"
#include "Shared/View/AudioManager.h"

namespace Tavorin::Tessaro::Shared::View {

using Model::Settings;

void SettingsView::Start() { UpdateState(); }

void SettingsView::UpdateState() {
    auto* audio = AudioManager::instance();
    if (!audio) return;  // the audio manager's scene is not loaded
    const auto& settings = Settings::instance();
    audio->SetMusicVolume(settings.musicEnabled ? ON_DECIBELS : OFF_DECIBELS);
    audio->SetEffectsVolume(settings.soundEffectsEnabled ? ON_DECIBELS : OFF_DECIBELS);
}

void SettingsView::ToggleMusic() {
    auto& settings = Settings::instance();
    settings.musicEnabled = !settings.musicEnabled;
    // Saved before it is applied, so the choice is kept even when there is no audio manager and
    // UpdateState returns early.
    settings.Save();
    UpdateState();
}

void SettingsView::ToggleSoundEffects() {
    auto& settings = Settings::instance();
    settings.soundEffectsEnabled = !settings.soundEffectsEnabled;
    settings.Save();
    UpdateState();
}

void SettingsView::ToggleNotifications() {
    auto& settings = Settings::instance();
    settings.notificationsEnabled = !settings.notificationsEnabled;
    settings.Save();
    // No volume depends on this switch; the call just sets both volumes from the current settings
    // again.
    UpdateState();
}

}  // namespace Tavorin::Tessaro::Shared::View
