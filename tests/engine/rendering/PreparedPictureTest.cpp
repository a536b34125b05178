// The pictures the game asks for ahead of drawing (the map's sections) are read beside the
// frames: the answer is Loading until the picture is ready, frames go on meanwhile, a picture
// let go of while it is read never turns up, and one asked for again after that does, once.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Engine/Backends/PictureRenderer.h"
#include "Engine/Rendering/DrawList.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Engine {
namespace {

constexpr const char* kDisc = "Art/Wheel/DiscFree.png";  // 1024 x 1024
constexpr const char* kButton = "Art/UI/Badge.png";  // 72 x 72

// Asks each frame, as the window's residency does, until the answer is not Loading.
TextureResidency::State AskUntilSettled(PictureSequence& frames, const std::string& picture) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    TextureResidency::State state = frames.Prepare(picture);
    while (state == TextureResidency::State::Loading && std::chrono::steady_clock::now() < give_up) {
        frames.Draw(DrawList{});
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        state = frames.Prepare(picture);
    }
    return state;
}

TEST(PreparedPicture, isLoadingFirstThenReadyAtTheScreensScale) {
    PictureSequence frames(240, 240);
    frames.SetPictureScale(0.5f);
    EXPECT_EQ(frames.Prepare(kDisc), TextureResidency::State::Loading);
    EXPECT_EQ(frames.PicturesHeld(), 0u);
    EXPECT_EQ(AskUntilSettled(frames, kDisc), TextureResidency::State::Ready);
    EXPECT_EQ(frames.PictureBytes(), std::size_t{512 * 512 * 4});

    for (std::uint64_t i = 0; i <= 2 * kUnusedPictureFrames; ++i) frames.Draw(DrawList{});
    EXPECT_EQ(frames.PicturesHeld(), 1u) << "held until let go of, drawn or not";
    frames.Release(kDisc);
    EXPECT_EQ(frames.PicturesHeld(), 0u);
}

TEST(PreparedPicture, letGoOfWhileItIsReadItNeverTurnsUp) {
    PictureSequence frames(240, 240);
    ASSERT_EQ(frames.Prepare(kButton), TextureResidency::State::Loading);
    frames.Release(kButton);
    ASSERT_EQ(AskUntilSettled(frames, kDisc), TextureResidency::State::Ready);  // read after the button
    for (int i = 0; i < 10; ++i) frames.Draw(DrawList{});
    EXPECT_EQ(frames.PicturesHeld(), 1u);
    EXPECT_EQ(frames.PictureBytes(), std::size_t{1024 * 1024 * 4}) << "the disc alone";
}

TEST(PreparedPicture, letGoOfAndAskedForAgainItTurnsUpOnce) {
    PictureSequence frames(240, 240);
    ASSERT_EQ(frames.Prepare(kDisc), TextureResidency::State::Loading);
    frames.Release(kDisc);
    EXPECT_EQ(AskUntilSettled(frames, kDisc), TextureResidency::State::Ready);
    for (int i = 0; i < 10; ++i) frames.Draw(DrawList{});
    EXPECT_EQ(frames.PicturesHeld(), 1u);
    EXPECT_EQ(frames.PictureBytes(), std::size_t{1024 * 1024 * 4});
}

TEST(PreparedPicture, aMissingFileFailsAtOnce) {
    TestSupport::ExpectedErrorLog missingPictureIsLogged;
    PictureSequence frames(240, 240);
    EXPECT_EQ(frames.Prepare("Art/NoSuchPicture.png"), TextureResidency::State::Failed);
    EXPECT_EQ(frames.Prepare("Art/NoSuchPicture.png"), TextureResidency::State::Failed);
    EXPECT_EQ(frames.PictureBytes(), 0u);
}

}  // namespace
}  // namespace Engine
