// The map screen's pictures: the 18 section landscapes with their stretch of the path, the
// cloud, the level buttons' looks and marks, the boxes and the bottom panel's pieces.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>

#include "Canvas.h"
#include "Pictures.h"
#include "Scenes/Map/MapLayout.h"
#include "UiPicture.h"

namespace Tavorin::Tessaro::Tools::ArtGen {
namespace {

namespace Layout = Scenes::MapLayout;
// Cairo takes angles in radians, so a full circle is 2 * kPi. Its y axis points down, so growing
// angles turn clockwise on the picture and -kPi / 2 points straight up.
constexpr double kPi = 3.14159265358979323846;

void SetColour(cairo_t* c, Rgba colour) { cairo_set_source_rgba(c, colour.r, colour.g, colour.b, colour.a); }

// A small deterministic generator, so the landscapes are the same on every build.
struct Scatter {
    // Each draw replaces this value, so a picture depends on its seed and on how many draws came
    // before. One more draw in the middle of a landscape moves everything placed after it.
    std::uint32_t state;
    double Next() {
        // The multiply and add wrap modulo 2^32, which is well defined for unsigned numbers and
        // gives the same sequence on every platform.
        state = state * 1664525u + 1013904223u;
        // The low 8 bits, the least random ones in this kind of generator, are dropped. The
        // remaining 24 bits divided by 2^24 give a value from 0 up to but not including 1.
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
    }
    double Range(double from, double to) { return from + (to - from) * Next(); }
};

// The colours one area is drawn with. Top and bottom are for the ground's gradient, while the two
// feature colours change their role with the area: featureDark is the dunes in the desert but the
// white caps in the mountains, so it is not always the darker one.
struct Palette {
    Rgba top, bottom, feature, featureDark, path, pathEdge;
};

// Values are listed in the order of Palette's fields, so reordering the struct would silently swap
// colours. An area outside 0 to 7 gets the sky palette, matching the default case in Features.
Palette AreaPalette(int area) {
    switch (area) {
        case 0: return {Rgba::Hex(0x9BD36A), Rgba::Hex(0x6FB24A), Rgba::Hex(0xF6E27A), Rgba::Hex(0x4F8F34), Rgba::Hex(0xE9D3A0), Rgba::Hex(0xB8945C)};
        case 1: return {Rgba::Hex(0x5E9E4A), Rgba::Hex(0x3D7436), Rgba::Hex(0x2E6A2E), Rgba::Hex(0x1E4A22), Rgba::Hex(0xD9BC85), Rgba::Hex(0x8E6A3C)};
        case 2: return {Rgba::Hex(0x8CCB74), Rgba::Hex(0x6BB068), Rgba::Hex(0x4FA6D8), Rgba::Hex(0x2F7FB8), Rgba::Hex(0xEAD9A8), Rgba::Hex(0xA8875A)};
        case 3: return {Rgba::Hex(0xB7D67A), Rgba::Hex(0x8DBB5A), Rgba::Hex(0x7FAE4C), Rgba::Hex(0x5E8C3A), Rgba::Hex(0xEBD7A2), Rgba::Hex(0xA9885A)};
        case 4: return {Rgba::Hex(0xF3D98E), Rgba::Hex(0xE2B866), Rgba::Hex(0x5E9A4A), Rgba::Hex(0xC99A4E), Rgba::Hex(0xFFF0C8), Rgba::Hex(0xC7A060)};
        case 5: return {Rgba::Hex(0xE39A62), Rgba::Hex(0xC06A3E), Rgba::Hex(0xA44E2E), Rgba::Hex(0x7E3A22), Rgba::Hex(0xF5D7A8), Rgba::Hex(0x9A6240)};
        case 6: return {Rgba::Hex(0xA9B4BE), Rgba::Hex(0x7E8A96), Rgba::Hex(0x6A7480), Rgba::Hex(0xF4F7FA), Rgba::Hex(0xE6DCC6), Rgba::Hex(0x8A7A66)};
        case 7: return {Rgba::Hex(0xEEF5FB), Rgba::Hex(0xCFE0EE), Rgba::Hex(0x3F7A5A), Rgba::Hex(0xFFFFFF), Rgba::Hex(0xBFD6EA), Rgba::Hex(0x7E9DB8)};
        default: return {Rgba::Hex(0x7CC4F2), Rgba::Hex(0xB5E0FA), Rgba::Hex(0xFFFFFF), Rgba::Hex(0xDDEFFB), Rgba::Hex(0xFFF6D8), Rgba::Hex(0xE0C890)};
    }
}

// Map units of the section to the picture's pixels (y down from the section's top).
struct SectionPixels {
    // Sections are counted from the bottom of the map, so index 0 is the lowest one.
    int index;
    // Map x is measured from the map's centre line: -WIDTH / 2 lands on the picture's left edge
    // and 0 in its middle.
    double X(double mapX) const { return (mapX + Layout::WIDTH / 2) / Layout::PICTURE_SCALE_DIVISOR; }
    // Height grows upwards but y grows downwards, so the section's upper edge, (index + 1) *
    // SECTION_HEIGHT, becomes 0 and its lower edge becomes the picture's full height. Heights
    // beyond the section give a y outside the picture, which PathStretch relies on at the seams.
    double Y(double height) const { return ((index + 1) * Layout::SECTION_HEIGHT - height) / Layout::PICTURE_SCALE_DIVISOR; }
};

// Draws a trunk and three overlapping triangles, with y close to the foot. For size 100 the half
// widths are 55, 43 and 31, the bases lie 20, 42 and 64 above y and the tips 55, 77 and 99 above
// it. The trunk goes first so that the lowest tier covers its top.
void Tree(cairo_t* c, double x, double y, double size, Rgba leaves, Rgba dark) {
    SetColour(c, Rgba::Hex(0x6B4A2A));
    cairo_rectangle(c, x - size * 0.08, y - size * 0.25, size * 0.16, size * 0.3);
    cairo_fill(c);
    for (int tier = 0; tier < 3; ++tier) {
        const double w = size * (0.55 - tier * 0.12), top = y - size * (0.55 + tier * 0.22);
        cairo_move_to(c, x - w, y - size * (0.2 + tier * 0.22));
        cairo_line_to(c, x, top);
        cairo_line_to(c, x + w, y - size * (0.2 + tier * 0.22));
        cairo_close_path(c);
        // Only the middle tier takes the dark colour. In the snow area that colour is white, which
        // is what makes the same tree a snowy pine.
        SetColour(c, tier % 2 ? dark : leaves);
        cairo_fill(c);
    }
}

// Fills an ellipse by stretching a unit circle. Both radii must be above zero, because cairo
// rejects a scale of 0 and puts the whole context into an error state.
void Blob(cairo_t* c, double x, double y, double rx, double ry, Rgba colour) {
    cairo_save(c);
    cairo_translate(c, x, y);
    cairo_scale(c, rx, ry);
    cairo_arc(c, 0, 0, 1, 0, 2 * kPi);
    // Restoring brings back the transform but keeps the path, which already holds the stretched
    // points. The colour is set afterwards because a restore would undo it.
    cairo_restore(c);
    SetColour(c, colour);
    cairo_fill(c);
}

// Every shape takes its draws into named values first, in a fixed order: the order in which
// a call's arguments are worked out is the compiler's to choose, and the x86 and Arm builds
// chose differently, so each drew its own landscapes. The order kept is the one the stored
// pictures were drawn in (last argument first).
void Features(cairo_t* c, int area, const Palette& p, Scatter& rnd, int w, int h) {
    // Each case must keep its order and number of draws, since one generator runs through the
    // whole section. Shapes may run past the picture's edges, where they are simply cut off.
    switch (area) {
        case 0:  // meadow: bushes and flowers
            for (int i = 0; i < 14; ++i) {
                const double ry = rnd.Range(10, 16), rx = rnd.Range(14, 26), y = rnd.Range(0, h), x = rnd.Range(0, w);
                Blob(c, x, y, rx, ry, p.featureDark);
            }
            for (int i = 0; i < 60; ++i) {
                const double y = rnd.Range(0, h), x = rnd.Range(0, w);
                // Flowers 0, 3, 6 and so on are pink, 20 of the 60, and the rest take the feature
                // colour.
                Blob(c, x, y, 3, 3, i % 3 ? p.feature : Rgba::Hex(0xF08AA8));
            }
            break;
        case 1:  // forest
            for (int i = 0; i < 26; ++i) {
                // The foot may lie up to 20 pixels below the picture, so some trees show only
                // their upper part at the bottom edge.
                const double size = rnd.Range(50, 90), y = rnd.Range(30, h + 20), x = rnd.Range(0, w);
                Tree(c, x, y, size, p.feature, p.featureDark);
            }
            break;
        case 2: {  // lake
            const double x = rnd.Range(0.25, 0.75) * w;
            // The darker ellipse is larger by 2% of the picture's width and height in each radius,
            // so it stays visible as a shore around the lighter water drawn over it.
            Blob(c, x, h * 0.5, w * 0.32, h * 0.2, p.featureDark);
            Blob(c, x, h * 0.5, w * 0.3, h * 0.18, p.feature);
            for (int i = 0; i < 8; ++i) {
                // The glints are offset from the lake's centre in plain pixels, while the lake
                // itself scales with the picture.
                const double dy = rnd.Range(-80, 80), dx = rnd.Range(-120, 120);
                Blob(c, x + dx, h * 0.5 + dy, 16, 3, Rgba::Hex(0xFFFFFF, 0.5));
            }
            break;
        }
        case 3:  // hills
            for (int i = 0; i < 5; ++i) {
                const double ry = rnd.Range(50, 80), rx = rnd.Range(120, 200), x = rnd.Range(0, w);
                // The five hills are spread evenly in height rather than scattered: 0, h/4, h/2,
                // 3h/4 and h. Dividing by 4.0 keeps the fractions, and the first and last hill
                // straddle the picture's edges.
                Blob(c, x, i * h / 4.0, rx, ry, i % 2 ? p.feature : p.featureDark);
            }
            break;
        case 4:  // desert: dunes and cacti
            for (int i = 0; i < 6; ++i) {
                const double ry = rnd.Range(18, 30), rx = rnd.Range(80, 140), y = rnd.Range(0, h), x = rnd.Range(0, w);
                Blob(c, x, y, rx, ry, p.featureDark.WithAlpha(0.6));
            }
            for (int i = 0; i < 9; ++i) {
                // Here x is drawn before y, unlike in the loop above. Swapping them to match would
                // move every cactus.
                const double x = rnd.Range(0, w), y = rnd.Range(0, h);
                SetColour(c, p.feature);
                AddRoundedRect(c, {x - 7, y - 46, 14, 46}, 7);
                AddRoundedRect(c, {x - 22, y - 34, 10, 20}, 5);
                AddRoundedRect(c, {x + 12, y - 40, 10, 22}, 5);
                cairo_fill(c);
            }
            break;
        case 5:  // canyon: layered rock
            for (int i = 0; i < 7; ++i) {
                SetColour(c, i % 2 ? p.feature : p.featureDark);
                // Only the height and thickness of a band are random. It spans the full width, and
                // the colours alternate from band to band.
                const double height = rnd.Range(8, 20), y = rnd.Range(0, h);
                cairo_rectangle(c, 0, y, w, height);
                cairo_fill(c);
            }
            for (int i = 0; i < 10; ++i) {
                const double ry = rnd.Range(12, 20), rx = rnd.Range(16, 30), y = rnd.Range(0, h), x = rnd.Range(0, w);
                Blob(c, x, y, rx, ry, p.featureDark);
            }
            break;
        case 6:  // mountains: peaks with snow caps
            for (int i = 0; i < 6; ++i) {
                // The base may lie as far as 10% below the picture, so some mountains rise from
                // beyond the bottom edge.
                const double x = rnd.Range(-40, w + 40), base = rnd.Range(h * 0.2, h * 1.1), size = rnd.Range(120, 200);
                cairo_move_to(c, x - size, base);
                cairo_line_to(c, x, base - size * 1.1);
                cairo_line_to(c, x + size, base);
                cairo_close_path(c);
                SetColour(c, p.feature);
                cairo_fill(c);
                // The cap's lower corners lie exactly on the mountain's slopes, because it is the
                // top 30% of the same triangle. With size 150 the peak is 165 above the base, and
                // 49.5 below it the slopes are 45 to either side, which is size * 0.3.
                cairo_move_to(c, x - size * 0.3, base - size * 0.77);
                cairo_line_to(c, x, base - size * 1.1);
                cairo_line_to(c, x + size * 0.3, base - size * 0.77);
                cairo_close_path(c);
                SetColour(c, p.featureDark);
                cairo_fill(c);
            }
            break;
        case 7:  // snow: snowy pines
            for (int i = 0; i < 18; ++i) {
                const double size = rnd.Range(50, 80), y = rnd.Range(30, h + 20), x = rnd.Range(0, w);
                Tree(c, x, y, size, p.feature, p.featureDark);
            }
            for (int i = 0; i < 50; ++i) {
                const double y = rnd.Range(0, h), x = rnd.Range(0, w);
                Blob(c, x, y, 2.5, 2.5, Rgba::Hex(0xFFFFFF));
            }
            break;
        default:  // sky: soft cloud banks
            for (int i = 0; i < 9; ++i) {
                const double ry = rnd.Range(20, 36), rx = rnd.Range(60, 110), y = rnd.Range(0, h), x = rnd.Range(0, w);
                Blob(c, x, y, rx, ry, p.featureDark.WithAlpha(0.8));
            }
            break;
    }
}

// The path through the section's buttons and a little beyond, so stretches meet at the seams.
void PathStretch(cairo_t* c, const SectionPixels& px, const Palette& p) {
    // The stretch that covers the section's height and a margin on both sides, in level units
    // along the path (which continues the same way below level 1 and above level 180).
    const auto levelAt = [](double height) { return 1 + (height - Layout::FIRST_LEVEL_HEIGHT) / Layout::LEVEL_SPACING; };
    // Map units added beyond each edge. The stretch's rounded ends then fall outside the picture,
    // and neighbouring sections both draw the path right up to their shared edge.
    const double margin = 100;
    const double first = levelAt(px.index * Layout::SECTION_HEIGHT - margin);
    const double last = levelAt((px.index + 1) * Layout::SECTION_HEIGHT + margin);
    // Builds the path but does not paint it. Each cairo_stroke uses the path up, so it is traced
    // again before every one of the three strokes.
    const auto trace = [&] {
        cairo_new_path(c);
        // Steps of a tenth of a level make the short straight pieces look like a smooth curve.
        for (double level = first; level <= last; level += 0.1) {
            const double x = px.X(Layout::PathX(static_cast<float>(level))), y = px.Y(Layout::PathHeight(static_cast<float>(level)));
            // The exact comparison of doubles holds on the first pass, because level is then a
            // plain copy of first.
            if (level == first) cairo_move_to(c, x, y);
            else cairo_line_to(c, x, y);
        }
    };
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    trace();
    // The wide stroke goes down first and the 36 pixel one covers its middle, leaving a border of
    // (46 - 36) / 2 = 5 pixels on each side.
    SetColour(c, p.pathEdge);
    cairo_set_line_width(c, 46);
    cairo_stroke(c);
    trace();
    SetColour(c, p.path);
    cairo_set_line_width(c, 36);
    cairo_stroke(c);
    trace();
    const double dashes[] = {10, 16};
    cairo_set_dash(c, dashes, 2, 0);
    SetColour(c, p.pathEdge.WithAlpha(0.5));
    cairo_set_line_width(c, 4);
    cairo_stroke(c);
    // A count of zero turns dashing off again, so later strokes on this context come out solid.
    cairo_set_dash(c, nullptr, 0, 0);
}

// Paints one section from back to front: the ground's gradient, the area's features, then the
// path, which has to come last to stay visible over trees and hills.
void DrawSection(int index, const std::string& artDir, SpriteManifest& manifest) {
    // Integer division groups neighbouring sections: with a lower and an upper one per area,
    // sections 4 and 5 both belong to area 2.
    const int area = index / Layout::SECTIONS_PER_AREA;
    const int w = static_cast<int>(Layout::WIDTH) / Layout::PICTURE_SCALE_DIVISOR;
    const int h = static_cast<int>(Layout::SECTION_HEIGHT) / Layout::PICTURE_SCALE_DIVISOR;
    Canvas canvas(w, h);
    cairo_t* c = canvas.Context();
    const Palette p = AreaPalette(area);
    // The lower section of an area starts in its colour at the bottom and the upper one
    // leads into the next area's, so the map runs on without seams.
    const Palette next = AreaPalette(std::min(area + 1, Layout::AREAS - 1));
    const bool upper = index % Layout::SECTIONS_PER_AREA == 1;
    // At the seams the colours are equal: the upper section ends at the bottom in p.top, where the
    // lower one begins at its top, and it begins in next.bottom, where the next area's lower
    // section ends. The last area has no successor and takes itself as next.
    canvas.FillVerticalGradient({0, 0, static_cast<double>(w), static_cast<double>(h)}, 0, upper ? next.bottom : p.top,
                                upper ? p.top : p.bottom);
    // The seed depends only on the index, 17 for section 0 and 7936 for section 1. The two
    // sections of an area therefore get different scatters, and redrawing one never disturbs
    // another.
    Scatter rnd{static_cast<std::uint32_t>(index * 7919 + 17)};
    Features(c, area, p, rnd, w, h);
    PathStretch(c, SectionPixels{index}, p);
    // One picture pixel covers PICTURE_SCALE_DIVISOR map units, so the scale handed over is the
    // reciprocal. The 1.0 keeps the division from being done in integers.
    Save(canvas, artDir, "Map/Images/Map/" + Layout::SectionName(index), SpriteInfo{1.0 / Layout::PICTURE_SCALE_DIVISOR}, manifest);
}

void DrawCloud(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(340, 200);
    cairo_t* c = canvas.Context();
    // The outline is a function so that the shadow and the cloud itself are traced from the same
    // circles.
    const auto shape = [](cairo_t* m) {
        // Only the first element names its type. The plain braces after it are converted to the
        // same tuple.
        for (const auto& [x, y, r] : {std::tuple{90.0, 120.0, 52.0}, {160.0, 92.0, 66.0}, {238.0, 118.0, 54.0}, {170.0, 140.0, 50.0}}) {
            // Without a new sub-path cairo would join each arc to the end of the previous one with
            // a straight line. All circles run the same way and are filled in one go, so the
            // translucent white does not build up where they overlap.
            cairo_new_sub_path(m);
            cairo_arc(m, x, y, r, 0, 2 * kPi);
        }
    };
    canvas.Shadow(shape, 0, 8, 10, Rgba::Hex(0x4A6A8A, 0.25));
    shape(c);
    SetColour(c, Rgba::Hex(0xFFFFFF, 0.92));
    cairo_fill(c);
    Save(canvas, artDir, "Map/Images/Cloud", SpriteInfo{100}, manifest);
}

// --- buttons -------------------------------------------------------------------------------------

void RoundPlate(Canvas& canvas, double cx, double cy, double r, Rgba top, Rgba bottom, Rgba rim) {
    cairo_t* c = canvas.Context();
    canvas.Shadow([&](cairo_t* m) { cairo_arc(m, cx, cy, r, 0, 2 * kPi); }, 0, 5, 5, Rgba::Hex(0x000000, 0.4));
    // The gradient runs from the plate's top to its bottom, so its shading is the same whatever
    // the plate's size or position.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
    cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_arc(c, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(c, gradient);
    // The circle is kept for the rim's stroke below.
    cairo_fill_preserve(c);
    // This drops only the caller's reference. The context holds its own for as long as the
    // gradient is its source.
    cairo_pattern_destroy(gradient);
    SetColour(c, rim);
    // The rim is centred on the circle's edge, so half of it lies outside: a plate of radius 96
    // reaches 100.8 from its centre. Canvas sizes must leave room for that and for the shadow.
    cairo_set_line_width(c, r * 0.1);
    cairo_stroke(c);
}

// Leaves a closed path for the caller to fill or stroke. Ten points lie 36 degrees apart,
// alternating between the outer and inner radius and starting straight up; for the gold star the
// first is at (64, 8).
void Star(cairo_t* c, double cx, double cy, double outer, double inner) {
    cairo_new_path(c);
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5, r = i % 2 ? inner : outer;
        if (i == 0) cairo_move_to(c, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(c, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(c);
}

// Each look has its own block and canvas, so no line width, colour or path carries over from one
// picture to the next.
void DrawButtonLooks(const std::string& artDir, SpriteManifest& manifest) {
    {  // locked: a grey stone with a padlock
        Canvas canvas(240, 240);
        cairo_t* c = canvas.Context();
        RoundPlate(canvas, 120, 116, 96, Rgba::Hex(0xB8BCC2), Rgba::Hex(0x7D838B), Rgba::Hex(0x5E636A));
        SetColour(c, Rgba::Hex(0x4A4F56));
        cairo_set_line_width(c, 14);
        // From kPi to 2 * kPi is the upper half of the circle. The shackle's ends at y 104
        // disappear under the padlock's body, which starts at y 100 and is filled afterwards.
        cairo_arc(c, 120, 104, 26, kPi, 2 * kPi);
        cairo_stroke(c);
        canvas.Fill({82, 100, 76, 62}, 10, Rgba::Hex(0x4A4F56));
        canvas.Fill({114, 118, 12, 24}, 5, Rgba::Hex(0xB8BCC2));
        Save(canvas, artDir, "Map/Buttons/Locked", SpriteInfo{kUiPixelsPerUnit}, manifest);
    }
    {  // played: a warm plate for the number
        Canvas canvas(260, 260);
        RoundPlate(canvas, 130, 126, 106, Rgba::Hex(0xFFF1C2), Rgba::Hex(0xF0C45A), Rgba::Hex(0xB07A22));
        Save(canvas, artDir, "Map/Buttons/Played", SpriteInfo{kUiPixelsPerUnit}, manifest);
    }
    {  // current: a larger plate in a glow
        Canvas canvas(380, 380);
        cairo_t* c = canvas.Context();
        cairo_pattern_t* glow = cairo_pattern_create_radial(190, 190, 90, 190, 190, 186);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.55, 0.9);
        // The glow fades to zero opacity at radius 186, where the filled circle ends, so no hard
        // edge shows. The plate painted next covers the glow's middle out to its own radius of
        // 124.
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.85, 0.3, 0);
        cairo_arc(c, 190, 190, 186, 0, 2 * kPi);
        cairo_set_source(c, glow);
        cairo_fill(c);
        cairo_pattern_destroy(glow);
        RoundPlate(canvas, 190, 186, 124, Rgba::Hex(0xFFFFFF), Rgba::Hex(0x8FE06A), Rgba::Hex(0x3E9A2A));
        Save(canvas, artDir, "Map/Buttons/Current", SpriteInfo{kUiPixelsPerUnit}, manifest);
    }
    {  // first go: a gold star
        Canvas canvas(128, 128);
        cairo_t* c = canvas.Context();
        canvas.Shadow([&](cairo_t* m) { Star(m, 64, 66, 58, 26); }, 0, 3, 3, Rgba::Hex(0x000000, 0.35));
        Star(c, 64, 66, 58, 26);
        SetColour(c, Rgba::Hex(0xFFD23A));
        cairo_fill_preserve(c);
        SetColour(c, Rgba::Hex(0xC98A10));
        cairo_set_line_width(c, 5);
        cairo_stroke(c);
        Save(canvas, artDir, "Map/Buttons/FirstGo", SpriteInfo{kUiPixelsPerUnit}, manifest);
    }
    {  // hard: a red badge with an exclamation mark
        Canvas canvas(112, 112);
        cairo_t* c = canvas.Context();
        RoundPlate(canvas, 56, 54, 46, Rgba::Hex(0xFF6A5A), Rgba::Hex(0xC8281E), Rgba::Hex(0x7E1410));
        canvas.Fill({49, 24, 14, 40}, 6, Rgba::Hex(0xFFFFFF));
        cairo_arc(c, 56, 78, 8, 0, 2 * kPi);
        SetColour(c, Rgba::Hex(0xFFFFFF));
        cairo_fill(c);
        Save(canvas, artDir, "Map/Buttons/HardBadge", SpriteInfo{kUiPixelsPerUnit}, manifest);
    }
    {  // crown: a first go still to be had
        Canvas canvas(140, 100);
        cairo_t* c = canvas.Context();
        // The outline mirrors around x 70, half the canvas width, so a point moved on one side
        // needs its partner moved as well.
        const auto crown = [](cairo_t* m) {
            cairo_move_to(m, 14, 84);
            cairo_line_to(m, 8, 24);
            cairo_line_to(m, 44, 52);
            cairo_line_to(m, 70, 12);
            cairo_line_to(m, 96, 52);
            cairo_line_to(m, 132, 24);
            cairo_line_to(m, 126, 84);
            cairo_close_path(m);
        };
        canvas.Shadow(crown, 0, 3, 3, Rgba::Hex(0x000000, 0.35));
        crown(c);
        SetColour(c, Rgba::Hex(0xFFCE2E));
        cairo_fill_preserve(c);
        SetColour(c, Rgba::Hex(0xB5800C));
        cairo_set_line_width(c, 5);
        cairo_stroke(c);
        Save(canvas, artDir, "Map/Buttons/Crown", SpriteInfo{kUiPixelsPerUnit}, manifest);
    }
    {  // the round frame of a friend's picture
        Canvas canvas(152, 152);
        cairo_t* c = canvas.Context();
        cairo_arc(c, 76, 76, 70, 0, 2 * kPi);
        // The inner circle runs the opposite way, so under cairo's default winding rule the two
        // cancel out inside it. What is filled is a ring 14 pixels wide with a transparent hole.
        cairo_arc_negative(c, 76, 76, 56, 2 * kPi, 0);
        SetColour(c, Rgba::Hex(0xFFFFFF));
        cairo_fill(c);
        // The fill used up the path, so the outer circle is traced again for its outline alone.
        cairo_arc(c, 76, 76, 70, 0, 2 * kPi);
        SetColour(c, Rgba::Hex(0x3E7FD0));
        cairo_set_line_width(c, 5);
        cairo_stroke(c);
        Save(canvas, artDir, "Map/Buttons/FriendFrame", SpriteInfo{kUiPixelsPerUnit}, manifest);
    }
}

// The level's mode in a small round badge: two stacked tiles, a clock or footsteps.
void DrawModeMarkers(const std::string& artDir, SpriteManifest& manifest) {
    // Draws the plate in lighter and darker shades of one colour and calls the glyph with white
    // already set. A glyph may change the colour freely, since each badge has its own canvas.
    const auto badge = [&](const std::string& name, Rgba colour, const std::function<void(cairo_t*)>& glyph) {
        Canvas canvas(96, 96);
        RoundPlate(canvas, 48, 46, 40, colour.Scaled(1.2), colour, colour.Scaled(0.6));
        cairo_t* c = canvas.Context();
        SetColour(c, Rgba::Hex(0xFFFFFF));
        glyph(c);
        Save(canvas, artDir, "Map/Buttons/Mode" + name, SpriteInfo{kUiPixelsPerUnit}, manifest);
    };
    badge("Solve", Rgba::Hex(0x4C9BE8), [](cairo_t* c) {
        AddRoundedRect(c, {26, 30, 30, 36}, 5);
        cairo_fill(c);
        // This is nearly the badge's own blue, 0x4C9BE8 being about 0.30, 0.61, 0.91. The front
        // tile therefore looks cut out of the white one behind it, and its white outline separates
        // the two.
        cairo_set_source_rgba(c, 0.3, 0.6, 0.9, 1);
        AddRoundedRect(c, {36, 22, 32, 38}, 5);
        cairo_fill_preserve(c);
        cairo_set_source_rgba(c, 1, 1, 1, 1);
        cairo_set_line_width(c, 4);
        cairo_stroke(c);
    });
    badge("Time", Rgba::Hex(0xE8894C), [](cairo_t* c) {
        cairo_set_line_width(c, 6);
        cairo_arc(c, 48, 46, 24, 0, 2 * kPi);
        cairo_stroke(c);
        // Each hand starts with its own move to the centre, so one stroke paints both without a
        // line between their tips.
        cairo_move_to(c, 48, 46);
        cairo_line_to(c, 48, 30);
        cairo_move_to(c, 48, 46);
        cairo_line_to(c, 60, 52);
        cairo_stroke(c);
    });
    badge("Moves", Rgba::Hex(0x6CC25A), [](cairo_t* c) {
        for (const auto& [x, y] : {std::pair{36.0, 58.0}, {58.0, 34.0}}) {
            cairo_save(c);
            cairo_translate(c, x, y);
            cairo_scale(c, 9, 13);
            cairo_arc(c, 0, 0, 1, 0, 2 * kPi);
            // As in Blob, the stretched path outlives the restore, and the white set by the badge
            // is still the source.
            cairo_restore(c);
            cairo_fill(c);
        }
    });
}

// --- boxes and panel -----------------------------------------------------------------------------

void CageBars(cairo_t* c, double x, double y, double w, double h, bool open) {
    cairo_set_line_width(c, 7);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(c, 0.35, 0.3, 0.28, 1);
    const int bars = 5;
    // Five gaps need six bars, hence the <=. For the cage, with x 62 and width 176, they stand at
    // 62, 97.2, 132.4, 167.6, 202.8 and 238. An open cage keeps only the two outer ones.
    for (int i = 0; i <= bars; ++i) {
        if (open && i > 0 && i < bars) continue;
        const double bx = x + w * i / bars;
        cairo_move_to(c, bx, y);
        cairo_line_to(c, bx, y + h);
    }
    cairo_stroke(c);
}

// Draws the cage and the gift box each closed and open, then the speech bubble with its tail on
// either side. Both states of a box share canvas size and base, so one can replace the other
// without a jump.
void DrawBoxes(const std::string& artDir, SpriteManifest& manifest) {
    for (const bool open : {false, true}) {
        Canvas canvas(300, 300);
        cairo_t* c = canvas.Context();
        // The floor begins at y 246 and the roof ends at y 60, which is exactly the span CageBars
        // fills below: 60 + 186 = 246.
        canvas.Fill({40, 246, 220, 34}, 10, Rgba::Hex(0x8A5A2E));
        canvas.Fill({50, 30, 200, 30}, 12, Rgba::Hex(0x8A5A2E));
        if (!open) {
            // A shadowy figure waits behind the bars.
            Blob(c, 150, 190, 54, 60, Rgba::Hex(0x2A3550, 0.55));
            Blob(c, 150, 112, 34, 34, Rgba::Hex(0x2A3550, 0.55));
            cairo_set_source_rgba(c, 1, 1, 1, 0.85);
            // The question mark is the one shape here that comes from an installed font instead of
            // drawn outlines. The position set below is the left end of its baseline, not its top
            // corner.
            cairo_select_font_face(c, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
            cairo_set_font_size(c, 56);
            cairo_move_to(c, 134, 170);
            cairo_show_text(c, "?");
        }
        CageBars(c, 62, 60, 176, 186, open);
        if (open) canvas.Fill({50, 4, 200, 26}, 10, Rgba::Hex(0x8A5A2E));
        Save(canvas, artDir, open ? "Map/Boxes/CageOpen" : "Map/Boxes/Cage", SpriteInfo{kUiPixelsPerUnit}, manifest);
    }
    for (const bool open : {false, true}) {
        Canvas canvas(260, 260);
        cairo_t* c = canvas.Context();
        const Box body{40, 110, 180, 130};
        canvas.Shadow([&](cairo_t* m) { AddRoundedRect(m, body, 12); }, 0, 5, 5, Rgba::Hex(0x000000, 0.35));
        canvas.FillVerticalGradient(body, 12, Rgba::Hex(0xE85A8A), Rgba::Hex(0xB02A5A));
        // The ribbon is 24 wide and starts at 118, so it is centred on x 130, the middle of both
        // the box and the canvas. The closed lid's ribbon and the two loops of the bow keep to the
        // same centre.
        canvas.Fill({118, 110, 24, 130}, 0, Rgba::Hex(0xFFD84A));
        if (!open) {
            canvas.FillVerticalGradient({28, 80, 204, 44}, 10, Rgba::Hex(0xF27AA2), Rgba::Hex(0xC83A6A));
            canvas.Fill({118, 80, 24, 44}, 0, Rgba::Hex(0xFFD84A));
            Blob(c, 106, 70, 28, 16, Rgba::Hex(0xFFD84A));
            Blob(c, 154, 70, 28, 16, Rgba::Hex(0xFFD84A));
        } else {
            // The open lid is the closed lid's size, turned by 0.5 radians, about 29 degrees,
            // anticlockwise around (70, 70), so its right end swings up. Saving and restoring
            // keeps the turn to the lid alone.
            cairo_save(c);
            cairo_translate(c, 70, 70);
            cairo_rotate(c, -0.5);
            canvas.FillVerticalGradient({-40, -20, 204, 44}, 10, Rgba::Hex(0xF27AA2), Rgba::Hex(0xC83A6A));
            cairo_restore(c);
        }
        Save(canvas, artDir, open ? "Map/Boxes/GiftOpen" : "Map/Boxes/Gift", SpriteInfo{kUiPixelsPerUnit}, manifest);
    }
    for (const bool right : {true, false}) {
        Canvas canvas(400, 180);
        cairo_t* c = canvas.Context();
        const Box bubble{20, 10, 360, 140};
        canvas.Shadow([&](cairo_t* m) { AddRoundedRect(m, bubble, 30); }, 0, 4, 4, Rgba::Hex(0x000000, 0.3));
        canvas.Fill(bubble, 30, Rgba::Hex(0xFFFFFF));
        // The middle of the tail's base. BubbleRight has its tail at the lower left, as the bubble
        // stands to the right of whoever speaks. The base at y 148 overlaps the bubble, which ends
        // at y 150, so no gap shows between them.
        const double tip = right ? 40 : 360;
        cairo_move_to(c, tip - 14, 148);
        cairo_line_to(c, right ? 4 : 396, 176);
        cairo_line_to(c, tip + 14, 148);
        cairo_close_path(c);
        SetColour(c, Rgba::Hex(0xFFFFFF));
        cairo_fill(c);
        Save(canvas, artDir, right ? "Map/Boxes/BubbleRight" : "Map/Boxes/BubbleLeft", SpriteInfo{kUiPixelsPerUnit}, manifest);
    }
}

void DrawPanelPieces(const std::string& artDir, SpriteManifest& manifest) {
    {
        Canvas canvas(1080, 240);
        // Starting at zero opacity lets the plate fade into the map behind it. The top 40 pixels
        // of the canvas stay empty.
        canvas.FillVerticalGradient({0, 40, 1080, 200}, 0, Rgba::Hex(0x5A3A1E, 0.0), Rgba::Hex(0x3A2410, 0.85));
        Save(canvas, artDir, "Map/Panel/BottomPlate", SpriteInfo{1}, manifest);
    }
    {  // the boosters' overview: a round button with a lightning bolt
        Canvas canvas(300, 300);
        cairo_t* c = canvas.Context();
        RoundPlate(canvas, 150, 146, 120, Rgba::Hex(0x9A7AF2), Rgba::Hex(0x5A3AB8), Rgba::Hex(0x34207A));
        cairo_move_to(c, 166, 60);
        cairo_line_to(c, 100, 160);
        cairo_line_to(c, 146, 160);
        cairo_line_to(c, 130, 236);
        cairo_line_to(c, 200, 130);
        cairo_line_to(c, 154, 130);
        cairo_close_path(c);
        SetColour(c, Rgba::Hex(0xFFE25A));
        cairo_fill(c);
        Save(canvas, artDir, "Map/Panel/BoostersButton", SpriteInfo{kUiPixelsPerUnit}, manifest);
    }
    {
        Canvas canvas(300, 300);
        cairo_t* c = canvas.Context();
        // Inside the start circle of radius 100 cairo continues the first stop, so the middle is
        // evenly lit and only the outer 48 pixels fade. Both stops share one colour, so just the
        // opacity changes.
        cairo_pattern_t* glow = cairo_pattern_create_radial(150, 150, 100, 150, 150, 148);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.9, 0.4, 0.9);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.9, 0.4, 0);
        cairo_arc(c, 150, 150, 148, 0, 2 * kPi);
        cairo_set_source(c, glow);
        cairo_fill(c);
        cairo_pattern_destroy(glow);
        Save(canvas, artDir, "Map/Panel/UpgradeGlow", SpriteInfo{kUiPixelsPerUnit}, manifest);
    }
}

}  // namespace

// No picture depends on another having been drawn, as each has its own canvas and each section its
// own generator. The calls share only the folder and the manifest.
void DrawMapPictures(const std::string& artDir, SpriteManifest& manifest) {
    for (int i = 0; i < Layout::SECTION_COUNT; ++i) DrawSection(i, artDir, manifest);
    DrawCloud(artDir, manifest);
    DrawButtonLooks(artDir, manifest);
    DrawModeMarkers(artDir, manifest);
    DrawBoxes(artDir, manifest);
    DrawPanelPieces(artDir, manifest);
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
