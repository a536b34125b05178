#pragma once
// The player's profile: the name (its button opens the name popup) and the avatars to choose
// from. Opening it gives a profile without an avatar its initial one and saves it; every
// change of the profile while the popup shows refreshes the name and the choices.
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::EditProfilePopup {

class AvatarSelectorView;

class EditProfilePopupView final : public PopupView {
public:
    // NAME is a button with the name in TEXT; BUTTON is OK.
    struct Parts : PopupView::Parts {
        static constexpr const char* NAME = "Name";
        static constexpr const char* BUTTON = "Button";
    };

    EditProfilePopupView() = default;
    EditProfilePopupView(const EditProfilePopupView& other) : PopupView(other) {}

    void Open() override;
    void UpdateState();
    // Opens the name popup without its competition note.
    void NamePressed();

    Engine::TextLabel* nameText() const { return nameText_.Get(); }
    const std::vector<AvatarSelectorView*>& avatarSelectors() const { return avatarSelectors_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::TextLabel> nameText_;
    std::vector<AvatarSelectorView*> avatarSelectors_;
    Engine::Subscription nameClick_;
    Engine::Subscription okClick_;
    Engine::Subscription meChanged_;
};

}  // namespace Tavorin::Tessaro::Main::View::EditProfilePopup
