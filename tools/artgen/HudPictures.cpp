// The level screen's HUD: counter badges, the clock, goal icons and marks, the effects that
// play over the board, the start and win banners, the piggy bank's bubble and the parts of
// the boosters' characters.
#include <cmath>
#include <filesystem>
#include <tuple>
#include <utility>

#include "Canvas.h"
#include "Pictures.h"
#include "UiPicture.h"

namespace Tavorin::Tessaro::Tools::ArtGen {
namespace {

constexpr double kPi = 3.14159265358979323846;

void SetColour(cairo_t* c, Rgba colour) { cairo_set_source_rgba(c, colour.r, colour.g, colour.b, colour.a); }

// Starting a new path matters because cairo_arc draws a line from any current point to the start
// of the arc, which would add a stray wedge to the disc.
void Disc(const Canvas& canvas, double cx, double cy, double r, Rgba colour) {
    cairo_t* c = canvas.Context();
    cairo_new_path(c);
    cairo_arc(c, cx, cy, r, 0, 2 * kPi);
    SetColour(c, colour);
    cairo_fill(c);
}

// The stroke is centred on r, so it covers r - width / 2 to r + width / 2: a radius of 128 and a
// width of 10 paint from 123 to 133. Callers must leave that half width free at the canvas edge.
void Ring(const Canvas& canvas, double cx, double cy, double r, double width, Rgba colour) {
    cairo_t* c = canvas.Context();
    cairo_new_path(c);
    cairo_arc(c, cx, cy, r, 0, 2 * kPi);
    cairo_set_line_width(c, width);
    SetColour(c, colour);
    cairo_stroke(c);
}

// A disc lit from above: a bright top, a darker bottom and a soft rim.
void GlassDisc(const Canvas& canvas, double cx, double cy, double r, unsigned top, unsigned bottom) {
    cairo_t* c = canvas.Context();
    cairo_new_path(c);
    cairo_arc(c, cx, cy, r, 0, 2 * kPi);
    // The gradient runs exactly from the top to the bottom of the disc, so both end colours are
    // reached whatever the radius.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
    const Rgba a = Rgba::Hex(top), b = Rgba::Hex(bottom);
    cairo_pattern_add_color_stop_rgba(gradient, 0, a.r, a.g, a.b, 1);
    cairo_pattern_add_color_stop_rgba(gradient, 1, b.r, b.g, b.b, 1);
    cairo_set_source(c, gradient);
    cairo_fill(c);
    // The context holds its own reference to the pattern while it is the source, so ours can be
    // dropped here.
    cairo_pattern_destroy(gradient);
    // At radius r - 2 and width 4 the rim covers r - 4 to r, ending at the disc's edge without
    // making it larger.
    Ring(canvas, cx, cy, r - 2, 4, Rgba::Hex(0xFFFFFF, 0.7));
    cairo_new_path(c);
    // The highlight is a unit circle stretched into an ellipse. For r = 84 its centre lies 37.8
    // above the middle and its half axes are 50.4 and 25.2, so it stays within the disc. The
    // restore undoes the scaling but not the path, which is why the fill can follow it. r must be
    // above 0, since a zero scale puts the cairo context into an error state.
    cairo_save(c);
    cairo_translate(c, cx, cy - r * 0.45);
    cairo_scale(c, r * 0.6, r * 0.3);
    cairo_arc(c, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(c);
    SetColour(c, Rgba::Hex(0xFFFFFF, 0.28));
    cairo_fill(c);
}

// Soft light fading out from the centre.
void RadialGlow(const Canvas& canvas, double cx, double cy, double r, Rgba inner) {
    cairo_t* c = canvas.Context();
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(glow, 0, inner.r, inner.g, inner.b, inner.a);
    // The outer stop repeats the inner colour with alpha 0, so only the strength fades and the hue
    // stays the same out to the edge.
    cairo_pattern_add_color_stop_rgba(glow, 1, inner.r, inner.g, inner.b, 0);
    cairo_new_path(c);
    cairo_arc(c, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(c, glow);
    cairo_fill(c);
    cairo_pattern_destroy(glow);
}

// Places 2 * points corners, alternating between the two radii, at steps of kPi / points. The
// first is at -kPi / 2, which points up because y grows downwards; with 5 points the next is an
// inner corner 36 degrees further round. Any earlier path is dropped, and the star stays on the
// context for the caller to fill or stroke.
void StarPath(cairo_t* c, double cx, double cy, double outer, double inner, int points = 5) {
    cairo_new_path(c);
    for (int i = 0; i < 2 * points; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = -kPi / 2 + i * kPi / points;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(c, x, y);
        else
            cairo_line_to(c, x, y);
    }
    cairo_close_path(c);
}

// Shadow offset, blur and outline are fractions of the outer radius, so the star looks alike at
// every size: a radius of 60 gives an inner radius of 28.8, an offset of 2.4, a blur of 3 and an
// outline of 3.6. The path is built once on the context that Shadow hands over and again on the
// canvas for the fill.
void GoldStar(const Canvas& canvas, double cx, double cy, double outer) {
    cairo_t* c = canvas.Context();
    canvas.Shadow([&](cairo_t* s) { StarPath(s, cx, cy, outer, outer * 0.48); }, 0, outer * 0.04, outer * 0.05, Rgba::Hex(0x000000, 0.4));
    StarPath(c, cx, cy, outer, outer * 0.48);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, cy - outer, 0, cy + outer);
    cairo_pattern_add_color_stop_rgb(gradient, 0, 1.0, 0.93, 0.45);
    cairo_pattern_add_color_stop_rgb(gradient, 1, 0.95, 0.6, 0.08);
    cairo_set_source(c, gradient);
    // Keeps the path for the outline, which is stroked last so that it lies over the edge of the
    // fill.
    cairo_fill_preserve(c);
    cairo_pattern_destroy(gradient);
    cairo_set_line_width(c, outer * 0.06);
    SetColour(c, Rgba::Hex(0xB86E00));
    cairo_stroke(c);
}

// All points scale with size around (cx, cy). A size of 56 at (60, 62) runs from (36.5, 63.1) down
// to (53.3, 79.9) and up to (85.2, 45.2) with a line about 10 wide. The round cap and join stay
// set on the context afterwards, so later strokes on the same canvas inherit them.
void CheckMark(cairo_t* c, double cx, double cy, double size, Rgba colour) {
    cairo_new_path(c);
    cairo_move_to(c, cx - size * 0.42, cy + size * 0.02);
    cairo_line_to(c, cx - size * 0.12, cy + size * 0.32);
    cairo_line_to(c, cx + size * 0.45, cy - size * 0.3);
    cairo_set_line_width(c, size * 0.18);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    SetColour(c, colour);
    cairo_stroke(c);
}

void Rays(const Canvas& canvas, double cx, double cy, double r, int count, Rgba colour) {
    cairo_t* c = canvas.Context();
    for (int i = 0; i < count; ++i) {
        // Spread is half a ray's angle, 45% of half a step, so the gaps are a little wider than
        // the rays. With 12 rays a step is 30 degrees, a ray 13.5 and a gap 16.5.
        const double a = i * 2 * kPi / count, spread = kPi / count * 0.45;
        cairo_new_path(c);
        cairo_move_to(c, cx, cy);
        cairo_line_to(c, cx + r * std::cos(a - spread), cy + r * std::sin(a - spread));
        cairo_line_to(c, cx + r * std::cos(a + spread), cy + r * std::sin(a + spread));
        cairo_close_path(c);
        SetColour(c, colour);
        cairo_fill(c);
    }
}

// --- counters -----------------------------------------------------------------------------------

void DrawEndInfoPulse(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(400, 170);
    // With no offset the shadow acts as a glow on all sides. The shape keeps 30 pixels from every
    // edge of the canvas, which leaves room for the blur of 14.
    canvas.Shadow([&](cairo_t* c) { AddRoundedRect(c, Box{30, 30, 340, 110}, 54); }, 0, 0, 14, Rgba::Hex(0xFF3B30, 0.95));
    canvas.Stroke(Box{28, 28, 344, 114}, 56, Rgba::Hex(0xFF8A80, 0.9), 5);
    Save(canvas, artDir, "Hud/EndInfoPulse", SpriteInfo{1}, manifest);
}

void DrawAddedBadges(const std::string& artDir, SpriteManifest& manifest) {
    // The colours are deduced as int, because these hex values fit in one, hence the casts below.
    // Both tuples must have the same types or the braced list does not compile.
    for (const auto& [name, top, bottom] : {std::tuple{"Hud/AddedBadge", 0x8BE35A, 0x2E8B1E}, std::tuple{"Hud/RemovedBadge", 0xFF7A6B, 0xC0261A}}) {
        Canvas canvas(192, 192);
        canvas.Shadow([&](cairo_t* c) { cairo_arc(c, 96, 96, 82, 0, 2 * kPi); }, 0, 4, 5, Rgba::Hex(0x000000, 0.45));
        // The white disc is 8 pixels larger in radius than the glass on top of it, and that
        // difference is the badge's white rim.
        Disc(canvas, 96, 96, 86, Rgba::Hex(0xFFFFFF));
        GlassDisc(canvas, 96, 96, 78, static_cast<unsigned>(top), static_cast<unsigned>(bottom));
        Save(canvas, artDir, name, SpriteInfo{kUiPixelsPerUnit}, manifest);
    }
}

void DrawClock(const std::string& artDir, SpriteManifest& manifest) {
    {
        Canvas canvas(184, 184);
        cairo_t* c = canvas.Context();
        // The face is centred at y = 96 rather than 92, which leaves room above it for the crown.
        canvas.Shadow([&](cairo_t* s) { cairo_arc(s, 92, 96, 80, 0, 2 * kPi); }, 0, 3, 4, Rgba::Hex(0x000000, 0.45));
        Disc(canvas, 92, 96, 84, Rgba::Hex(0xE9A23B));
        Disc(canvas, 92, 96, 74, Rgba::Hex(0xFFFDF5));
        for (int i = 0; i < 12; ++i) {
            const double a = i * kPi / 6;
            cairo_new_path(c);
            cairo_move_to(c, 92 + 62 * std::cos(a), 96 + 62 * std::sin(a));
            cairo_line_to(c, 92 + 70 * std::cos(a), 96 + 70 * std::sin(a));
            // Every third mark is thicker; as the marks are 30 degrees apart, these are the ones
            // at 3, 6, 9 and 12 o'clock.
            cairo_set_line_width(c, i % 3 == 0 ? 6 : 3);
            SetColour(c, Rgba::Hex(0x5B3A1A));
            cairo_stroke(c);
        }
        // The crown of a stopwatch.
        canvas.Fill(Box{80, 2, 24, 16}, 4, Rgba::Hex(0xE9A23B));
        // The face's centre is 92 / 184 = 0.5 across and (184 - 96) / 184, about 0.48, up from the
        // bottom. The two last numbers match that point, so they have to follow if the face is
        // moved.
        Save(canvas, artDir, "Hud/ClockFace", SpriteInfo{kUiPixelsPerUnit, 0.5, 0.48}, manifest);
    }
    {
        Canvas canvas(140, 140);
        // The face and this disc are saved with the same pixels per unit, so the radius of 68
        // stays inside the face's pale disc of 74.
        Disc(canvas, 70, 70, 68, Rgba::Hex(0xFF6B4A, 0.8));
        Save(canvas, artDir, "Hud/ClockFill", SpriteInfo{kUiPixelsPerUnit}, manifest);
    }
}

// The level's pause button: two white bars on a violet glass disc, the HUD plates' colour.
void DrawPause(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(160, 160);
    canvas.Shadow([&](cairo_t* c) { cairo_arc(c, 80, 80, 68, 0, 2 * kPi); }, 0, 4, 5, Rgba::Hex(0x000000, 0.45));
    Disc(canvas, 80, 80, 72, Rgba::Hex(0xF6E3B4));
    GlassDisc(canvas, 80, 80, 64, 0x8A4FC8, 0x4A2380);
    cairo_t* c = canvas.Context();
    for (const double x : {56.0, 88.0}) {
        // AddRoundedRect appends to the current path, so each bar begins with an empty one.
        cairo_new_path(c);
        AddRoundedRect(c, Box{x, 50, 18, 60}, 6);
        SetColour(c, Rgba::Hex(0xFFFFFF));
        cairo_fill(c);
    }
    Save(canvas, artDir, "Hud/Pause", SpriteInfo{kUiPixelsPerUnit}, manifest);
}

// --- goals --------------------------------------------------------------------------------------

void DrawCheck(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(120, 120);
    canvas.Shadow([&](cairo_t* c) { cairo_arc(c, 60, 60, 50, 0, 2 * kPi); }, 0, 3, 3, Rgba::Hex(0x000000, 0.45));
    Disc(canvas, 60, 60, 54, Rgba::Hex(0xFFFFFF));
    GlassDisc(canvas, 60, 60, 48, 0x7EE05A, 0x249A2A);
    CheckMark(canvas.Context(), 60, 62, 56, Rgba::Hex(0xFFFFFF));
    Save(canvas, artDir, "Hud/Check", SpriteInfo{kUiPixelsPerUnit}, manifest);
}

void DrawGoalPlate(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(280, 280);
    canvas.Shadow([&](cairo_t* c) { AddRoundedRect(c, Box{14, 14, 252, 252}, 60); }, 0, 4, 6, Rgba::Hex(0x000000, 0.4));
    canvas.FillVerticalGradient(Box{14, 14, 252, 252}, 60, Rgba::Hex(0x5B2C83, 0.92), Rgba::Hex(0x35164F, 0.92));
    // The rim's centre line lies 2 pixels inside the plate and its width is 5, so it covers from
    // half a pixel outside the plate's edge to 4.5 inside and hides the edge of the translucent
    // fill.
    canvas.Stroke(Box{16, 16, 248, 248}, 58, Rgba::Hex(0xF6E3B4), 5);
    Save(canvas, artDir, "Hud/GoalPlate", SpriteInfo{kUiPixelsPerUnit}, manifest);
}

// The floor goals' icons: the star of goal 0 and the gem of goal 1, each in its bubble.
void DrawFloorGoals(const std::string& artDir, SpriteManifest& manifest) {
    {
        Canvas canvas(192, 192);
        GlassDisc(canvas, 96, 96, 84, 0x7FD3FF, 0x2A6FB8);
        // A five-pointed star reaches less far down than up: with a radius of 60 it goes 60 above
        // its centre but only about 48.5 below. Setting the centre at 100 puts the visible shape
        // near the bubble's middle at 96.
        GoldStar(canvas, 96, 100, 60);
        Save(canvas, artDir, "Hud/GoalFloor0", SpriteInfo{kUiPixelsPerUnit}, manifest);
    }
    {
        Canvas canvas(192, 192);
        cairo_t* c = canvas.Context();
        GlassDisc(canvas, 96, 96, 84, 0xF7A6FF, 0x9B3BB8);
        cairo_new_path(c);
        cairo_move_to(c, 96, 40);
        cairo_line_to(c, 146, 92);
        cairo_line_to(c, 96, 154);
        cairo_line_to(c, 46, 92);
        cairo_close_path(c);
        SetColour(c, Rgba::Hex(0x4FE3D1));
        cairo_fill_preserve(c);
        cairo_set_line_width(c, 5);
        SetColour(c, Rgba::Hex(0x0F7F74));
        cairo_stroke(c);
        // A separate open path for the facet line, which joins the gem's left and right corners at
        // y = 92.
        cairo_new_path(c);
        cairo_move_to(c, 46, 92);
        cairo_line_to(c, 146, 92);
        cairo_set_line_width(c, 3);
        SetColour(c, Rgba::Hex(0xFFFFFF, 0.7));
        cairo_stroke(c);
        Save(canvas, artDir, "Hud/GoalFloor1", SpriteInfo{kUiPixelsPerUnit}, manifest);
    }
}

// The tiles goal: two tiles, one leaning on the other.
void DrawTilesGoal(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(192, 192);
    // Order makes the depth here: each tile's brown side goes down first, shifted by (8, 10), so
    // it shows only to the right and below its face, and the second tile then overlaps the first.
    for (const auto& [x, y] : {std::pair{30.0, 56.0}, std::pair{62.0, 30.0}}) {
        const Box side{x + 8, y + 10, 92, 112};
        canvas.Fill(side, 16, Rgba::Hex(0x9C6A32));
        const Box face{x, y, 92, 112};
        canvas.FillVerticalGradient(face, 16, Rgba::Hex(0xFFF8E6), Rgba::Hex(0xE9D6A8));
        canvas.Stroke(face, 16, Rgba::Hex(0x8A5A25), 3);
    }
    // The star sits at the middle of the front tile's face: 62 + 92 / 2 = 108 and 30 + 112 / 2 =
    // 86.
    GoldStar(canvas, 108, 86, 28);
    Save(canvas, artDir, "Hud/GoalTiles", SpriteInfo{kUiPixelsPerUnit}, manifest);
}

void DrawGoalMarks(const std::string& artDir, SpriteManifest& manifest) {
    {
        Canvas canvas(300, 300);
        RadialGlow(canvas, 150, 150, 148, Rgba::Hex(0xFFE27A, 0.55));
        Ring(canvas, 150, 150, 128, 10, Rgba::Hex(0xFFD54A, 0.95));
        Save(canvas, artDir, "Hud/GoalSolved", SpriteInfo{kUiPixelsPerUnit}, manifest);
    }
    {
        Canvas canvas(300, 300);
        Rays(canvas, 150, 150, 148, 12, Rgba::Hex(0xFFF3B0, 0.75));
        // Painted after the rays, so the glow covers the point where they all meet.
        RadialGlow(canvas, 150, 150, 90, Rgba::Hex(0xFFFFFF, 0.9));
        Save(canvas, artDir, "Hud/GoalSolveEffect", SpriteInfo{kUiPixelsPerUnit}, manifest);
    }
    {
        // The bubble of a floor tile bursting into droplets.
        Canvas canvas(240, 240);
        Ring(canvas, 120, 120, 84, 6, Rgba::Hex(0xBFEBFF, 0.9));
        for (int i = 0; i < 10; ++i) {
            const double a = i * 2 * kPi / 10;
            // The droplets span radii 95 to 113 around the centre. That clears the ring, which
            // ends at 87, and stays within the canvas's half width of 120.
            Disc(canvas, 120 + 104 * std::cos(a), 120 + 104 * std::sin(a), 9, Rgba::Hex(0xDFF6FF, 0.95));
        }
        Save(canvas, artDir, "Hud/FloorTileExplosion", SpriteInfo{kUiPixelsPerUnit}, manifest);
    }
    {
        // The spark that flies from the moves counter for every move left.
        Canvas canvas(110, 110);
        RadialGlow(canvas, 55, 55, 54, Rgba::Hex(0xFFE27A, 0.9));
        GoldStar(canvas, 55, 57, 30);
        Save(canvas, artDir, "Hud/MovesLeftShot", SpriteInfo{kUiPixelsPerUnit}, manifest);
    }
}

// --- banners and effects ------------------------------------------------------------------------

void DrawRibbon(const std::string& artDir, const std::string& name, unsigned top, unsigned bottom, unsigned rim,
                SpriteManifest& manifest) {
    Canvas canvas(900, 300);
    cairo_t* c = canvas.Context();
    // Tails folded behind the ends.
    for (const double side : {-1.0, 1.0}) {
        // side mirrors the tail: the outer corners are at 10 or 890, and the notch is cut 50
        // inwards, at 60 or 840. The inner edges, at 120 and 780, lie under the body (90 to 810),
        // so the body must be drawn after the tails to hide them.
        const double x = side < 0 ? 10 : 890;
        cairo_new_path(c);
        cairo_move_to(c, 450 + side * 330, 120);
        cairo_line_to(c, x, 130);
        cairo_line_to(c, x - side * 50, 190);
        cairo_line_to(c, x, 250);
        cairo_line_to(c, 450 + side * 330, 250);
        cairo_close_path(c);
        SetColour(c, Rgba::Hex(bottom).Scaled(0.75));
        cairo_fill(c);
    }
    const Box body{90, 60, 720, 180};
    canvas.Shadow([&](cairo_t* s) { AddRoundedRect(s, body, 40); }, 0, 6, 8, Rgba::Hex(0x000000, 0.45));
    // The whole body is filled in the rim colour first; the gradient inset by 8 then leaves that
    // much of it showing as the rim.
    canvas.Fill(body, 40, Rgba::Hex(rim));
    canvas.FillVerticalGradient(body.Inset(8), 34, Rgba::Hex(top), Rgba::Hex(bottom));
    canvas.Bevel(body.Inset(8), 34, 4, 0.35, 0.25);
    Save(canvas, artDir, name, SpriteInfo{1}, manifest);
}

void DrawBannersAndEffects(const std::string& artDir, SpriteManifest& manifest) {
    DrawRibbon(artDir, "Hud/Banner", 0x8A4FC8, 0x4A2380, 0xF6E3B4, manifest);
    DrawRibbon(artDir, "Hud/WinBanner", 0xFFD45A, 0xE08A12, 0xFFF6D8, manifest);
    {
        Canvas canvas(440, 440);
        Rays(canvas, 220, 220, 218, 16, Rgba::Hex(0xFFF3B0, 0.5));
        GoldStar(canvas, 220, 228, 150);
        Save(canvas, artDir, "Hud/WinStar", SpriteInfo{kUiPixelsPerUnit}, manifest);
    }
    {
        Canvas canvas(420, 420);
        RadialGlow(canvas, 210, 210, 208, Rgba::Hex(0xFFD54A, 0.85));
        Save(canvas, artDir, "Hud/PiggyGlow", SpriteInfo{1}, manifest);
    }
    {
        // The speech bubble with the piggy bank's diamonds.
        Canvas canvas(200, 150);
        cairo_t* c = canvas.Context();
        canvas.Shadow([&](cairo_t* s) { AddRoundedRect(s, Box{8, 8, 184, 104}, 40); }, 0, 3, 4, Rgba::Hex(0x000000, 0.35));
        canvas.Fill(Box{8, 8, 184, 104}, 40, Rgba::Hex(0xFFFFFF));
        cairo_new_path(c);
        // The tail starts inside the bubble, whose lower edge is at y = 112, so the two white
        // fills merge without a seam.
        cairo_move_to(c, 40, 104);
        cairo_line_to(c, 24, 146);
        cairo_line_to(c, 80, 108);
        cairo_close_path(c);
        SetColour(c, Rgba::Hex(0xFFFFFF));
        cairo_fill(c);
        Save(canvas, artDir, "Hud/ValueBubble", SpriteInfo{1}, manifest);
    }
    {
        Canvas canvas(500, 500);
        // A bomb at its greatest effect: a gold rim that pulses round the board.
        RadialGlow(canvas, 250, 250, 248, Rgba::Hex(0xFFC43D, 0.35));
        Ring(canvas, 250, 250, 200, 14, Rgba::Hex(0xFFD75E, 0.9));
        Ring(canvas, 250, 250, 160, 6, Rgba::Hex(0xFFF3C4, 0.6));
        Save(canvas, artDir, "Hud/MaxBoosterGlow", SpriteInfo{1}, manifest);
    }
    {
        // The reshuffle: three arrows chasing each other round.
        Canvas canvas(500, 500);
        cairo_t* c = canvas.Context();
        RadialGlow(canvas, 250, 250, 240, Rgba::Hex(0x7FD3FF, 0.45));
        for (int i = 0; i < 3; ++i) {
            // The arrows start 2.09 radians apart and each shaft sweeps 1.6, leaving about 0.49
            // for the head. The head reaches 44 pixels along a circle of radius 170, roughly 0.26
            // radians, so it does not touch the next shaft. If the sweep changes here, the end
            // angle below must change too.
            const double a = i * 2 * kPi / 3;
            cairo_new_path(c);
            cairo_arc(c, 250, 250, 170, a, a + 1.6);
            cairo_set_line_width(c, 26);
            cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
            SetColour(c, Rgba::Hex(0xFFFFFF, 0.92));
            cairo_stroke(c);
            // e is the angle where the shaft ends and (hx, hy) the point there. The head's base
            // runs 40 pixels to either side along the radius, and its tip lies along the tangent e
            // + kPi / 2, the direction in which the arc was drawn. The fill reuses the colour set
            // for the shaft.
            const double e = a + 1.6, hx = 250 + 170 * std::cos(e), hy = 250 + 170 * std::sin(e);
            cairo_new_path(c);
            cairo_move_to(c, hx + 40 * std::cos(e), hy + 40 * std::sin(e));
            cairo_line_to(c, hx - 40 * std::cos(e), hy - 40 * std::sin(e));
            cairo_line_to(c, hx + 44 * std::cos(e + kPi / 2), hy + 44 * std::sin(e + kPi / 2));
            cairo_close_path(c);
            cairo_fill(c);
        }
        Save(canvas, artDir, "Hud/ReshuffleSwirl", SpriteInfo{1}, manifest);
    }
    DrawRibbon(artDir, "Hud/ShuffleBanner", 0x2FB3D6, 0x1A6688, 0xF6E3B4, manifest);
    {
        // The back of a tile, as the reshuffle swirls them round its banner: an ivory rim and
        // a teal face with a lattice of diamonds.
        Canvas canvas(120, 144);
        cairo_t* c = canvas.Context();
        const Box body{8, 6, 104, 128};
        canvas.Shadow([&](cairo_t* s) { AddRoundedRect(s, body, 16); }, 0, 3, 4, Rgba::Hex(0x000000, 0.4));
        canvas.Fill(body, 16, Rgba::Hex(0xF6EBD2));
        const Box face = body.Inset(9);
        canvas.FillVerticalGradient(face, 10, Rgba::Hex(0x38B9A8), Rgba::Hex(0x1E7468));
        // The clip keeps the lattice inside the inner panel. cairo_clip can only narrow the clip
        // region, so the save and restore are what let the rim and bevel further down draw outside
        // it again.
        cairo_save(c);
        canvas.RoundedRect(face.Inset(6), 6);
        cairo_clip(c);
        cairo_new_path(c);
        // Each pass adds two crossing diagonals at 45 degrees, since both run face.h across and
        // face.h down. Starting left of the face and ending right of it fills the corners too, and
        // the clip trims the excess.
        for (double d = -120; d < 240; d += 22) {
            cairo_move_to(c, face.x + d, face.y);
            cairo_line_to(c, face.x + d + face.h, face.y + face.h);
            cairo_move_to(c, face.x + d + face.h, face.y);
            cairo_line_to(c, face.x + d, face.y + face.h);
        }
        cairo_set_line_width(c, 3);
        SetColour(c, Rgba::Hex(0xBFF3EA, 0.55));
        // All the lines are one path stroked once, so the translucent colour does not grow
        // stronger where they cross, as it would with a stroke per line.
        cairo_stroke(c);
        cairo_restore(c);
        canvas.Stroke(face.Inset(6), 6, Rgba::Hex(0xE9FFFB, 0.8), 3);
        canvas.Bevel(body, 16, 3, 0.5, 0.3);
        Save(canvas, artDir, "Hud/ShuffleTileBack", SpriteInfo{1}, manifest);
    }
    {
        Canvas canvas(360, 360);
        RadialGlow(canvas, 180, 180, 178, Rgba::Hex(0xFFF3B0, 0.8));
        Ring(canvas, 180, 180, 150, 10, Rgba::Hex(0xFFD54A, 0.9));
        Save(canvas, artDir, "Hud/PowerUpRing", SpriteInfo{1}, manifest);
    }
}

// --- characters ---------------------------------------------------------------------------------

void DrawCharacterParts(const std::string& artDir, SpriteManifest& manifest) {
    {
        // The round body a booster's picture sits on.
        Canvas canvas(220, 220);
        canvas.Shadow([&](cairo_t* s) { cairo_arc(s, 110, 114, 96, 0, 2 * kPi); }, 0, 5, 6, Rgba::Hex(0x000000, 0.4));
        GlassDisc(canvas, 110, 110, 100, 0xFFE9B8, 0xE0A85A);
        Save(canvas, artDir, "Hud/CharacterBase", SpriteInfo{1}, manifest);
    }
    {
        // Level 1: a small ribbon badge.
        Canvas canvas(80, 80);
        Disc(canvas, 40, 40, 36, Rgba::Hex(0xFFFFFF));
        GlassDisc(canvas, 40, 40, 31, 0x7FD3FF, 0x2A6FB8);
        // StarPath only leaves a path behind, so the colour and fill follow here; the result is a
        // flat white star without the gradient and outline of GoldStar.
        StarPath(canvas.Context(), 40, 42, 18, 8);
        SetColour(canvas.Context(), Rgba::Hex(0xFFFFFF));
        cairo_fill(canvas.Context());
        Save(canvas, artDir, "Hud/CharacterBadge", SpriteInfo{1}, manifest);
    }
    {
        // Levels 2 and 3: a party hat.
        Canvas canvas(140, 100);
        cairo_t* c = canvas.Context();
        cairo_new_path(c);
        cairo_move_to(c, 70, 8);
        cairo_line_to(c, 118, 92);
        cairo_line_to(c, 22, 92);
        cairo_close_path(c);
        SetColour(c, Rgba::Hex(0x3FB8F0));
        cairo_fill_preserve(c);
        cairo_set_line_width(c, 4);
        SetColour(c, Rgba::Hex(0x1B5F8A));
        cairo_stroke(c);
        // The stripes follow the hat's slope, which widens by 48 / 84, about 0.57, to each side
        // per pixel below the tip at y = 8. At y = 40 that gives a left edge of 51.8 and a width
        // of 36.5. The width is taken at the stripe's top, where the hat is narrowest, so no
        // corner sticks out.
        for (const double y : {40.0, 66.0}) canvas.Fill(Box{70 - (y - 8) * 0.57, y, (y - 8) * 1.14, 8}, 3, Rgba::Hex(0xFFE27A));
        Disc(canvas, 70, 10, 9, Rgba::Hex(0xFF6B8A));
        Save(canvas, artDir, "Hud/CharacterHat", SpriteInfo{1}, manifest);
    }
    {
        // Levels 4 and 5: a crown.
        Canvas canvas(140, 100);
        cairo_t* c = canvas.Context();
        cairo_new_path(c);
        cairo_move_to(c, 14, 90);
        cairo_line_to(c, 14, 24);
        cairo_line_to(c, 44, 56);
        cairo_line_to(c, 70, 10);
        cairo_line_to(c, 96, 56);
        cairo_line_to(c, 126, 24);
        cairo_line_to(c, 126, 90);
        cairo_close_path(c);
        // The gradient covers y = 10 to 90, the height of the crown from its middle point to its
        // base, and has to be changed along with the outline.
        cairo_pattern_t* gold = cairo_pattern_create_linear(0, 10, 0, 90);
        cairo_pattern_add_color_stop_rgb(gold, 0, 1.0, 0.93, 0.45);
        cairo_pattern_add_color_stop_rgb(gold, 1, 0.9, 0.55, 0.05);
        cairo_set_source(c, gold);
        cairo_fill_preserve(c);
        cairo_pattern_destroy(gold);
        cairo_set_line_width(c, 4);
        SetColour(c, Rgba::Hex(0x9A5A00));
        cairo_stroke(c);
        Disc(canvas, 70, 70, 9, Rgba::Hex(0xE0245E));
        Save(canvas, artDir, "Hud/CharacterCrown", SpriteInfo{1}, manifest);
    }
}

}  // namespace

// Each part draws on canvases of its own, so no colour, line width or path carries over from one
// picture to the next.
void DrawHudPictures(const std::string& artDir, SpriteManifest& manifest) {
    // The pictures are all named under "Hud/", so the folder is made before the first is saved. An
    // existing folder is no error, while a failure to create one throws.
    std::filesystem::create_directories(artDir + "/Hud");
    DrawEndInfoPulse(artDir, manifest);
    DrawAddedBadges(artDir, manifest);
    DrawClock(artDir, manifest);
    DrawCheck(artDir, manifest);
    DrawPause(artDir, manifest);
    DrawGoalPlate(artDir, manifest);
    DrawFloorGoals(artDir, manifest);
    DrawTilesGoal(artDir, manifest);
    DrawGoalMarks(artDir, manifest);
    DrawBannersAndEffects(artDir, manifest);
    DrawCharacterParts(artDir, manifest);
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
