// The breaker's fireball, drawn heading right: a flame orb with a tapering tail of fire
// behind it, its bright core as a picture of its own (the core goes out the moment the
// fireball hits), and the white crack that spreads over an ice tile the fireball hits.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Pictures.h"

namespace Tavorin::Tessaro::Tools::ArtGen {
namespace {

constexpr double kPpu = 2;

void Save(const Canvas& canvas, const std::string& artDir, const std::string& name, SpriteManifest& manifest,
          double pivotX = 0.5, double pivotY = 0.5) {
    canvas.SavePng(artDir + "/" + name + ".png");
    SpriteInfo info{kPpu};
    info.pivotX = pivotX;
    info.pivotY = pivotY;
    manifest.Add(name, info);
}

void RadialDisc(cairo_t* c, double cx, double cy, double r, Rgba inner, Rgba mid, Rgba outer) {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(pattern, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(pattern, 0.5, mid.r, mid.g, mid.b, mid.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_arc(c, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(c, pattern);
    cairo_fill(c);
    cairo_pattern_destroy(pattern);
}

// A flame tongue from the orb's rim back to the tail's tip, fading as it goes.
void Tongue(cairo_t* c, double headX, double cy, double tipX, double halfWidth, double wobble, Rgba head, Rgba tip) {
    cairo_move_to(c, headX, cy - halfWidth);
    cairo_curve_to(c, headX - (headX - tipX) * 0.35, cy - halfWidth * 1.1 + wobble, headX - (headX - tipX) * 0.7,
                   cy - halfWidth * 0.4 - wobble, tipX, cy + wobble * 0.3);
    cairo_curve_to(c, headX - (headX - tipX) * 0.7, cy + halfWidth * 0.4 + wobble, headX - (headX - tipX) * 0.35,
                   cy + halfWidth * 1.1 - wobble, headX, cy + halfWidth);
    cairo_close_path(c);
    cairo_pattern_t* pattern = cairo_pattern_create_linear(headX, cy, tipX, cy);
    cairo_pattern_add_color_stop_rgba(pattern, 0, head.r, head.g, head.b, head.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, tip.r, tip.g, tip.b, tip.a);
    cairo_set_source(c, pattern);
    cairo_fill(c);
    cairo_pattern_destroy(pattern);
}

// Drawn at kScale times the first sketch: an orb of 58 units across, about two thirds of a
// tile, and a tail of about a tile and a half. The pivot sits on the orb's centre, so the
// fireball flies to its target by its head.
constexpr double kScale = 1.6;

void DrawFireball(const std::string& artDir, SpriteManifest& manifest) {
    constexpr int width = static_cast<int>(240 * kScale), height = static_cast<int>(112 * kScale);
    constexpr double cy = height / 2.0, cx = width - 56.0 * kScale;
    Canvas canvas(width, height);
    cairo_t* c = canvas.Context();
    const auto k = [](double v) { return v * kScale; };
    RadialDisc(c, cx, cy, k(56), Rgba::Hex(0xFFB347, 0.7), Rgba::Hex(0xFF6A1A, 0.35), Rgba::Hex(0xD92B0B, 0));
    Tongue(c, cx, cy, k(4), k(30), k(6), Rgba::Hex(0xFF7A1C, 0.9), Rgba::Hex(0xB3200A, 0));
    Tongue(c, cx, cy - k(4), k(40), k(20), k(-8), Rgba::Hex(0xFFB13B, 0.9), Rgba::Hex(0xFF5A14, 0));
    Tongue(c, cx, cy + k(3), k(70), k(12), k(5), Rgba::Hex(0xFFE08A, 0.95), Rgba::Hex(0xFF9A2A, 0));
    RadialDisc(c, cx, cy, k(36), Rgba::Hex(0xFFD36B), Rgba::Hex(0xFF8A1F), Rgba::Hex(0xE23A0C, 0.9));
    Save(canvas, artDir, "Effects/Fireball", manifest, cx / width, 0.5);
}

// The white-hot heart of the orb.
void DrawCore(const std::string& artDir, SpriteManifest& manifest) {
    constexpr int size = static_cast<int>(64 * kScale);
    Canvas canvas(size, size);
    RadialDisc(canvas.Context(), size / 2.0, size / 2.0, size / 2.0, Rgba::Hex(0xFFFFFF), Rgba::Hex(0xFFF4C2, 0.9),
               Rgba::Hex(0xFFD060, 0));
    Save(canvas, artDir, "Effects/FireballCore", manifest);
}

// A star of cracks over a pale frost disc, one tile across.
void DrawIceCrack(const std::string& artDir, SpriteManifest& manifest) {
    constexpr int size = 128;
    constexpr double centre = size / 2.0;
    Canvas canvas(size, size);
    cairo_t* c = canvas.Context();
    RadialDisc(c, centre, centre, centre, Rgba::Hex(0xF2FBFF, 0.65), Rgba::Hex(0xBFE6FF, 0.35), Rgba::Hex(0x8CCBF2, 0));
    // Seven crack lines, each bending once, with a short branch: fixed angles, no random draw.
    constexpr double angles[] = {0.2, 1.05, 1.9, 2.6, 3.5, 4.4, 5.4};
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        // A blue shadow under a white line.
        if (pass == 0)
            cairo_set_source_rgba(c, 0.35, 0.6, 0.85, 0.8);
        else
            cairo_set_source_rgba(c, 1, 1, 1, 0.95);
        cairo_set_line_width(c, pass == 0 ? 4.5 : 2.2);
        for (double a : angles) {
            const double bend = a + 0.25;
            const double x1 = centre + std::cos(a) * 24, y1 = centre + std::sin(a) * 24;
            const double x2 = centre + std::cos(bend) * 54, y2 = centre + std::sin(bend) * 54;
            cairo_move_to(c, centre, centre);
            cairo_line_to(c, x1, y1);
            cairo_line_to(c, x2, y2);
            cairo_move_to(c, x1, y1);
            cairo_line_to(c, x1 + std::cos(a - 0.7) * 16, y1 + std::sin(a - 0.7) * 16);
            cairo_stroke(c);
        }
    }
    Save(canvas, artDir, "Effects/IceCrackStar", manifest);
}

}  // namespace

void DrawBreakerPictures(const std::string& artDir, SpriteManifest& manifest) {
    DrawFireball(artDir, manifest);
    DrawCore(artDir, manifest);
    DrawIceCrack(artDir, manifest);
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
