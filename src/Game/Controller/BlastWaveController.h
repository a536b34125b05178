#pragma once
// The small ripple where a single tile appears or clears: the tiles of that layer within 4
// cells of the centre are pushed outwards, nearer ones further, and ease back to their places.
#include <optional>

#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Vector.h"
#include "Game/Controller/BaseController.h"

namespace Tavorin::Tessaro::Game::Controller {

class BlastWaveController final : public BaseController {
public:
    static constexpr float DURATION = 0.5f;
    static constexpr float PUSH = 30;
    static constexpr int MAX_SQUARED_DISTANCE = 16;

    // Starts the ripple around cell (x, y) of a layer as a routine of this controller.
    void Animate(int x, int y, int layerIndex);
    // The ripple itself; ends after DURATION.
    Engine::Routine AnimateCo(int x, int y, int layerIndex);

    // How far a tile dx, dy cells from the centre is pushed on screen (board rows grow
    // downwards, screen y upwards); none for the centre and for tiles too far to move.
    static std::optional<Engine::Vector3> PushFor(int dx, int dy);
};

}  // namespace Tavorin::Tessaro::Game::Controller
