// The wheel of fortune: the free wheel's disc of eight bright slices and the premium wheel's
// richer one in a gold rim, the needle over them, the glow a slice shows under the needle, the
// round spin and offline buttons, and the map button's two wheel icons and its counter.
//
// Slice k of a disc is centred k * 45 degrees clockwise from the top, so that turning the disc
// k * 45 degrees anticlockwise brings it under the needle.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Pictures.h"
#include "UiPicture.h"

namespace Tavorin::Tessaro::Tools::ArtGen {
namespace {

constexpr int kSlices = 8;
// Comes to 0.785 radians, or 45 degrees. Wedges, dividing lines, studs and the slice highlight all
// take their angles from it, so changing kSlices moves them together; the colour lists then need
// as many entries.
constexpr double kSliceAngle = 2 * M_PI / kSlices;

// The cairo angle (clockwise from +x) of slice k's middle.
double SliceMiddle(int k) { return -M_PI / 2 + k * kSliceAngle; }

// A slice's place in the array is its place on the disc: slices[0] is painted at the top and the
// rest follow clockwise. The colours are handed to Rgba::Hex, and the name becomes the picture's
// name under Wheel/.
struct DiscStyle {
    const char* name;
    unsigned slices[kSlices];
    unsigned rim, rimLight, studs;
};

// Paints from the bottom layer up, and later layers hide the ends of earlier ones: the rim covers
// the wedges' outer edge, and the hub covers the middle where the wedges and lines begin. Changing
// the order would uncover those ends.
void DrawDisc(const DiscStyle& style, const std::string& artDir, SpriteManifest& manifest) {
    constexpr int kSize = 1024;
    constexpr double m = kSize / 2.0;
    // With m at 512 the rim runs from radius 454 to 508, which leaves 4 pixels free at the canvas
    // edge.
    constexpr double rimOuter = m - 4, rimInner = m - 58, hub = 70;
    Canvas canvas(kSize, kSize);
    cairo_t* c = canvas.Context();
    // The slices, each a little lighter towards the rim.
    for (int k = 0; k < kSlices; ++k) {
        cairo_move_to(c, m, m);
        // Slice 0 runs from -112.5 to -67.5 degrees, so it straddles the top. Because the path
        // starts in the middle, cairo joins the middle to the arc's start, and closing the path
        // makes the wedge.
        cairo_arc(c, m, m, rimInner, SliceMiddle(k) - kSliceAngle / 2, SliceMiddle(k) + kSliceAngle / 2);
        cairo_close_path(c);
        const Rgba colour = Rgba::Hex(style.slices[k]);
        // The shade starts at the hub's radius because everything further in is painted over
        // later.
        cairo_pattern_t* shade = cairo_pattern_create_radial(m, m, hub, m, m, rimInner);
        cairo_pattern_add_color_stop_rgb(shade, 0, colour.Scaled(0.8).r, colour.Scaled(0.8).g, colour.Scaled(0.8).b);
        // Scaling a part such as 0xF2 by 1.12 would pass 1.0; cairo clamps the colours of a stop
        // to the range 0 to 1.
        cairo_pattern_add_color_stop_rgb(shade, 1, colour.Scaled(1.12).r, colour.Scaled(1.12).g, colour.Scaled(1.12).b);
        cairo_set_source(c, shade);
        cairo_fill(c);
        // The context took its own reference in cairo_set_source, so this drops just the one held
        // here. Without it each slice would leak a pattern.
        cairo_pattern_destroy(shade);
    }
    // White lines between the slices.
    cairo_set_source_rgba(c, 1, 1, 1, 0.9);
    cairo_set_line_width(c, 6);
    for (int k = 0; k < kSlices; ++k) {
        // The clockwise edge of slice k, which is also where slice k + 1 begins: for slice 0 it is
        // -67.5 degrees.
        const double a = SliceMiddle(k) + kSliceAngle / 2;
        cairo_move_to(c, m + hub * std::cos(a), m + hub * std::sin(a));
        cairo_line_to(c, m + rimInner * std::cos(a), m + rimInner * std::sin(a));
    }
    // All eight lines are one path and stroked once; each cairo_move_to started a separate piece,
    // so no line links one border to the next.
    cairo_stroke(c);
    // The rim, lit from above, with a stud at each slice border.
    cairo_set_line_width(c, rimOuter - rimInner);
    // A stroke spreads evenly to both sides of its path, so a width of 54 on radius 481 fills
    // exactly the ring from 454 to 508.
    cairo_arc(c, m, m, (rimOuter + rimInner) / 2, 0, 2 * M_PI);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, 0, 0, kSize);
    const Rgba light = Rgba::Hex(style.rimLight), dark = Rgba::Hex(style.rim);
    cairo_pattern_add_color_stop_rgb(rim, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(rim, 1, dark.r, dark.g, dark.b);
    cairo_set_source(c, rim);
    cairo_stroke(c);
    cairo_pattern_destroy(rim);
    const Rgba stud = Rgba::Hex(style.studs);
    for (int k = 0; k < kSlices * 2; ++k) {
        // Sixteen studs, 22.5 degrees apart, the first 11.25 degrees clockwise of the top. Each
        // slice gets two, a quarter slice to either side of its middle.
        const double a = SliceMiddle(0) + kSliceAngle / 4 + k * kSliceAngle / 2;
        const double r = (rimOuter + rimInner) / 2;
        cairo_arc(c, m + r * std::cos(a), m + r * std::sin(a), 11, 0, 2 * M_PI);
        cairo_set_source_rgb(c, stud.r, stud.g, stud.b);
        cairo_fill(c);
    }
    // The hub.
    cairo_arc(c, m, m, hub, 0, 2 * M_PI);
    // The small inner circle sits 20 pixels up and left of the middle, so the hub looks like a
    // dome lit from that side. It has to stay inside the outer circle for the shading to cover the
    // whole hub.
    cairo_pattern_t* hubShade = cairo_pattern_create_radial(m - 20, m - 20, 6, m, m, hub);
    cairo_pattern_add_color_stop_rgb(hubShade, 0, light.Scaled(1.2).r, light.Scaled(1.2).g, light.Scaled(1.2).b);
    cairo_pattern_add_color_stop_rgb(hubShade, 1, dark.r, dark.g, dark.b);
    cairo_set_source(c, hubShade);
    cairo_fill(c);
    cairo_pattern_destroy(hubShade);
    Save(canvas, artDir, std::string("Wheel/") + style.name, SpriteInfo{kUiPixelsPerUnit}, manifest);
}

// A red pointer with its tip down, over a gold pin at its top.
void DrawNeedle(const std::string& artDir, SpriteManifest& manifest) {
    constexpr int kWidth = 160, kHeight = 220;
    Canvas canvas(kWidth, kHeight);
    cairo_t* c = canvas.Context();
    // The outline is a function because it is needed twice, for the shadow and for the body, and
    // the two must match. It climbs from the tip at (80, 212) to (14, 70), goes over the top to
    // (146, 70) and comes back down. The arc begins where the first curve ends, so no extra edge
    // appears.
    const auto path = [](cairo_t* ctx) {
        cairo_move_to(ctx, 80, 212);
        cairo_curve_to(ctx, 40, 140, 14, 100, 14, 70);
        cairo_arc(ctx, 80, 70, 66, M_PI, 2 * M_PI);
        cairo_curve_to(ctx, 146, 100, 120, 140, 80, 212);
        cairo_close_path(ctx);
    };
    canvas.Shadow(path, 0, 6, 8, Rgba::Hex(0x000000, 0.45));
    path(c);
    cairo_pattern_t* body = cairo_pattern_create_linear(14, 0, 146, 0);
    cairo_pattern_add_color_stop_rgb(body, 0, 1.0, 0.36, 0.3);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.7, 0.08, 0.08);
    cairo_set_source(c, body);
    // Keeps the path, so that the dark outline below follows the same shape. The gradient can be
    // released in between, since the context still holds it.
    cairo_fill_preserve(c);
    cairo_pattern_destroy(body);
    cairo_set_source_rgb(c, 0.45, 0.04, 0.04);
    cairo_set_line_width(c, 5);
    cairo_stroke(c);
    // The stroke before this cleared the path; otherwise cairo would draw a line from the
    // pointer's outline to the pin.
    cairo_arc(c, 80, 70, 26, 0, 2 * M_PI);
    cairo_set_source_rgb(c, 1, 0.84, 0.3);
    cairo_fill_preserve(c);
    cairo_set_source_rgb(c, 0.62, 0.42, 0.06);
    cairo_set_line_width(c, 4);
    cairo_stroke(c);
    Save(canvas, artDir, "Wheel/Needle", SpriteInfo{kUiPixelsPerUnit}, manifest);
}

// One slice's wedge of light with its point at the bottom middle, as wide as a slice.
void DrawSliceHighlight(const std::string& artDir, SpriteManifest& manifest) {
    constexpr int kWidth = 400, kHeight = 460;
    Canvas canvas(kWidth, kHeight);
    cairo_t* c = canvas.Context();
    // The radius is 450 and the outline adds 4, which gives 454, the inner edge of the rim in
    // DrawDisc. Both pictures are saved with the same pixels per unit, so the light fills a slice
    // up to the rim. At its widest the wedge is about 344 pixels, which fits the 400 of the
    // canvas.
    const double cx = kWidth / 2.0, cy = kHeight - 4, r = kHeight - 10;
    cairo_move_to(c, cx, cy);
    // The same angles as slice 0 of a disc, so the wedge points straight up from its tip.
    cairo_arc(c, cx, cy, r, -M_PI / 2 - kSliceAngle / 2, -M_PI / 2 + kSliceAngle / 2);
    cairo_close_path(c);
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.85, 0.1);
    cairo_pattern_add_color_stop_rgba(glow, 0.7, 1, 1, 0.8, 0.5);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 0.9, 0.85);
    cairo_set_source(c, glow);
    cairo_fill_preserve(c);
    cairo_pattern_destroy(glow);
    cairo_set_source_rgba(c, 1, 0.95, 0.5, 1);
    cairo_set_line_width(c, 8);
    // A sharp corner at the 45 degree tip would reach about 10 pixels below it, past the canvas
    // edge 4 pixels away. A round one reaches exactly those 4.
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(c);
    Save(canvas, artDir, "Wheel/SliceHighlight", SpriteInfo{kUiPixelsPerUnit}, manifest);
}

