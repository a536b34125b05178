#pragma once
// One slot of the map's free chests: "Ready" while the id-th free chest (counting ready ones
// from 1, its id is the digit that ends the slot's name) can be opened, "Activated" otherwise.
#include "Engine/Scene/Ref.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Shared::Model::Chests {
class FreeChest;
}

namespace Tavorin::Tessaro::Map::View {

class FreeChestView final : public Shared::View::BaseView {
public:
    struct Parts {
        static constexpr const char* READY = "Ready";
        static constexpr const char* ACTIVATED = "Activated";
    };
    int id() const { return id_; }
    // The id-th free chest among those ready now, or null when fewer are ready.
    Shared::Model::Chests::FreeChest* freeChest() const;
    void UpdateState();

protected:
    void Awake() override;

private:
    int id_ = 0;
    Engine::Ref<Engine::GameObject> readyChild_;
    Engine::Ref<Engine::GameObject> activatedChild_;
};

}  // namespace Tavorin::Tessaro::Map::View
