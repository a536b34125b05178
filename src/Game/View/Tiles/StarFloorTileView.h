#pragma once
// A goal floor tile: its background while uncovered, the goal's item (a star for goal 0, a
// bird for goal 1) idling on it, and a bubble over the item while the tile cannot be collected.
// The goal flight takes the item from here; the floor respawn flies the bubble.
//
// It is a FloorTileView too, so every floor tile also counts its reveal coin and is found by
// the respawn's floor lookup; both floor templates carry this view.
#include "Game/View/Tiles/FloorTileView.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

class StarFloorTileView : public FloorTileView {
public:
    // The ITEM holds the idling picture and the sparkle it appears with.
    struct Parts {
        static constexpr const char* BACKGROUND = "Background";
        static constexpr const char* ITEM = "Item";
        static constexpr const char* FLOOR_TILE_IDLE = "FloorTileIdle";
        static constexpr const char* FLOOR_TILE_APPEAR = "FloorTileAppear";
        static constexpr const char* BUBBLE = "Bubble";
    };
    static constexpr float APPEAR_DURATION = 2;
    static constexpr float BIRD_IDLE_CROSS_FADE = 0.05f;

    // Replaces the base update: background, bubble and item follow the floor tile's state.
    void PerformUpdate() override;
    void Destroy() override;
    // Plays the item's appearing clip for 2 s, then idles again.
    void PlayAppearAnimation();

    Engine::GameObject* itemChild() const { return itemChild_.Get(); }
    Engine::GameObject* bubbleChild() const { return bubbleChild_.Get(); }
    Engine::GameObject* backgroundChild() const { return backgroundChild_.Get(); }
    bool appearing() const { return appearing_; }

protected:
    void Awake() override;

private:
    void PlayIdleState();
    Engine::Routine PlayAppearAnimationCo();

    Engine::Ref<Engine::GameObject> bubbleChild_;
    Engine::Ref<Engine::SpriteRenderer> bubbleSpriteRenderer_;
    std::string originalBubbleSprite_;
    Engine::Ref<Engine::GameObject> itemChild_;
    Engine::Ref<Engine::GameObject> backgroundChild_;
    Engine::Ref<Engine::GameObject> itemFloorTileIdleChild_;
    Engine::Ref<Engine::GameObject> itemFloorTileAppearChild_;
    bool appearing_ = false;
};

}  // namespace Tavorin::Tessaro::Game::View::Tiles
