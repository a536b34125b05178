// The window's drawer submits a frame's draws grouped by texture where no overlap can show it.
// A busy level drawn with SDL's software renderer, the draws in the list's order and in the
// planned one, must come out pixel for pixel the same, from the build-up of the board (tiles
// flying in over each other) to the board at rest.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Services/Services.h"
#include "Game/Model/Levels/DetachedLevelContext.h"
#include "Game/View/LevelSceneFixture.h"
#include "sdl/SdlFrameDrawer.h"
#include "sdl/SdlHandles.h"

namespace Tavorin::Tessaro::Game::View::Testing {
namespace {

constexpr int kWidth = 540, kHeight = 960;

class LevelDrawOrderTest : public LevelSceneFixture {
protected:
    LevelDrawOrderTest()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr) {}
    ~LevelDrawOrderTest() override { drawer.reset(); }

    void SetUp() override {
        ASSERT_TRUE(renderer) << SDL_GetError();
        drawer = std::make_unique<Engine::Sdl::SdlFrameDrawer>(renderer.get());
    }

    void StartMapLevel(int number) {
        std::ifstream in(std::string(TESSARO_RESOURCE_DIR) + "/Config/Levels/Map/" + std::to_string(number) + ".json", std::ios::binary);
        ASSERT_TRUE(in);
        std::ostringstream json;
        json << in.rdbuf();
        Engine::Services::SharedRandom().Seed(3);
        view->StartLevel(std::make_unique<Model::Levels::Level>("Map", number, json.str(),
                                                                std::make_shared<Model::Levels::DetachedLevelContext>()));
    }

    std::vector<Uint32> Pixels(bool batching, Engine::Sdl::SubmitCounts& counts) {
        drawer->SetBatching(batching);
        drawer->Draw(app.LastFrame(), kWidth, kHeight, Engine::Color{0.2f, 0.3f, 0.4f, 1});
        counts = drawer->LastSubmitted();
        std::vector<Uint32> pixels(static_cast<std::size_t>(kWidth) * kHeight);
        EXPECT_EQ(SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4), 0)
            << SDL_GetError();
        return pixels;
    }

    // The last frame drawn both ways; the number of pixels that differ.
    std::size_t PixelsChangedByTheOrder(Engine::Sdl::SubmitCounts& listed, Engine::Sdl::SubmitCounts& planned) {
        const auto before = Pixels(false, listed);
        const auto after = Pixels(true, planned);
        std::size_t changed = 0;
        for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
        return changed;
    }

    Engine::Sdl::SurfacePtr surface;
    Engine::Sdl::RendererPtr renderer;
    std::unique_ptr<Engine::Sdl::SdlFrameDrawer> drawer;
};

TEST_F(LevelDrawOrderTest, drawsLevel180TheSameWithFewerTextureChanges) {
    StartMapLevel(180);
    std::size_t listedChanges = 0, plannedChanges = 0;
    int frames = 0;
    bool playable = false;
    while (!playable && frames < 600) {
        app.RunFrames(1);
        playable = view->level() && view->levelViewInitialized() && view->levelRunning() && !view->inputBlocked();
        if (++frames % 8 != 0 && !playable) continue;
        Engine::Sdl::SubmitCounts listed, planned;
        EXPECT_EQ(PixelsChangedByTheOrder(listed, planned), 0u) << "frame " << frames;
        // Reordering only ever moves draws; it never drops or adds one.
        EXPECT_EQ(planned.geometryCalls, listed.geometryCalls) << "frame " << frames;
        listedChanges += listed.textureChanges;
        plannedChanges += planned.textureChanges;
        if (playable) {
            std::cout << "level 180 at rest: " << listed.geometryCalls << " geometry calls, texture changes " << listed.textureChanges
                      << " in the list's order, " << planned.textureChanges << " planned\n";
            // Most of the board's draws are of a few pictures: the changes must drop by far.
            EXPECT_LT(planned.textureChanges * 2, listed.textureChanges);
        }
    }
    ASSERT_TRUE(playable);
    EXPECT_LT(plannedChanges, listedChanges);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::View::Testing
