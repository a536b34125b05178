// A small scene drawn headless through the software renderer, checked at a few pixels
// (background, a tile face, a tinted sprite, and which of two overlapping sprites is on top)
// and as a whole against its picture golden.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>

#include "Engine/Backends/PictureRenderer.h"
#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Rendering/Texture2D.h"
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

// A picture of four coloured quarters (red, green, blue, yellow from the top left, clockwise),
// drawn on a square of 4 units about the origin turned by `degrees`.
CapturedFrame TurnedQuarters(float degrees) {
    constexpr int kSide = 8;
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const bool right = x >= kSide / 2, bottom = y >= kSide / 2;
            const std::uint8_t quarter[4][3] = {{255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255}};
            const auto& colour = quarter[bottom ? (right ? 2 : 3) : (right ? 1 : 0)];
            rgb.insert(rgb.end(), colour, colour + 3);
        }
    const float turn = degrees * 3.14159265f / 180;
    const auto at = [&](float x, float y) {
        return Vector2{x * std::cos(turn) - y * std::sin(turn), x * std::sin(turn) + y * std::cos(turn)};
    };
    auto mesh = std::make_shared<Mesh>();
    const Color white{1, 1, 1, 1};
    mesh->AddQuad(Vertex{at(-2, -2), {0, 1}, white}, Vertex{at(2, -2), {1, 1}, white}, Vertex{at(2, 2), {1, 0}, white},
                  Vertex{at(-2, 2), {0, 0}, white});
    DrawList frame;
    DrawItem item;
    item.color = white;
    item.mesh = mesh;
    item.pixels = std::make_shared<const Texture2D>(kSide, kSide, std::move(rgb));
    frame.items.push_back(item);
    return RenderPicture(frame, kWidth, kHeight);
}

TEST(PictureTurnTest, aQuadTurnedByQuarterTurnsShowsItsPictureTurnedNotMirrored) {
    const CapturedFrame upright = TurnedQuarters(0);
    // The middles of the four quarters, upright.
    const Vector2 middles[] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            const Rgb a = PixelAt(upright, middles[i]), b = PixelAt(upright, middles[j]);
            ASSERT_FALSE(a.r == b.r && a.g == b.g && a.b == b.b) << "quarters " << i << " and " << j << " look alike";
        }
    for (const float degrees : {90.0f, 180.0f, 270.0f, -90.0f, 45.0f}) {
        const CapturedFrame turned = TurnedQuarters(degrees);
        const float turn = degrees * 3.14159265f / 180;
        for (const Vector2 middle : middles) {
            const Vector2 moved{middle.x * std::cos(turn) - middle.y * std::sin(turn),
                                middle.x * std::sin(turn) + middle.y * std::cos(turn)};
            const Rgb want = PixelAt(upright, middle), got = PixelAt(turned, moved);
            EXPECT_TRUE(want.r == got.r && want.g == got.g && want.b == got.b)
                << degrees << " degrees: the quarter at (" << middle.x << ", " << middle.y << ") shows " << got.r << ","
                << got.g << "," << got.b << " where it went, not " << want.r << "," << want.g << "," << want.b;
        }
    }
}

}  // namespace
}  // namespace Engine
