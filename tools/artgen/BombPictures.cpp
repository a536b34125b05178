// The bomb mode's pieces: the round hammer and joker buttons with their count badge and "+",
// the tray with the bomb's ribbon, the glow behind the holder, the pointer beam and its ring
// marker, the activate and cancel buttons, the booster slot's frame, and the booster beam
// with its arrival burst.
#include <cmath>
#include <filesystem>
#include <tuple>

#include "Canvas.h"
#include "Pictures.h"
#include "UiPicture.h"

namespace Tavorin::Tessaro::Tools::ArtGen {

namespace {

// Paints the bomb mode's interface pictures with cairo and registers each one in the sprite
// manifest under its "Bombs/" name. One entry point makes the output folder and then runs three
// independent drawing steps, which share nothing but the folder path and the manifest. Within a
// step each picture sits in its own block with its own canvas, so no colour, line width or
// leftover path carries over to the next picture. Paint goes on from back to front: shadow, rim,
// gradient, bevel, then the symbol on top.
constexpr double kPi = 3.14159265358979323846;

// The colour stays the context's source until another call replaces it, so it must be set again
// after a helper that installs a gradient, as Glow does.
void Source(cairo_t* c, Rgba colour) { cairo_set_source_rgba(c, colour.r, colour.g, colour.b, colour.a); }

// A round button lit from above with a white rim.
void RoundButton(const Canvas& canvas, double size, unsigned top, unsigned bottom) {
    // The 6 pixel margin leaves room for the shadow, which is dropped by 4. For size 180 the disc
    // is 168 wide with radius 84, and the coloured face inside it is 156 wide with radius 78,
    // which leaves a white ring 6 pixels wide.
    const Box disc{6, 6, size - 12, size - 12};
    canvas.Shadow([&](cairo_t* s) { AddRoundedRect(s, disc, disc.w / 2); }, 0, 4, 5, Rgba::Hex(0x000000, 0.4));
    canvas.Fill(disc, disc.w / 2, Rgba::Hex(0xFFFFFF));
    canvas.FillVerticalGradient(disc.Inset(6), (disc.w - 12) / 2, Rgba::Hex(top), Rgba::Hex(bottom));
    canvas.Bevel(disc.Inset(6), (disc.w - 12) / 2, 4, 0.4, 0.25);
}

// Fades from the given colour at the centre to nothing at radius r. The outer stop keeps the same
// red, green and blue and drops just the alpha, so the glow thins out without turning grey. The
// gradient is still the context's source on return, so callers set their own colour before they
// draw more.
void Glow(const Canvas& canvas, double cx, double cy, double r, Rgba inner) {
    cairo_t* c = canvas.Context();
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(glow, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(glow, 1, inner.r, inner.g, inner.b, 0);
    // Without a fresh path the arc would be joined by a line to any current point left on the
    // context.
    cairo_new_path(c);
    cairo_arc(c, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(c, glow);
    cairo_fill(c);
    // The context holds its own reference to the pattern, so this releases just the one taken at
    // creation.
    cairo_pattern_destroy(glow);
}

void DrawButtons(const std::string& artDir, SpriteManifest& manifest) {
    {
        Canvas canvas(180, 180);
        RoundButton(canvas, 180, 0x7FD0FF, 0x2F6FC4);
        Save(canvas, artDir, "Bombs/PowerUpButton", SpriteInfo{kUiPixelsPerUnit}, manifest);
    }
    {
        // The "+" that offers a power-up for sale.
        Canvas canvas(80, 80);
        RoundButton(canvas, 80, 0x9BE86A, 0x3C9A2A);
        cairo_t* c = canvas.Context();
        Source(c, Rgba::Hex(0xFFFFFF));
        // The two bars cross at the centre, (40, 40). Both run in the same direction, so the
        // default winding rule fills their 12 by 12 overlap; an even-odd rule would leave a hole
        // there.
        cairo_rectangle(c, 34, 20, 12, 40);
        cairo_rectangle(c, 20, 34, 40, 12);
        cairo_fill(c);
        Save(canvas, artDir, "Bombs/Plus", SpriteInfo{kUiPixelsPerUnit}, manifest);
    }
    {
        // Activate: a green round button with a spark.
        Canvas canvas(200, 200);
        RoundButton(canvas, 200, 0xA6F06E, 0x35972A);
        cairo_t* c = canvas.Context();
        cairo_new_path(c);
        // Sixteen corners, 22.5 degrees apart, alternate between radius 58 and 24, which gives
        // eight points. The quarter turn taken off puts the first at the top, since y grows
        // downwards: i = 0 lands on (100, 42), i = 1 on about (109, 78).
        for (int i = 0; i < 16; ++i) {
            const double a = i * kPi / 8 - kPi / 2, r = i % 2 == 0 ? 58 : 24;
            if (i == 0) cairo_move_to(c, 100 + r * std::cos(a), 100 + r * std::sin(a));
            else cairo_line_to(c, 100 + r * std::cos(a), 100 + r * std::sin(a));
        }
        cairo_close_path(c);
        Source(c, Rgba::Hex(0xFFF6C8));
        cairo_fill(c);
        Save(canvas, artDir, "Bombs/ActivateButton", SpriteInfo{kUiPixelsPerUnit}, manifest);
    }
    {
        // Cancel: a red round button with a cross.
        Canvas canvas(120, 120);
        RoundButton(canvas, 120, 0xFF8A7A, 0xC0392B);
        cairo_t* c = canvas.Context();
        cairo_set_line_width(c, 14);
        // Round caps add half the line width, 7 pixels, beyond each end of the cross.
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        Source(c, Rgba::Hex(0xFFFFFF));
        cairo_move_to(c, 40, 40);
        cairo_line_to(c, 80, 80);
        cairo_move_to(c, 80, 40);
        cairo_line_to(c, 40, 80);
        cairo_stroke(c);
        Save(canvas, artDir, "Bombs/CancelButton", SpriteInfo{kUiPixelsPerUnit}, manifest);
    }
}

void DrawTray(const std::string& artDir, SpriteManifest& manifest) {
    {
        // The ribbon under the bomb's name, its tails folded behind the ends.
        Canvas canvas(720, 160);
        cairo_t* c = canvas.Context();
        // The sign mirrors one outline about x = 360. The left tail runs from x = 80 out to 8 with
        // its notch at 48, the right one from 640 out to 712 with its notch at 672.
        for (const double side : {-1.0, 1.0}) {
            const double x = side < 0 ? 8 : 712;
            cairo_new_path(c);
            cairo_move_to(c, 360 + side * 280, 50);
            cairo_line_to(c, x, 56);
            cairo_line_to(c, x - side * 40, 96);
            cairo_line_to(c, x, 136);
            cairo_line_to(c, 360 + side * 280, 136);
            cairo_close_path(c);
            Source(c, Rgba::Hex(0xB4501A).Scaled(0.75));
            cairo_fill(c);
        }
        // The body spans x = 70 to 650, so it covers the inner ends of the tails by 10 pixels. It
        // has to be painted after them to look folded in front.
        const Box body{70, 24, 580, 112};
        canvas.Shadow([&](cairo_t* s) { AddRoundedRect(s, body, 30); }, 0, 5, 6, Rgba::Hex(0x000000, 0.45));
        canvas.Fill(body, 30, Rgba::Hex(0xFFE3B0));
        canvas.FillVerticalGradient(body.Inset(7), 24, Rgba::Hex(0xF2994A), Rgba::Hex(0xB4501A));
        canvas.Bevel(body.Inset(7), 24, 4, 0.35, 0.25);
        Save(canvas, artDir, "Bombs/NameRibbon", SpriteInfo{kUiPixelsPerUnit}, manifest);
    }
    {
        Canvas canvas(400, 160);
        canvas.Shadow([&](cairo_t* s) { AddRoundedRect(s, Box{8, 8, 384, 144}, 48); }, 0, 4, 6, Rgba::Hex(0x000000, 0.45));
        canvas.Fill(Box{8, 8, 384, 144}, 48, Rgba::Hex(0xE8D6B0));
        canvas.FillVerticalGradient(Box{14, 14, 372, 132}, 42, Rgba::Hex(0x6B4E9B), Rgba::Hex(0x3B2566));
        // The border of 56 is the 8 pixel margin plus the corner radius of 48, so the curves lie
        // wholly inside the corner pieces. Change the margin or the radius and this must follow.
        Save(canvas, artDir, "Bombs/TrayBack", Sliced(56, 56, 56, 56), manifest);
    }
    {
        Canvas canvas(320, 320);
        // Radius 158 on a half width of 160 lets the glow reach zero before the picture's edge, so
        // no square outline shows.
        Glow(canvas, 160, 160, 158, Rgba::Hex(0xFFE27A, 0.9));
        Save(canvas, artDir, "Bombs/HolderGlow", SpriteInfo{1}, manifest);
    }
    {
        // The pointer: a tapered translucent beam, white so the bomb's tint colours it;
        // brightest at its foot, and still wide enough at its tip to be seen reaching the marker.
        Canvas canvas(120, 400);
        cairo_t* c = canvas.Context();
        // The gradient runs upwards, so stop 0 is the foot at y = 400 and stop 1 the tip at y = 0.
        // Halfway up the opacity is 0.65, and the beam has narrowed from 112 pixels to 72 on its
        // way to 32.
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 400, 0, 0);
        cairo_pattern_add_color_stop_rgba(fade, 0, 1, 1, 1, 0.85);
        cairo_pattern_add_color_stop_rgba(fade, 1, 1, 1, 1, 0.45);
        cairo_new_path(c);
        cairo_move_to(c, 4, 400);
        cairo_line_to(c, 44, 0);
        cairo_line_to(c, 76, 0);
        cairo_line_to(c, 116, 400);
        cairo_close_path(c);
        cairo_set_source(c, fade);
        cairo_fill(c);
        cairo_pattern_destroy(fade);
        Save(canvas, artDir, "Bombs/Pointer", SpriteInfo{1}, manifest);
    }
    {
        Canvas canvas(160, 160);
        cairo_t* c = canvas.Context();
        Glow(canvas, 80, 80, 78, Rgba::Hex(0xFFFFFF, 0.35));
        // Each stroke is centred on its radius: the white ring covers 57 to 67 and the gold one
        // 41.5 to 46.5, so the glow shows through between them.
        for (const auto& [r, w, colour] : {std::tuple{62.0, 10.0, 0xFFFFFFu}, std::tuple{44.0, 5.0, 0xFFD45Au}}) {
            cairo_new_path(c);
            cairo_arc(c, 80, 80, r, 0, 2 * kPi);
            cairo_set_line_width(c, w);
            Source(c, Rgba::Hex(colour, 0.95));
            cairo_stroke(c);
        }
        Save(canvas, artDir, "Bombs/TargetRing", SpriteInfo{1}, manifest);
    }
}

void DrawSlotAndBeam(const std::string& artDir, SpriteManifest& manifest) {
    {
        Canvas canvas(220, 220);
        canvas.Shadow([&](cairo_t* s) { AddRoundedRect(s, Box{8, 8, 204, 204}, 44); }, 0, 4, 6, Rgba::Hex(0x000000, 0.45));
        canvas.Fill(Box{8, 8, 204, 204}, 44, Rgba::Hex(0xFFE3A0));
        // The face is inset 8 pixels from the pale plate, which stays visible as the frame's
        // border.
        canvas.FillVerticalGradient(Box{16, 16, 188, 188}, 38, Rgba::Hex(0x4FA3E0), Rgba::Hex(0x1F4F8F));
        canvas.Bevel(Box{16, 16, 188, 188}, 38, 4, 0.35, 0.25);
        Save(canvas, artDir, "Bombs/SlotFrame", SpriteInfo{kUiPixelsPerUnit}, manifest);
    }
    {
        // The beam: a bright streak with a hot head.
        Canvas canvas(96, 96);
        Glow(canvas, 48, 48, 46, Rgba::Hex(0xFFF0A0, 0.95));
        // Painted second so that its opaque white centre covers the yellow one; beyond radius 20
        // just the wider glow remains.
        Glow(canvas, 48, 48, 20, Rgba::Hex(0xFFFFFF, 1));
        Save(canvas, artDir, "Bombs/Beam", SpriteInfo{1}, manifest);
    }
    {
        Canvas canvas(200, 200);
        cairo_t* c = canvas.Context();
        Glow(canvas, 100, 100, 98, Rgba::Hex(0xFFE98A, 0.8));
        cairo_set_line_width(c, 6);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        // Glow left its gradient as the source, so the rays need their colour set here.
        Source(c, Rgba::Hex(0xFFFFFF, 0.9));
        // Twelve rays, 30 degrees apart, gather in one path and are stroked together. The first
        // runs from (140, 100) to (190, 100); with the round caps they reach radius 93, still
        // within the glow's 98.
        for (int i = 0; i < 12; ++i) {
            const double a = i * kPi / 6;
            cairo_move_to(c, 100 + 40 * std::cos(a), 100 + 40 * std::sin(a));
            cairo_line_to(c, 100 + 90 * std::cos(a), 100 + 90 * std::sin(a));
        }
        cairo_stroke(c);
        Save(canvas, artDir, "Bombs/BeamBurst", SpriteInfo{1}, manifest);
    }
}

}  // namespace

void DrawBombPictures(const std::string& artDir, SpriteManifest& manifest) {
    // The folder must exist before the first picture is saved, because cairo's PNG writer does not
    // create directories. An existing folder is left as it is, and a failure throws before
    // anything is drawn.
    std::filesystem::create_directories(artDir + "/Bombs");
    DrawButtons(artDir, manifest);
    DrawTray(artDir, manifest);
    DrawSlotAndBeam(artDir, manifest);
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
