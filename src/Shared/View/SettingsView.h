#pragma once
// Applies the player's music and sound switches to the audio mixer: on is 0 dB, off -80 dB
// (silent; the music keeps playing unheard). The toggles flip a switch, store it and apply it.
#include "Shared/View/SingletonBaseView.h"

namespace Tavorin::Tessaro::Shared::View {

class SettingsView : public SingletonBaseView<SettingsView> {
public:
    static constexpr float ON_DECIBELS = 0;
    static constexpr float OFF_DECIBELS = -80;

    void UpdateState();
    void ToggleMusic();
    void ToggleSoundEffects();
    void ToggleNotifications();

protected:
    void Start() override;
};

}  // namespace Tavorin::Tessaro::Shared::View
