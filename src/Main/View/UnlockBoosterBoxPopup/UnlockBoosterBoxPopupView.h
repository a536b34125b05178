#pragma once
// Announces the booster a cage on the map freed: its character in the opened cage under the
// badge "You discovered <name>". Opening marks the booster new again, so its "new" badges show
// in the booster popups. The popup plays its own entrance clip instead of the sliding one;
// a clip that never reaches its end is given up after its length and a second, so the popup
// always finishes opening and takes touches.
#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"
#include "Map/View/BoosterBoxView.h"

namespace Tavorin::Tessaro::Game::Model::Boosters {
class Booster;
}

namespace Tavorin::Tessaro::Main::View::UnlockBoosterBoxPopup {

class UnlockBoosterBoxPopupView final : public PopupView {
public:
    struct Parts {
        // The badge over the cage, with its label in TEXT.
        static constexpr const char* TITLE_BADGE = "TitleBadge";
        static constexpr const char* TEXT = "Text";
        // The stand the booster's character is placed on.
        static constexpr const char* BOOSTER = "Booster";
        // In BUTTONS: the way on, which closes the popup.
        static constexpr const char* BUTTONS = "Buttons";
        static constexpr const char* BUTTON = "Button";
    };
    static constexpr const char* OPEN_CLIP = "UnlockBoxPopupOpen";
    static constexpr const char* END_STATE = "End";

    // Set by the opening box before the popup opens; its booster is the one shown.
    Engine::Ref<Map::View::BoosterBoxView> boosterBoxView;

    UnlockBoosterBoxPopupView();

    void Open() override;
    Engine::Routine AnimateOpenCo() override;

    // The booster of the last opening, null before one or when no box was set.
    Game::Model::Boosters::Booster* booster() const { return booster_; }
    Engine::TextLabel* titleBadgeTextText() const { return titleBadgeTextText_.Get(); }
    Engine::GameObject* boosterChild() const { return boosterChild_.Get(); }
    Engine::Button* buttonButton() const { return buttonButton_.Get(); }

protected:
    void Awake() override;

private:
    Game::Model::Boosters::Booster* booster_ = nullptr;
    Engine::Ref<Engine::TextLabel> titleBadgeTextText_;
    Engine::Ref<Engine::GameObject> boosterChild_;
    Engine::Ref<Engine::Button> buttonButton_;
    Engine::Subscription buttonClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::UnlockBoosterBoxPopup
