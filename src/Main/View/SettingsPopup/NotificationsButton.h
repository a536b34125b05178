#pragma once
// The reminders switch of the settings popup: a press flips the stored switch that the
// scheduling of local notifications reads; "CheckIcon" shows while reminders are on and
// "OffIcon" while they are off.
#include "Engine/Core/Event.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Main::View::SettingsPopup {

class NotificationsButton final : public ::Tavorin::Tessaro::Shared::View::BaseView {
public:
    struct Parts {
        static constexpr const char* CHECK_ICON = "CheckIcon";
        static constexpr const char* OFF_ICON = "OffIcon";
    };

    NotificationsButton() = default;
    NotificationsButton(const NotificationsButton& other) : BaseView(other) {}

    bool isEnabled() const;
    void Toggle();
    void UpdateState();

    Engine::GameObject* checkIcon() const { return checkIcon_.Get(); }
    Engine::GameObject* offIcon() const { return offIcon_.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Engine::Ref<Engine::GameObject> checkIcon_;
    Engine::Ref<Engine::GameObject> offIcon_;
    Engine::Subscription click_;
};

}  // namespace Tavorin::Tessaro::Main::View::SettingsPopup
