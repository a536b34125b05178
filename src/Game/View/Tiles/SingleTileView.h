#pragma once
// A single tile, solved by an activator rather than a partner: its own icon while it would be
// free and a dimmed one while not, a sparkle while fully visible, and a badge "Counter" with
// the pairs left before a peer pair switches back.
#include "Game/View/Tiles/TileView.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

class SingleTileView : public TileView {
public:
    struct Parts {
        static constexpr const char* SPARCLE = "Sparcle";
        static constexpr const char* COUNTER = "Counter";
    };
    static constexpr float SWITCH_BACK_DURATION = 3;
    // Badge sprites: the prefix followed by the count ("Tiles/Count3").
    std::string counterSpritePrefix = "Tiles/Count";

    std::string blockedIconSprite;
    std::string switchBackAnimation;

    void PerformUpdate() override;
    void PerformSolved(Tile* causer) override;
    std::string GetIconSprite() const override;
    void DestroyVisibleChildren() override;

    Engine::GameObject* counterChild() const { return counterChild_.Get(); }
    Engine::GameObject* sparcleChild() const { return sparcleChild_.Get(); }
    // The count the badge shows, as text.
    const std::string& counterText() const { return counterText_; }
    bool solveQueued() const { return solveQueued_; }

protected:
    void Awake() override;

private:
    bool originalIsAccessible() const;

    Engine::Ref<Engine::GameObject> counterChild_;
    Engine::Ref<Engine::SpriteRenderer> counterRenderer_;
    Engine::Ref<Engine::GameObject> sparcleChild_;
    std::string originalIconSprite_;
    std::string counterText_;
    bool solveQueued_ = false;
};

}  // namespace Tavorin::Tessaro::Game::View::Tiles
