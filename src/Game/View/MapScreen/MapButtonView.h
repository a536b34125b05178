#pragma once
// A shortcut button that plays the map level its "Text" child names.
#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Game::View::MapScreen {

class MapButtonView final : public Shared::View::BaseView {
public:
    // The label that names the level.
    struct Parts {
        static constexpr const char* TEXT = "Text";
    };
    void OnClick();

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::TextLabel> text_;
    Engine::Subscription click_;
};

}  // namespace Tavorin::Tessaro::Game::View::MapScreen