// A round button with a lip, lit from above.
void DrawRoundButton(const char* name, unsigned top, unsigned bottom, unsigned lip, const std::string& artDir,
                     SpriteManifest& manifest) {
    constexpr int kSize = 300;
    constexpr double m = kSize / 2.0;
    Canvas canvas(kSize, kSize);
    cairo_t* c = canvas.Context();
    // The lambda needs no capture, as m is a compile-time constant; a plain local variable would
    // have to be captured.
    canvas.Shadow([](cairo_t* ctx) { cairo_arc(ctx, m, m, m - 14, 0, 2 * M_PI); }, 0, 6, 8, Rgba::Hex(0, 0.4));
    const Rgba lipColour = Rgba::Hex(lip);
    // The lip is a disc 8 pixels lower and 2 wider in radius than the face painted over it. It
    // ends at y 294 and the face at 284, so 10 pixels show at the bottom and none at the top.
    cairo_arc(c, m, m + 8, m - 14, 0, 2 * M_PI);
    cairo_set_source_rgb(c, lipColour.r, lipColour.g, lipColour.b);
    cairo_fill(c);
    cairo_arc(c, m, m, m - 16, 0, 2 * M_PI);
    cairo_pattern_t* face = cairo_pattern_create_linear(0, 14, 0, kSize - 14);
    const Rgba t = Rgba::Hex(top), b = Rgba::Hex(bottom);
    cairo_pattern_add_color_stop_rgb(face, 0, t.r, t.g, t.b);
    cairo_pattern_add_color_stop_rgb(face, 1, b.r, b.g, b.b);
    cairo_set_source(c, face);
    cairo_fill(c);
    cairo_pattern_destroy(face);
    // The gloss over the upper half.
    cairo_save(c);
    cairo_scale(c, 1, 0.55);
    // The squeezed scale turns the circle into an ellipse. It also applies to the centre, so y is
    // divided by 0.55 first and lands on 110; the gloss then spans y 55 to 165.
    cairo_arc(c, m, (m - 40) / 0.55, m - 50, 0, 2 * M_PI);
    // Undoes the scale but keeps the path, which is not part of the saved state and was already
    // transformed when it was added.
    cairo_restore(c);
    cairo_set_source_rgba(c, 1, 1, 1, 0.22);
    cairo_fill(c);
    Save(canvas, artDir, std::string("Wheel/") + name, SpriteInfo{kUiPixelsPerUnit}, manifest);
}

