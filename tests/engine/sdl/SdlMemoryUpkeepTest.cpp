// The window's start keeps freed pages for mimalloc's short delay (the GL driver frees and
// makes large blocks many times while it opens); from the first settled screen on they go back
// at once. Left on the delay, the game held about 15 MiB more on every screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include "sdl/SdlFrameDrawer.h"
#include "sdl/SdlMemoryUpkeep.h"

#if defined(TESSARO_WITH_MIMALLOC)
#include <mimalloc.h>
#endif

namespace Engine::Sdl {
namespace {

TEST(SdlMemoryUpkeepTest, freedPagesWaitForTheDelayUntilTheFirstScreenHasSettledThenGoBackAtOnce) {
#if defined(TESSARO_WITH_MIMALLOC)
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        const SdlFrameDrawer drawer(renderer);
        SdlMemoryUpkeep::KeepLargeBlocksApart();
        EXPECT_EQ(mi_option_get(mi_option_decommit_delay), SdlMemoryUpkeep::START_DECOMMIT_DELAY_MS);

        SdlMemoryUpkeep upkeep;
        upkeep.AfterFrame(drawer);  // nothing changed yet: no settle
        upkeep.Changed();
        for (int frame = 1; frame < SdlMemoryUpkeep::SETTLE_FRAMES; ++frame) upkeep.AfterFrame(drawer);
        EXPECT_EQ(mi_option_get(mi_option_decommit_delay), SdlMemoryUpkeep::START_DECOMMIT_DELAY_MS)
            << "the pages went back at once before the screen settled";
        upkeep.AfterFrame(drawer);
        EXPECT_EQ(mi_option_get(mi_option_decommit_delay), 0);

        // Later settles keep it so.
        upkeep.Changed();
        for (int frame = 0; frame < SdlMemoryUpkeep::SETTLE_FRAMES; ++frame) upkeep.AfterFrame(drawer);
        EXPECT_EQ(mi_option_get(mi_option_decommit_delay), 0);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    mi_option_set(mi_option_decommit_delay, 0);  // as every other program of ours runs
#else
    GTEST_SKIP() << "built with the system allocator (sanitizers, or mimalloc not installed)";
#endif
}

}  // namespace
}  // namespace Engine::Sdl
