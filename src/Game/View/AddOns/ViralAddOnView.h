#pragma once
// An infected tile: a sickly green face with a microbe. Solved while a spreading tile is free,
// it arcs back into the closest one instead of its own solve; with none free, every spreading
// tile's counter rises by one. An infection lifted from a tile still on the board plays a
// short reset effect.
#include <string>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/Ref.h"
#include "Game/View/AddOns/AddOnView.h"

namespace Tavorin::Tessaro::Game::View::AddOns {

class ViralAddOnView final : public AddOnView {
public:
    static constexpr float RESET_DURATION = 2;

    ViralAddOnView() = default;
    ViralAddOnView(const ViralAddOnView& other)
        : AddOnView(other), solveSound(other.solveSound), activatedTileSprite(other.activatedTileSprite) {}
    ViralAddOnView& operator=(const ViralAddOnView&) = delete;

    Engine::AudioClip solveSound;
    std::string activatedTileSprite;

    void Attach() override;
    void Detach() override;
    bool PerformSolved(Model::Tiles::Tile* causer) override;

    const std::string& tileSetSprite() const { return tileSetSprite_; }
    int solveSoundsPlayed() const { return solveSoundsPlayed_; }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::GameObject> tileSetChild_;
    Engine::Ref<Engine::SpriteRenderer> tileSetSpriteRenderer_;
    std::string tileSetSprite_;
    bool handled_ = false;
    int solveSoundsPlayed_ = 0;
};

}  // namespace Tavorin::Tessaro::Game::View::AddOns
