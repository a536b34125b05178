// A small scene drawn headless through the software renderer, checked at a few pixels
// (background, a tile face, a tinted sprite, and which of two overlapping sprites is on top)
// and as a whole against its picture golden.
#include <gtest/gtest.h>

#include <fstream>

#include "Engine/Backends/PictureRenderer.h"
#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "TestSupport/PictureGolden.h"
#include "TestSupport/TempDirectory.h"

namespace Engine {
namespace {

constexpr int kWidth = 200, kHeight = 300;  // 30 pixels a unit with orthographic size 5

struct Rgb {
    int r, g, b;
};

// The pixel at a world point; pictures store rows from the top.
Rgb PixelAt(const CapturedFrame& picture, Vector2 world) {
    const int x = static_cast<int>(world.x * 30 + kWidth / 2.0f);
    const int y = kHeight - 1 - static_cast<int>(world.y * 30 + kHeight / 2.0f);
    const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 3;
    return {picture.rgb[at], picture.rgb[at + 1], picture.rgb[at + 2]};
}

class PictureTest : public testing::Test {
protected:
    PictureTest() : app(ScreenInfo{kWidth, kHeight, 160}) { SortingLayerOrder::Set({"Level", "Popups"}); }
    ~PictureTest() override { SortingLayerOrder::Set({}); }

    SpriteRenderer& Tile(const char* name, Vector3 position, const char* layer, int order, Color tint) {
        auto& o = GameObject::Create(name);
        o.GetTransform().SetLocalPosition(position);
        o.GetTransform().SetLocalScale({0.025f, 0.025f, 1});  // a face of 96 x 116 board units: 2.4 x 2.9 world units
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = "Tiles/TileAccessible";
        r.sortingLayerName = layer;
        r.sortingOrder = order;
        r.color = tint;
        return r;
    }

    Headless::TestApp app;
};

TEST_F(PictureTest, sceneDrawsWithItsColoursAndOverlapsInSortedOrder) {
    // The popup is made first but lies on a later layer; the low tile comes last but has a
    // lower order than the ivory tile it hides behind.
    Tile("Popup", {1.2f, 0, 0}, "Popups", 0, Color{0.2f, 0.4f, 1, 1});
    Tile("Ivory", {0, 0, 0}, "Level", 5, Color{1, 1, 1, 1});
    Tile("Red", {-1.5f, 3, 0}, "Level", 0, Color{1, 0, 0, 1});
    Tile("Hidden", {-0.3f, -0.3f, 0}, "Level", 1, Color{0, 1, 0, 1});
    app.RunFrames(1);
    const CapturedFrame picture = RenderPicture(app.LastFrame(), kWidth, kHeight);
    ASSERT_EQ(picture.rgb.size(), static_cast<std::size_t>(kWidth * kHeight * 3));
    EXPECT_TRUE(TestSupport::MatchesPictureGolden("engine/sorted-sprites", picture));

    const Rgb background = PixelAt(picture, {-3.2f, -4.8f});
    EXPECT_EQ(background.r, 24);
    EXPECT_EQ(background.g, 40);
    EXPECT_EQ(background.b, 64);

    const Rgb ivory = PixelAt(picture, {-0.3f, 0.2f});  // the ivory face, over the hidden green tile
    EXPECT_GT(ivory.r, 225);
    EXPECT_GT(ivory.g, 215);
    EXPECT_GT(ivory.b, 170);
    EXPECT_LT(ivory.b, ivory.r);

    const Rgb red = PixelAt(picture, {-1.5f, 3});
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 20);
    EXPECT_LT(red.b, 20);

    const Rgb overlap = PixelAt(picture, {0.8f, 0});  // inside both the ivory tile and the popup
    EXPECT_GT(overlap.b, 200);
    EXPECT_LT(overlap.r, 70);
}

TEST_F(PictureTest, picturesEncodeToPngAndReadBackPixelForPixel) {
    Tile("Ivory", {0, 0, 0}, "Level", 0, Color{1, 1, 1, 1});
    app.RunFrames(1);
    const CapturedFrame picture = RenderPicture(app.LastFrame(), kWidth, kHeight);
    const std::vector<std::uint8_t> png = EncodePng(picture);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    // What the file holds is what was drawn.
    TestSupport::TempDirectory folder;
    const std::string path = (folder.path() / "ivory.png").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    const CapturedFrame read = LoadPng(path);
    EXPECT_EQ(read.width, kWidth);
    EXPECT_EQ(read.height, kHeight);
    EXPECT_EQ(read.rgb, picture.rgb);
    EXPECT_THROW(LoadPng((folder.path() / "missing.png").string()), std::runtime_error);

    InstallPngEncoder();
    const Texture2D texture(2, 1, {255, 0, 0, 0, 0, 255});
    EXPECT_EQ(texture.RgbAt(1, 0), 0x0000FFu);
    EXPECT_EQ(texture.EncodeToPng().size() > 8, true);
    Texture2D::SetPngEncoder(nullptr);
    EXPECT_THROW(texture.EncodeToPng(), std::runtime_error);
}

}  // namespace
}  // namespace Engine
