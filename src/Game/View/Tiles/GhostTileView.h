#pragma once
// A see-through placeholder where an aimed bomb would land: only its "Item".
#include "Game/View/Tiles/TileView.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

class GhostTileView : public TileView {
public:
    struct Parts {
        static constexpr const char* ITEM = "Item";
    };
    void DestroyVisibleChildren() override;
    Engine::GameObject* itemChild() const { return itemChild_.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::GameObject> itemChild_;
};

}  // namespace Tavorin::Tessaro::Game::View::Tiles
