// The window keeps a popup's frozen backdrop as a texture on the GPU instead of reading the frame
// back and uploading it again. Drawn behind the popup it must show what the read-back picture
// showed, a later capture must never draw into one still shown, and the texture goes some frames
// after its picture is let go of.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "Engine/Backends/PictureRenderer.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/Rendering/Texture2D.h"
#include "engine/rendering/OneTileFrame.h"
#include "TestSupport/CaseNames.h"

namespace Engine {
namespace {

using namespace TestFrames;

// The default camera sees 10 units high about the origin: the whole screen of the sequence.
constexpr float kHalfHeight = 5, kHalfWidth = kHalfHeight * kWidth / kHeight;

std::shared_ptr<Mesh> ScreenQuad(Color tint) {
    auto mesh = std::make_shared<Mesh>();
    mesh->AddQuad(Vertex{{-kHalfWidth, -kHalfHeight}, {0, 1}, tint}, Vertex{{kHalfWidth, -kHalfHeight}, {1, 1}, tint},
                  Vertex{{kHalfWidth, kHalfHeight}, {1, 0}, tint}, Vertex{{-kHalfWidth, kHalfHeight}, {0, 0}, tint});
    return mesh;
}

// A popup's backdrop: the captured picture over the whole screen, at the backdrop's alpha.
DrawList Backdrop(std::shared_ptr<const Texture2D> picture, float alpha) {
    DrawList frame;
    DrawItem item;
    item.color = Color{1, 1, 1, alpha};
    item.mesh = ScreenQuad(Color{1, 1, 1, 1});
    item.pixels = std::move(picture);
    frame.items.push_back(item);
    return frame;
}

// The tile with a red half-see-through square drawn over part of it.
DrawList TileUnderRed() {
    DrawList frame = OneTileFrame();
    DrawItem red;
    red.color = Color{1, 0, 0, 0.5f};
    auto mesh = std::make_shared<Mesh>();
    const Color white{1, 1, 1, 1};
    mesh->AddQuad(Vertex{{-1, -1}, {0, 1}, white}, Vertex{{2, -1}, {1, 1}, white}, Vertex{{2, 2}, {1, 0}, white},
                  Vertex{{-1, 2}, {0, 0}, white});
    red.mesh = mesh;
    frame.items.push_back(red);
    return frame;
}

CapturedFrame DrawnAlone(const DrawList& frame) {
    PictureSequence frames(kWidth, kHeight);
    frames.Draw(frame);
    return frames.Picture();
}

// The capture as it was made before: the frame read back and its pixels made a texture.
std::shared_ptr<const Texture2D> ReadBack(const DrawList& frame) {
    CapturedFrame read = DrawnAlone(frame);
    return std::make_shared<const Texture2D>(read.width, read.height, std::move(read.rgb));
}

// A screen-filling quad does not land on the pixels exactly as the frame's own items did (the
// software renderer's triangles shift some rows by a pixel), so a backdrop is compared with the
// backdrop made the old way, not with the frame behind it.
CapturedFrame ReadBackBackdrop(const DrawList& behind, float alpha) { return DrawnAlone(Backdrop(ReadBack(behind), alpha)); }

struct BackdropCase {
    std::string name;
    float alpha;
};

void PrintTo(const BackdropCase& c, std::ostream* out) { *out << c.name; }

class KeptFrameBackdropTest : public ::testing::TestWithParam<BackdropCase> {};

TEST_P(KeptFrameBackdropTest, drawsWhatTheReadBackPictureDrew) {
    const float alpha = GetParam().alpha;
    const CapturedFrame wanted = ReadBackBackdrop(TileUnderRed(), alpha);
    ASSERT_NE(wanted.rgb, DrawnAlone(DrawList{}).rgb) << "the backdrop shows something";

    PictureSequence window(kWidth, kHeight);
    const auto kept = window.KeepDrawn(TileUnderRed());
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->HasPixels()) << "the pixels stay with the renderer";
    EXPECT_EQ(kept->Width(), kWidth);
    EXPECT_EQ(kept->Height(), kHeight);
    window.Draw(Backdrop(kept, alpha));
    EXPECT_EQ(window.Picture().rgb, wanted.rgb);
}

INSTANTIATE_TEST_SUITE_P(Alphas, KeptFrameBackdropTest,
                         ::testing::Values(BackdropCase{"shown", 1}, BackdropCase{"fading", 0.5f},
                                           BackdropCase{"nearly gone", 0.05f}),
                         TestSupport::NameFrom<&BackdropCase::name>{});

TEST(KeptFrame, aCaptureOfAFrameThatShowsTheLastOneLeavesTheLastOneAsItWas) {
    PictureSequence window(kWidth, kHeight);
    const auto first = window.KeepDrawn(OneTileFrame());
    // A popup opened while the last one's backdrop still fades out: that backdrop is in the frame.
    DrawList behindSecond = Backdrop(first, 1);
    behindSecond.items.push_back(TileUnderRed().items.back());
    const auto second = window.KeepDrawn(behindSecond);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->Id(), first->Id());

    window.Draw(Backdrop(first, 1));
    EXPECT_EQ(window.Picture().rgb, ReadBackBackdrop(OneTileFrame(), 1).rgb) << "the first shows the tile alone still";
    DrawList readBackBehindSecond = Backdrop(ReadBack(OneTileFrame()), 1);
    readBackBehindSecond.items.push_back(TileUnderRed().items.back());
    window.Draw(Backdrop(second, 1));
    EXPECT_EQ(window.Picture().rgb, ReadBackBackdrop(readBackBehindSecond, 1).rgb);
    EXPECT_EQ(window.RuntimePicturesHeld(), 2u);
}

TEST(KeptFrame, isHeldWhileItsPictureIsAndItsTextureServesTheNextCaptureAfter) {
    PictureSequence window(kWidth, kHeight);
    auto kept = window.KeepDrawn(OneTileFrame());
    for (std::uint64_t i = 0; i <= 2 * kUnusedPictureFrames; ++i) window.Draw(DrawList{});
    window.Draw(Backdrop(kept, 1));
    EXPECT_EQ(window.Picture().rgb, ReadBackBackdrop(OneTileFrame(), 1).rgb) << "held, drawn or not";

    kept.reset();
    kept = window.KeepDrawn(TileUnderRed());
    EXPECT_EQ(window.RuntimePicturesHeld(), 1u) << "the texture let go of is drawn into again";
    window.Draw(Backdrop(kept, 1));
    EXPECT_EQ(window.Picture().rgb, ReadBackBackdrop(TileUnderRed(), 1).rgb);

    kept.reset();
    for (std::uint64_t i = 0; i <= kUnusedPictureFrames; ++i) window.Draw(DrawList{});
    EXPECT_EQ(window.RuntimePicturesHeld(), 0u);
}

TEST(KeptFrame, hasNoPixelsToReadOrEncode) {
    InstallPngEncoder();
    const auto kept = Texture2D::HeldByBackend(2, 1);
    EXPECT_TRUE(kept->Rgb().empty());
    EXPECT_EQ(kept->RgbAt(0, 0), 0u);
    EXPECT_THROW(kept->EncodeToPng(), std::runtime_error);
    Texture2D::SetPngEncoder(nullptr);
}

}  // namespace
}  // namespace Engine
