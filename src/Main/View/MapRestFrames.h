#pragma once
// Work a view does ahead of time in the frames in which the map rests: the map shown and
// taking taps, no popup open, closing, waiting or behind its backdrop, and the map's scroll
// standing still. Those frames have time to spare; a frame in which the player drags, flings
// or watches a popup has none.
#include <functional>

#include "Engine/Routines/Routine.h"

namespace Tavorin::Tessaro::Main::View {

class MapRestFrames {
public:
    static bool MapRests();
    // Runs `step` once in each frame in which the map rests, from the next frame on, until a
    // step returns false.
    static Engine::Routine EachUntilDoneCo(std::function<bool()> step);
};

}  // namespace Tavorin::Tessaro::Main::View