// A small wheel for the map button: the disc's colours in a thinner rim, a needle at its top.
void DrawIcon(const char* name, const unsigned (&colours)[kSlices], unsigned rim, const std::string& artDir,
              SpriteManifest& manifest) {
    constexpr int kSize = 256;
    // The wheel's centre is lowered by 8 throughout, to y 136, which leaves room for the needle
    // above. Its rim then reaches from y 24 to y 248.
    constexpr double m = kSize / 2.0, r = 100;
    Canvas canvas(kSize, kSize);
    cairo_t* c = canvas.Context();
    canvas.Shadow([](cairo_t* ctx) { cairo_arc(ctx, m, m + 8, r + 12, 0, 2 * M_PI); }, 0, 4, 6, Rgba::Hex(0, 0.4));
    for (int k = 0; k < kSlices; ++k) {
        cairo_move_to(c, m, m + 8);
        cairo_arc(c, m, m + 8, r, SliceMiddle(k) - kSliceAngle / 2, SliceMiddle(k) + kSliceAngle / 2);
        cairo_close_path(c);
        const Rgba colour = Rgba::Hex(colours[k]);
        cairo_set_source_rgb(c, colour.r, colour.g, colour.b);
        cairo_fill(c);
    }
    const Rgba rimColour = Rgba::Hex(rim);
    // Covers radius 98 to 112, so it overlaps the slices by 2 pixels and leaves no gap. The shadow
    // above uses the same outer radius of 112.
    cairo_arc(c, m, m + 8, r + 5, 0, 2 * M_PI);
    cairo_set_source_rgb(c, rimColour.r, rimColour.g, rimColour.b);
    cairo_set_line_width(c, 14);
    cairo_stroke(c);
    cairo_arc(c, m, m + 8, 18, 0, 2 * M_PI);
    cairo_set_source_rgb(c, rimColour.r, rimColour.g, rimColour.b);
    cairo_fill(c);
    // The needle starts above the rim, at y 4, and ends at y 46, inside the top slice. It is drawn
    // last so that it lies over both.
    cairo_move_to(c, m - 22, 4);
    cairo_line_to(c, m + 22, 4);
    cairo_line_to(c, m, 46);
    cairo_close_path(c);
    cairo_set_source_rgb(c, 0.85, 0.12, 0.1);
    cairo_fill_preserve(c);
    cairo_set_source_rgb(c, 0.45, 0.04, 0.04);
    cairo_set_line_width(c, 3);
    cairo_stroke(c);
    Save(canvas, artDir, std::string("Wheel/") + name, SpriteInfo{kUiPixelsPerUnit}, manifest);
}

