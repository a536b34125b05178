// The skewed triangle: its base on the bottom edge, its apex at the top centre moved sideways
// by the skew while the texture's apex point stays at the sprite's top centre; without a
// usable sprite it still draws a plain triangle.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Engine/Rendering/SpriteLibrary.h"
#include "Shared/View/UI/SkewedImage.h"

namespace Tavorin::Tessaro::Shared::View::UI {
namespace {

// Opens the mesh step to the test.
class SkewedImageProbe : public SkewedImage {
public:
    using SkewedImage::PopulateMesh;
};

class SkewedImageTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::SpriteLibrary::ResetShared(); }
    Engine::Mesh Build(float skew) {
        image.SetSkew(skew);
        Engine::Mesh mesh;
        image.PopulateMesh(mesh, rect);
        return mesh;
    }

    SkewedImageProbe image;
    const Engine::RectF rect{-20, -10, 40, 30};  // x -20..20, y -10..20
};

struct SkewCase {
    float skew;
    float apexX;
};

void PrintTo(const SkewCase& c, std::ostream* out) { *out << "skew " << c.skew; }

class SkewedImageApex : public SkewedImageTest, public ::testing::WithParamInterface<SkewCase> {};

TEST_P(SkewedImageApex, movesOnlyTheApexByTheSkew) {
    const Engine::Mesh mesh = Build(GetParam().skew);
    ASSERT_EQ(mesh.vertices.size(), 3u);
    EXPECT_EQ(mesh.indices, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(mesh.vertices[0].position, (Engine::Vector2{-20, -10}));
    EXPECT_EQ(mesh.vertices[1].position, (Engine::Vector2{GetParam().apexX, 20}));
    EXPECT_EQ(mesh.vertices[2].position, (Engine::Vector2{20, -10}));
    EXPECT_FLOAT_EQ(mesh.Area(), 40 * 30 / 2.0f) << "a skew keeps base and height";
}

INSTANTIATE_TEST_SUITE_P(Skews, SkewedImageApex,
                         ::testing::Values(SkewCase{0, 0}, SkewCase{7.5f, 7.5f}, SkewCase{-30, -30}));

TEST_F(SkewedImageTest, theTextureApexIsTheSpritesTopCentreWhateverTheSkew) {
    Engine::Sprite pointer;
    pointer.name = "Test/SkewPointer";
    pointer.texture = "Art/Test.png";
    pointer.textureWidth = 200;
    pointer.textureHeight = 100;
    pointer.region = {100, 0, 100, 50};  // the upper right quarter (y from the top)
    Engine::SpriteLibrary::Shared().Add(pointer);
    image.sprite = "Test/SkewPointer";
    image.color = {0.2f, 0.4f, 0.6f, 1};
    const Engine::Mesh mesh = Build(12);
    ASSERT_EQ(mesh.vertices.size(), 3u);
    // v runs from the top of the texture: the sprite's bottom edge is v 0.5, its top v 0.
    EXPECT_EQ(mesh.vertices[0].uv, (Engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(mesh.vertices[1].uv, (Engine::Vector2{0.75f, 0}));
    EXPECT_EQ(mesh.vertices[2].uv, (Engine::Vector2{1, 0.5f}));
    for (const auto& v : mesh.vertices) EXPECT_EQ(v.color, image.color);
}

struct NoSpriteCase {
    const char* name;
    const char* sprite;
    bool registerEmptySprite;
};

void PrintTo(const NoSpriteCase& c, std::ostream* out) { *out << c.name; }

class SkewedImageWithoutSprite : public SkewedImageTest, public ::testing::WithParamInterface<NoSpriteCase> {};

TEST_P(SkewedImageWithoutSprite, drawsAPlainTriangleOverTheWholeRectangle) {
    if (GetParam().registerEmptySprite) {
        Engine::Sprite empty;
        empty.name = GetParam().sprite;
        Engine::SpriteLibrary::Shared().Add(empty);
    }
    image.sprite = GetParam().sprite;
    const Engine::Mesh mesh = Build(5);
    ASSERT_EQ(mesh.vertices.size(), 3u);
    EXPECT_EQ(mesh.vertices[1].position, (Engine::Vector2{5, 20}));
    for (const auto& v : mesh.vertices) {
        EXPECT_EQ(v.uv, (Engine::Vector2{0, 0})) << "no texture to point into";
        EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
    }
}

INSTANTIATE_TEST_SUITE_P(Sprites, SkewedImageWithoutSprite,
                         ::testing::Values(NoSpriteCase{"None", "", false}, NoSpriteCase{"Unknown", "Test/Missing", false},
                                           NoSpriteCase{"ZeroSize", "Test/ZeroSize", true}),
                         [](const ::testing::TestParamInfo<NoSpriteCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::View::UI
