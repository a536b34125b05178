#pragma once
// The switch bomb: every tile it hits but the one it lands on becomes a tile of its own kind
// and add-on showing the landing tile's icon, so the hit tiles pair with each other. The board
// changes at once, as headless play changes it (SwitchBombTile::Explode). On the screen each
// switched tile slides out from the landing tile to its place, 0.3 s after the one before,
// while the tile it replaces fades; activators rise from the hit tiles and fly to the partners
// they leave alone. The bomb ends once both the slides and the activators are done.
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Scene/Vector.h"
#include "Game/Controller/Tiles/BombTileController.h"

namespace Tavorin::Tessaro::Game::Controller::Tiles {

class SwitchBombTileController : public BombTileController {
public:
    static constexpr float SLIDE_DURATION = 0.6f;
    static constexpr float SLIDE_STAGGER = 0.3f;
    static constexpr float ARRIVAL_EFFECT_DURATION = 1;

    // Template settings: the effect on a switched tile as it lands, and the bomb's sound.
    std::string arrivalAnimation;
    Engine::AudioClip switchSound;

    // Seconds from the board change until the k-th switched tile (from 0) is in place.
    static float ArrivalTime(int k) { return SLIDE_DURATION + SLIDE_STAGGER * static_cast<float>(k); }

protected:
    Engine::Routine OnExplodeCo(BombTarget bombTarget) override;

private:
    struct Slide {
        Engine::Ref<TileView> oldView;
        Engine::Ref<TileView> newView;
    };
    // Starts the slides in the frame the board changed; the routine runs until the last
    // switched tile is in place and one stagger more.
    Engine::RoutineHandle SwitchAffectedTiles(Model::Tiles::BombExplosion& explosion, View::LevelView& view,
                                              Engine::Vector3 startPoint);
    Engine::Routine SlidesCo(std::vector<Slide> slides);
    // A slide's end: the new view joins the board's layer (with the arrival effect, when one
    // is named) and the old one goes.
    static void Arrive(Slide& slide, const std::string& effect);
};

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
