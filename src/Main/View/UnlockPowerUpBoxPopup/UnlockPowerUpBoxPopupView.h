#pragma once
// The gift a box on the map held: three units of a power-up, shown with its picture, "New:
// <title>" and its description. The gift goes into the player's stock as the popup opens, once
// for each box that hands itself over: a second opening without a new box shows it again but
// gives nothing.
#include <map>
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"
#include "Map/View/PowerUpBoxView.h"
#include "Shared/Model/PowerUps/PowerUp.h"

namespace Tavorin::Tessaro::Main::View::UnlockPowerUpBoxPopup {

class UnlockPowerUpBoxPopupView final : public PopupView {
public:
    using PowerUp = ::Tavorin::Tessaro::Shared::Model::PowerUps::PowerUp;
    struct Parts {
        static constexpr const char* TITLE = "Title";
        static constexpr const char* DESCRIPTION = "Description";
        // The gift: one picture per power-up in CONTENT/POWER_UPS (see PictureName) and the
        // count in CONTENT/VALUE.
        static constexpr const char* CONTENT = "Content";
        static constexpr const char* POWER_UPS = "PowerUps";
        static constexpr const char* VALUE = "Value";
        // In BUTTONS: the way on, which closes the popup.
        static constexpr const char* BUTTONS = "Buttons";
        static constexpr const char* BUTTON = "Button";
    };
    static constexpr int AMOUNT = 3;

    // The name of the power-up's picture: its type's name, but the Joker is drawn as "Rocket".
    static std::string PictureName(PowerUp::Type type);

    // Set by the opening box before the popup opens; its power-up is the gift.
    Engine::Ref<Map::View::PowerUpBoxView> powerUpBoxView;

    void Open() override;

    // The power-up of the last opening; null before one.
    PowerUp* powerUp() const { return powerUp_; }
    Engine::TextLabel* titleText() const { return titleText_.Get(); }
    Engine::TextLabel* descriptionText() const { return descriptionText_.Get(); }
    Engine::TextLabel* contentValueText() const { return contentValueText_.Get(); }
    Engine::GameObject* contentPowerUpsChild() const { return contentPowerUpsChild_.Get(); }
    Engine::GameObject* powerUpPicture(PowerUp::Type type) const;
    Engine::Button* buttonButton() const { return buttonButton_.Get(); }

protected:
    void Awake() override;

private:
    PowerUp* powerUp_ = nullptr;
    Engine::Ref<Engine::TextLabel> titleText_;
    Engine::Ref<Engine::TextLabel> descriptionText_;
    Engine::Ref<Engine::TextLabel> contentValueText_;
    Engine::Ref<Engine::GameObject> contentPowerUpsChild_;
    std::map<PowerUp::Type, Engine::Ref<Engine::GameObject>> pictures_;
    Engine::Ref<Engine::Button> buttonButton_;
    Engine::Subscription buttonClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::UnlockPowerUpBoxPopup
