// Pictures read ahead of their first draw: the first draw gets the picture read on the worker
// without reading the file again, and one that no frame draws is freed as if it had been drawn
// in the frame that asked for it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

#include "Engine/Services/Resources.h"
#include "Engine/Services/Services.h"
#include "sdl/SdlHandles.h"
#include "sdl/SdlTextureCache.h"

namespace Engine::Sdl {
namespace {

constexpr const char* kPicture = "Art/Map/Buttons/Locked.png";
constexpr std::uint64_t kKeep = 120;

// A software renderer and a resource folder of one shipped picture the test may take away.
class SdlTextureCacheReadAheadTest : public ::testing::Test {
protected:
    SdlTextureCacheReadAheadTest() {
        const auto shipped = FileResources(FileResources::DefaultRoots()).FindFile(kPicture);
        if (!shipped) throw std::runtime_error(std::string("no shipped ") + kPicture);
        file_ = folder_ / kPicture;
        std::filesystem::create_directories(file_.parent_path());
        std::filesystem::copy_file(*shipped, file_, std::filesystem::copy_options::overwrite_existing);
        previous_ = Services::SetResources(std::make_shared<FileResources>(std::vector<std::filesystem::path>{folder_}));
    }
    ~SdlTextureCacheReadAheadTest() override {
        Services::SetResources(previous_);
        std::filesystem::remove_all(folder_);
    }

    // Until the read is in and the cache has made its texture (a few milliseconds).
    bool WaitUntilTaken(std::uint64_t frame) {
        for (int i = 0; i < 2000 && cache.Count() == 0; ++i) {
            cache.DropUnused(frame, kKeep);
            if (cache.Count() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return cache.Count() == 1;
    }

    std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("tessaro-read-ahead-" + std::to_string(::getpid()));
    std::filesystem::path file_;
    std::shared_ptr<IResources> previous_;
    SurfacePtr target_{SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32)};
    RendererPtr renderer_{SDL_CreateSoftwareRenderer(target_.get())};
    SdlTextureCache cache{renderer_.get()};
};

TEST_F(SdlTextureCacheReadAheadTest, theFirstDrawGetsThePictureReadAheadWithoutReadingTheFileAgain) {
    ASSERT_NE(renderer_, nullptr);
    cache.ReadAhead({kPicture}, 10);
    ASSERT_TRUE(WaitUntilTaken(10));
    const std::size_t bytes = cache.Bytes();
    EXPECT_GT(bytes, 0u);
    // Read again, the picture would be a known miss now.
    std::filesystem::remove(file_);
    EXPECT_NE(cache.Get(kPicture, 11), nullptr);
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.Bytes(), bytes);
}

TEST_F(SdlTextureCacheReadAheadTest, aPictureReadAheadThatNoFrameDrawsIsFreedAsIfDrawnWhenAskedFor) {
    ASSERT_NE(renderer_, nullptr);
    cache.ReadAhead({kPicture}, 10);
    ASSERT_TRUE(WaitUntilTaken(10));
    EXPECT_EQ(cache.DropUnused(10 + kKeep, kKeep), 0u);
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.DropUnused(11 + kKeep, kKeep), 1u);
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
}

TEST_F(SdlTextureCacheReadAheadTest, aPictureAlreadyLoadedOrMissingIsNotReadAhead) {
    ASSERT_NE(renderer_, nullptr);
    ASSERT_NE(cache.Get(kPicture, 5), nullptr);
    std::filesystem::remove(file_);
    // Loaded: nothing to read, and the texture stays the one drawn in frame 5.
    cache.ReadAhead({kPicture, "Art/Nowhere.png"}, 100);
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.DropUnused(6 + kKeep, kKeep), 1u);
    EXPECT_EQ(cache.Count(), 0u) << "a missing file is left for its first draw to report";
}

}  // namespace
}  // namespace Engine::Sdl