// The red badge of a waiting free spin.
void DrawCounter(const std::string& artDir, SpriteManifest& manifest) {
    constexpr int kSize = 96;
    constexpr double m = kSize / 2.0;
    Canvas canvas(kSize, kSize);
    cairo_t* c = canvas.Context();
    cairo_arc(c, m, m, m - 4, 0, 2 * M_PI);
    cairo_set_source_rgb(c, 1, 1, 1);
    cairo_fill(c);
    // The red disc's radius of 38 on the white one's 44 leaves a white ring 6 pixels wide.
    cairo_arc(c, m, m, m - 10, 0, 2 * M_PI);
    cairo_pattern_t* face = cairo_pattern_create_linear(0, 0, 0, kSize);
    cairo_pattern_add_color_stop_rgb(face, 0, 1, 0.35, 0.3);
    cairo_pattern_add_color_stop_rgb(face, 1, 0.78, 0.08, 0.08);
    cairo_set_source(c, face);
    cairo_fill(c);
    cairo_pattern_destroy(face);
    Save(canvas, artDir, "Wheel/Counter", SpriteInfo{kUiPixelsPerUnit}, manifest);
}

// The values are matched by position: name, slices, rim, rimLight, studs. Three colours occur
// twice, yet no neighbours are alike, not even slices 7 and 0, which meet at the end of the list.
const DiscStyle FREE_DISC = {"DiscFree",
                             {0xF25C54, 0xF7B267, 0x6BCB77, 0x4D96FF, 0xF25C54, 0xF7B267, 0x6BCB77, 0x9B5DE5},
                             0x2A4D8F,
                             0x5C8DE0,
                             0xFFFFFF};
// Arranged like the free disc, with slices 3 and 7 in colours of their own.
const DiscStyle PAY_DISC = {"DiscPay",
                            {0x8E1B3A, 0x1B4F8E, 0x6A1B8E, 0x1B7A5A, 0x8E1B3A, 0x1B4F8E, 0x6A1B8E, 0xB0761A},
                            0xA8741A,
                            0xFFE27A,
                            0xFFF6C8};

}  // namespace

// Each call saves its own picture and records it in the manifest. The icons borrow the slice
// colours of the discs, so recolouring a disc recolours its icon, but their rim colours are given
// here and must be changed separately.
void DrawWheelPictures(const std::string& artDir, SpriteManifest& manifest) {
    DrawDisc(FREE_DISC, artDir, manifest);
    DrawDisc(PAY_DISC, artDir, manifest);
    DrawNeedle(artDir, manifest);
    DrawSliceHighlight(artDir, manifest);
    DrawRoundButton("SpinButton", 0x8EE266, 0x2F8F1E, 0x1F5E12, artDir, manifest);
    DrawRoundButton("SpinButtonPay", 0xFFE27A, 0xD9961A, 0x8A5A0A, artDir, manifest);
    DrawRoundButton("OfflineButton", 0xD4D4D4, 0x8A8A8A, 0x5A5A5A, artDir, manifest);
    DrawIcon("Icon", FREE_DISC.slices, 0x2A4D8F, artDir, manifest);
    DrawIcon("IconPay", PAY_DISC.slices, 0xD9A21A, artDir, manifest);
    DrawCounter(artDir, manifest);
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
