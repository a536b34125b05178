#pragma once
// Sits on a level-end popup's own object: its optional "ChestTitle" shows exactly when the
// finished level has a chest to fill.
#include "Engine/Scene/Ref.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Main::View::Common {

class ChestsAvailableEndView final : public ::Tavorin::Tessaro::Shared::View::BaseView {
public:
    void Initialize(bool chestAvailable);
    Engine::GameObject* chestTitleChild() const { return chestTitleChild_.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::GameObject> chestTitleChild_;
};

}  // namespace Tavorin::Tessaro::Main::View::Common
