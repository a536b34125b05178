/*
 * Checks the triangles built for sliced and filled images directly, with no app, canvas or scene.
 * Each test hands an empty mesh, a rectangle and the settings to BuildSlicedImage or
 * BuildFilledImage and then measures the result. Sliced meshes are judged by their distinct column
 * and row edges, index count and area, filled ones by area and by points that must or must not be
 * covered. Positions have y growing upwards, while the sprite's region is counted from the top of
 * the texture.
 */
#include "Engine/Rendering/ImageGeometry.h"

#include <gtest/gtest.h>

#include <set>

namespace Engine {
namespace {

// A 100 x 60 picture on a 200 x 100 texture at (50, 20), with borders 10/20/30/15.
Sprite PanelSprite() {
    Sprite s;
    s.name = "UI/Panel";
    s.textureWidth = 200, s.textureHeight = 100;
    s.region = {50, 20, 100, 60};
    // The order is left, bottom, right, top, as the edges expected below show. All four differ, so
    // two sides mixed up would be noticed.
    s.border = {10, 20, 30, 15};
    s.pixelsPerUnit = 1;
    return s;
}

// Neighbouring cells share an edge, and the set folds equal values into one. It compares floats
// exactly, so cells that did not quite meet would add an extra entry.
std::set<float> Xs(const Mesh& m) {
    std::set<float> xs;
    for (const Vertex& v : m.vertices) xs.insert(v.position.x);
    return xs;
}
std::set<float> Ys(const Mesh& m) {
    std::set<float> ys;
    for (const Vertex& v : m.vertices) ys.insert(v.position.y);
    return ys;
}

TEST(SlicedImage, cornersKeepTheirSizeAndTheMiddleStretches) {
    Mesh mesh;
    BuildSlicedImage(mesh, RectF{0, 0, 300, 200}, PanelSprite(), Color{}, 1);
    // Nine cells of two triangles with three indices each make 54. The inner edges are 300 - 30 =
    // 270 across and 200 - 15 = 185 up.
    EXPECT_EQ(mesh.indices.size(), 9u * 6);
    EXPECT_EQ(Xs(mesh), (std::set<float>{0, 10, 270, 300}));
    EXPECT_EQ(Ys(mesh), (std::set<float>{0, 20, 185, 200}));
    EXPECT_FLOAT_EQ(mesh.Area(), 300 * 200);
    // The lower left corner shows the sprite's lower left pixels: u from 50/200, v from
    // the bottom of the region (80/100) up by the border (20 pixels).
    const Vertex& corner = mesh.vertices[0];
    EXPECT_FLOAT_EQ(corner.uv.x, 0.25f);
    EXPECT_FLOAT_EQ(corner.uv.y, 0.8f);
    // Relies on the vertex order within a cell: 0 is its lower left corner and 2 the one
    // diagonally opposite. There u is (50 + 10) / 200 = 0.30 and v is (80 - 20) / 100 = 0.6.
    const Vertex& inner = mesh.vertices[2];
    EXPECT_FLOAT_EQ(inner.position.x, 10);
    EXPECT_FLOAT_EQ(inner.uv.x, 0.30f);
    EXPECT_FLOAT_EQ(inner.uv.y, 0.6f);
}

TEST(SlicedImage, bordersScaleWithUnitsPerPixelAndSqueezeWhenTooSmall) {
    Mesh half;
    // Borders of 10 and 30 halve to 5 and 15, which puts the right edge at 300 - 15 = 285.
    BuildSlicedImage(half, RectF{0, 0, 300, 200}, PanelSprite(), Color{}, 0.5f);
    EXPECT_EQ(Xs(half), (std::set<float>{0, 5, 285, 300}));

    // 20 wide cannot hold 10 + 30: the borders shrink to 5 and 15 and the middle column goes.
    Mesh squeezed;
    BuildSlicedImage(squeezed, RectF{0, 0, 20, 200}, PanelSprite(), Color{}, 1);
    EXPECT_EQ(Xs(squeezed), (std::set<float>{0, 5, 20}));
    // Two columns by three rows are left. The height of 200 still holds 20 + 15, so the rows keep
    // their borders.
    EXPECT_EQ(squeezed.indices.size(), 6u * 6);
    EXPECT_FLOAT_EQ(squeezed.Area(), 20 * 200);
}

TEST(SlicedImage, hollowFrameLeavesTheMiddleOut) {
    Mesh mesh;
    BuildSlicedImage(mesh, RectF{0, 0, 300, 200}, PanelSprite(), Color{}, 1, false);
    EXPECT_EQ(mesh.indices.size(), 8u * 6);
    // The hole is 300 - 10 - 30 = 260 wide and 200 - 20 - 15 = 165 high.
    EXPECT_FLOAT_EQ(mesh.Area(), 300 * 200 - 260 * 165);
}

struct FillCase {
    const char* name;
    FillMethod method;
    FillOrigin origin;
    float amount;
    bool clockwise;
    float area;  // of the 200 x 100 rectangle
    Vector2 inside;   // a point that must be covered
    Vector2 outside;  // a point that must not
};

void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

bool Covers(const Mesh& m, Vector2 p) {
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector2 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                      c = m.vertices[m.indices[i + 2]].position;
        // Positive on one side of the line from p0 to p1, negative on the other and zero on it. A
        // point is outside a triangle only when the three signs are mixed, so either winding works
        // and a point on an edge counts as covered.
        auto side = [](Vector2 p0, Vector2 p1, Vector2 q) { return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x); };
        const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

class FilledImage : public testing::TestWithParam<FillCase> {};

TEST_P(FilledImage, coversTheRightShare) {
    const FillCase& c = GetParam();
    Mesh mesh;
    BuildFilledImage(mesh, RectF{0, 0, 200, 100}, nullptr, Color{}, c.method, c.origin, c.amount, c.clockwise);
    EXPECT_NEAR(mesh.Area(), c.area, 0.5f);
    // An empty fill has nothing that could cover a point, so its two points are left unset and not
    // looked at.
    if (c.area > 0) {
        EXPECT_TRUE(Covers(mesh, c.inside));
        EXPECT_FALSE(Covers(mesh, c.outside));
    }
}

// A quarter of 200 x 100 is 5000. From the left it reaches x = 50, so x = 10 is covered and x = 60
// is not. The full fills leave no free point inside the rectangle, so their outside points lie
// just beyond it at x = -1.
INSTANTIATE_TEST_SUITE_P(
    Methods, FilledImage,
    testing::Values(
        FillCase{"HorizontalFromLeft", FillMethod::Horizontal, FillOrigin::Left, 0.25f, true, 5000, {10, 50}, {60, 50}},
        FillCase{"HorizontalFromRight", FillMethod::Horizontal, FillOrigin::Right, 0.25f, true, 5000, {190, 50}, {140, 50}},
        FillCase{"VerticalFromTop", FillMethod::Vertical, FillOrigin::Top, 0.5f, true, 10000, {100, 90}, {100, 10}},
        FillCase{"Empty", FillMethod::Horizontal, FillOrigin::Left, 0, true, 0, {}, {}},
        FillCase{"AboveOneIsFull", FillMethod::Vertical, FillOrigin::Bottom, 1.5f, true, 20000, {100, 99}, {-1, -1}},
        // From the bottom clockwise: a quarter turn sweeps the lower left quarter.
        FillCase{"RadialQuarterClockwise", FillMethod::Radial360, FillOrigin::Bottom, 0.25f, true, 5000, {50, 25}, {150, 25}},
        FillCase{"RadialQuarterCounterClockwise", FillMethod::Radial360, FillOrigin::Bottom, 0.25f, false, 5000, {150, 25}, {50, 25}},
        FillCase{"RadialHalfFromTop", FillMethod::Radial360, FillOrigin::Top, 0.5f, true, 10000, {150, 50}, {50, 50}},
        FillCase{"RadialFull", FillMethod::Radial360, FillOrigin::Left, 1, true, 20000, {5, 95}, {-1, 50}}),
    [](const testing::TestParamInfo<FillCase>& info) { return info.param.name; });

TEST(FilledImage, textureFollowsThePositionsAcrossTheSprite) {
    Sprite s = PanelSprite();
    Mesh mesh;
    BuildFilledImage(mesh, RectF{0, 0, 200, 100}, &s, Color{}, FillMethod::Horizontal, FillOrigin::Left, 0.5f, true);
    // Half way across the rectangle is half way across the sprite's region: u = (50 + 50) / 200.
    float maxU = 0;
    // The largest u belongs to the cut edge at x = 100. Had the whole sprite been squeezed into
    // the filled half, it would be (50 + 100) / 200 = 0.75.
    for (const Vertex& v : mesh.vertices) maxU = std::max(maxU, v.uv.x);
    EXPECT_FLOAT_EQ(maxU, 0.5f);
}

}  // namespace
}  // namespace Engine
