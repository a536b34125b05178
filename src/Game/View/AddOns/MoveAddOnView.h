#pragma once
// A moves icon hidden in a tile: a green-rimmed face with a "+1" badge ("Icon"). Solving the
// tile sends the badge to the moves counter, worth one move.
#include <string>

#include "Engine/Scene/Ref.h"
#include "Game/View/AddOns/AddOnView.h"

namespace Tavorin::Tessaro::Game::View::AddOns {

class MoveAddOnView final : public AddOnView {
public:
    MoveAddOnView() = default;
    MoveAddOnView(const MoveAddOnView& other) : AddOnView(other), blockedSprite(other.blockedSprite) {}
    MoveAddOnView& operator=(const MoveAddOnView&) = delete;

    std::string blockedSprite;

    void Attach() override;
    void Detach() override;
    bool PerformSolved(Model::Tiles::Tile* causer) override;

    // The badge the moves controller copies for its flight.
    Engine::GameObject* iconChild() const { return iconChild_.Get(); }
    const std::string& tileSetSprite() const { return tileSetSprite_; }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::GameObject> tileSetChild_;
    Engine::Ref<Engine::GameObject> iconChild_;
    std::string tileSetSprite_;
};

}  // namespace Tavorin::Tessaro::Game::View::AddOns
