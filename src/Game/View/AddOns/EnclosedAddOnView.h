#pragma once
// A wooden fence over a tile. It opens once one side of the tile is open: the planks burst at
// once, the fence comes off 0.2 s later, and every other fenced tile looks again. A row of
// fences opens one tile at a time, as the tiles beside it leave. A fence taken off some other
// way (a bomb) still bursts.
#include <string>

#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Game/View/AddOns/AddOnView.h"
#include "Game/View/LevelHandle.h"

namespace Tavorin::Tessaro::Game::View::AddOns {

class EnclosedAddOnView final : public AddOnView {
public:
    static constexpr float REMOVE_DELAY = 0.2f;
    static constexpr float REVEAL_DURATION = 3;

    EnclosedAddOnView() = default;
    EnclosedAddOnView(const EnclosedAddOnView& other)
        : AddOnView(other), revealAnimation(other.revealAnimation), activatedSprite(other.activatedSprite) {}
    EnclosedAddOnView& operator=(const EnclosedAddOnView&) = delete;

    // Template settings; the fence's own sprite is its blocked face.
    std::string revealAnimation;
    std::string activatedSprite;

    void Attach() override;
    void Detach() override;
    void PerformUpdate() override;

    const std::string& blockedSprite() const { return blockedSprite_; }
    bool revealing() const { return revealing_; }
    // Set once the opening is queued, so further updates queue nothing more.
    bool revealQueued() const { return revealQueued_; }

protected:
    void Awake() override;

private:
    static Engine::Routine RevealOnUpdateCo(Engine::Ref<EnclosedAddOnView> view, Model::Tiles::Tile* tile, LevelHandle level);
    void Reveal(const std::string& reason);
    static void TriggerOtherReveals(const LevelHandle& level);

    std::string blockedSprite_;
    bool revealing_ = false;
    bool revealQueued_ = false;
    LevelHandle level_;
};

}  // namespace Tavorin::Tessaro::Game::View::AddOns
