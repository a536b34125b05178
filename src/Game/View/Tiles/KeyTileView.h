#pragma once
// An icon tile holding a key while locks remain: a face of its own, the squirrel marker
// ("Icon" when a lock can take the key, "IconBack" while every lock is still closed) and the
// key ("KeyIcon") that flies to the closest lock when the tile is solved.
#include "Game/View/Tiles/StandardTileView.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

class KeyTileView : public StandardTileView {
public:
    struct Parts {
        static constexpr const char* SQUIRREL_ICON = "Icon";
        static constexpr const char* SQUIRREL_ICON_BACK = "IconBack";
        static constexpr const char* KEY_ICON = "KeyIcon";
    };
    static constexpr float KEY_DISAPPEAR_DURATION = 3;

    std::string keyDisappearAnimation;
    std::string keyAccessibleTileSprite;
    std::string keyBlockedTileSprite;

    void PerformUpdate() override;
    void PerformSolved(Tile* causer) override;
    void DestroyVisibleChildren() override;
    // Drops the key once no lock is left on the level.
    void MakeKeyDisappearIfRequired(bool animate);
    void MakeKeyDisappear(bool animate);
    Engine::GameObject* GetKeyIconChild() const { return keyIconChild_.Get(); }
    Engine::GameObject* squirrelIconChild() const { return squirrelIconChild_.Get(); }
    Engine::GameObject* squirrelIconBackChild() const { return squirrelIconBackChild_.Get(); }

protected:
    void Awake() override;

private:
    void UpdateMarkers();

    Engine::Ref<Engine::GameObject> squirrelIconChild_;
    Engine::Ref<Engine::GameObject> squirrelIconBackChild_;
    Engine::Ref<Engine::GameObject> keyIconChild_;
    bool solving_ = false;
};

}  // namespace Tavorin::Tessaro::Game::View::Tiles
