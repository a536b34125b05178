#pragma once
// The music or the sound-effects switch of the settings popup, told apart by its object's
// name ("Music" or "Effects"). A press flips the stored switch and the mixer; the "OffIcon"
// shows while the switch is off. Any other name is a broken screen and throws.
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Main::View::Shared {

class AudioButton final : public ::Tavorin::Tessaro::Shared::View::BaseView {
public:
    struct Parts {
        static constexpr const char* MUSIC = "Music";
        static constexpr const char* EFFECTS = "Effects";
        static constexpr const char* OFF_ICON = "OffIcon";
    };

    AudioButton() = default;
    AudioButton(const AudioButton& other) : BaseView(other) {}

    // The switch this button stands for; throws "Unsupported name: <name>" for a stray name.
    bool isEnabled() const;
    void Toggle();
    void UpdateState();

    Engine::GameObject* offIcon() const { return offIcon_.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    bool isMusic() const;

    Engine::Ref<Engine::GameObject> offIcon_;
    Engine::Subscription click_;
};

}  // namespace Tavorin::Tessaro::Main::View::Shared
