#pragma once
// One avatar to choose in the profile popup, named "<anything>_<avatar id>". It shows its
// avatar and one of three states: "Unselected" (a press chooses it), "Selected" (the chosen
// one; a press changes nothing), or, for the social picture while the account is not
// connected, "Facebook" (a press opens the connect popup). Once connected, the social picture
// shows the player's own photo.
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Scene/Ref.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Main::View::Shared {
class AvatarView;
}

namespace Tavorin::Tessaro::Main::View::EditProfilePopup {

class AvatarSelectorView final : public ::Tavorin::Tessaro::Shared::View::BaseView {
public:
    // Each holds a button.
    struct Parts {
        static constexpr const char* UNSELECTED = "Unselected";
        static constexpr const char* SELECTED = "Selected";
        static constexpr const char* FACEBOOK = "Facebook";
    };

    int avatarId() const { return avatarId_; }
    bool isFacebookAvatar() const { return isFacebookAvatar_; }

    void UpdateState();
    void UnselectedButtonPressed();
    void FacebookButtonPressed();

    // The state shown: which of the three children is active.
    bool unselectedShown() const;
    bool selectedShown() const;
    bool facebookShown() const;
    const std::vector<Shared::AvatarView*>& avatarViews() const { return avatarViews_; }

protected:
    // Reads the id from the object's name; a name without "_<id>" at its end throws.
    void Awake() override;
    void Start() override;

private:
    Engine::Subscription Bind(const Engine::GameObject& part, void (AvatarSelectorView::*handler)());

    int avatarId_ = 0;
    bool isFacebookAvatar_ = false;
    std::vector<Shared::AvatarView*> avatarViews_;
    Engine::Ref<Engine::GameObject> unselected_;
    Engine::Ref<Engine::GameObject> selected_;
    Engine::Ref<Engine::GameObject> facebook_;
    Engine::Subscription unselectedClick_;
    Engine::Subscription facebookClick_;
    Engine::Subscription connectionChanged_;
};

}  // namespace Tavorin::Tessaro::Main::View::EditProfilePopup
