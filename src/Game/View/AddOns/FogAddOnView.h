#pragma once
// A grey cloud over a tile: it hides the tile's face and icon (and a single tile's sparkle and
// counter, a key tile's marker) until the fog lifts, and puffs away when it does. While the
// tile is selected or activated the cloud lightens.
#include <string>

#include "Engine/Scene/Ref.h"
#include "Game/View/AddOns/AddOnView.h"

namespace Tavorin::Tessaro::Game::View::AddOns {

class FogAddOnView final : public AddOnView {
public:
    static constexpr float REVEAL_DURATION = 3;

    FogAddOnView() = default;
    FogAddOnView(const FogAddOnView& other)
        : AddOnView(other),
          fogSprite(other.fogSprite),
          activatedFogSprite(other.activatedFogSprite),
          revealAnimation(other.revealAnimation) {}
    FogAddOnView& operator=(const FogAddOnView&) = delete;

    std::string fogSprite;
    std::string activatedFogSprite;
    std::string revealAnimation;

    void Attach() override;
    void Detach() override;
    void PerformUpdate() override;
    void DestroyVisibleChildren() override;

    Engine::GameObject* iconChild() const { return iconChild_.Get(); }
    Engine::GameObject* tileSetChild() const { return tileSetChild_.Get(); }

private:
    // The tile view's parts that tell what the tile is.
    void ShowDynamicTileViewItems(bool show);
    void Reveal(const std::string& reason);

    Engine::Ref<Engine::GameObject> iconChild_;
    Engine::Ref<Engine::GameObject> tileSetChild_;
};

}  // namespace Tavorin::Tessaro::Game::View::AddOns
