#pragma once
// Gives the memory a left screen freed back to the system. The C library keeps freed blocks
// for reuse, so a level's board, a closed popup's pictures or a map section scrolled away
// stayed counted against the game after they were gone: large blocks (decoded pictures,
// textures) are kept apart from the small ones, so each goes back as soon as it is freed, and
// once the screen has settled after a scene or the pictures changed, the free pages between
// the small ones go back too. Where mimalloc serves, freed pages go back at once already and
// the settled screen only collects what is left. Then one log line says what the textures hold
// and what the heap holds, for reading memory by screen.
//
// Until the first screen has settled, mimalloc keeps freed pages for its short default delay:
// the GL driver makes and frees many large blocks while the window opens, and handing each back
// at once, then faulting it in again, made the renderer take about 40 ms longer to start.
#include <cstddef>

#include "SdlFrameDrawer.h"

namespace Engine::Sdl {

class SdlMemoryUpkeep {
public:
    // Frames after the last change before the free pages are handed back: the new screen has
    // drawn (and loaded its pictures) by then.
    static constexpr int SETTLE_FRAMES = 30;

    // Once at start, before large blocks are made and before any thread of ours starts.
    static void KeepLargeBlocksApart();
    // How long, in milliseconds, mimalloc keeps freed pages before the first settle: its own
    // default.
    static constexpr long START_DECOMMIT_DELAY_MS = 25;

    // A scene was loaded or unloaded, or pictures were let go of.
    void Changed() { framesLeft_ = SETTLE_FRAMES; }
    // Once a frame, after drawing.
    void AfterFrame(const SdlFrameDrawer& drawer);

private:
    int framesLeft_ = 0;
    bool settledOnce_ = false;
};

}  // namespace Engine::Sdl
