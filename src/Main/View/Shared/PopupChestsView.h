#pragma once
// The chest picture of the level-end popups: one child of "Chests" per chest material plus
// "Locked", of which exactly one shows.
#include <string>

#include "Engine/Scene/Ref.h"
#include "Shared/Model/Chests/ChestMaterial.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Main::View::Shared {

class PopupChestsView final : public ::Tavorin::Tessaro::Shared::View::BaseView {
public:
    static constexpr const char* LOCKED = "Locked";
    // The holder of one picture per chest material and LOCKED.
    struct Parts {
        static constexpr const char* CHESTS = "Chests";
    };

    // Shows exactly the child of "Chests" named `name`.
    void UpdateByName(const std::string& name);
    void UpdateByMaterial(::Tavorin::Tessaro::Shared::Model::Chests::ChestMaterial material);
    void ShowLocked() { UpdateByName(LOCKED); }

    Engine::GameObject* chestsChild() const { return chestsChild_.Get(); }
    // The name of the child shown, empty when none is.
    std::string shownName() const;

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::GameObject> chestsChild_;
};

}  // namespace Tavorin::Tessaro::Main::View::Shared
