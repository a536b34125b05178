// The level event's map: the meadow its path winds over, the stepping stones of the path and
// the start's flag.
#include <cmath>
#include <filesystem>
#include <string>

#include "Canvas.h"
#include "Pictures.h"
#include "UiPicture.h"

namespace Tavorin::Tessaro::Tools::ArtGen {
namespace {

void SetColour(cairo_t* c, Rgba colour) { cairo_set_source_rgba(c, colour.r, colour.g, colour.b, colour.a); }

// A soft green meadow with lighter glades and tufts of grass, rounded like the panel it lies
// in. Drawn small: it is stretched over the map and has no sharp detail to lose.
void DrawMeadow(const std::string& artDir, SpriteManifest& manifest) {
    constexpr int kWidth = 360, kHeight = 580, kRadius = 22;
    Canvas canvas(kWidth, kHeight);
    cairo_t* c = canvas.Context();
    const Box ground{0, 0, kWidth, kHeight};
    canvas.FillVerticalGradient(ground, kRadius, Rgba::Hex(0xBFE59A), Rgba::Hex(0x8FCB6A));
    // Glades: pale ovals the path can cross without losing its stones against the grass.
    struct Glade {
        double x, y, rx, ry;
    };
    cairo_save(c);
    canvas.RoundedRect(ground, kRadius);
    cairo_clip(c);
    for (const Glade& glade : {Glade{90, 90, 120, 60}, Glade{270, 230, 110, 70}, Glade{80, 380, 120, 70},
                               Glade{280, 500, 110, 60}}) {
        cairo_save(c);
        cairo_translate(c, glade.x, glade.y);
        cairo_scale(c, glade.rx, glade.ry);
        cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(c);
        SetColour(c, Rgba::Hex(0xE2F2B8, 0.55));
        cairo_fill(c);
    }
    // Tufts: three short blades each, scattered on a fixed pattern so every build draws the same.
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(c, 2.2);
    SetColour(c, Rgba::Hex(0x5E9E44, 0.7));
    for (int i = 0; i < 46; ++i) {
        const double x = std::fmod(37.0 + i * 83.0, kWidth - 20.0) + 10;
        const double y = std::fmod(19.0 + i * 127.0, kHeight - 20.0) + 10;
        for (const double lean : {-4.0, 0.0, 4.0}) {
            cairo_move_to(c, x + lean * 0.4, y);
            cairo_line_to(c, x + lean, y - 9 + std::abs(lean) * 0.3);
        }
        cairo_stroke(c);
    }
    cairo_restore(c);
    canvas.Stroke(ground.Inset(1.5), kRadius - 1.5, Rgba::Hex(0x6FA852), 3);
    Save(canvas, artDir, "LevelEvent/Meadow", SpriteInfo{1}, manifest);
}

// A flat stepping stone, lit from above, with its shadow on the grass.
void DrawStone(const std::string& artDir, SpriteManifest& manifest) {
    constexpr int kWidth = 56, kHeight = 44;
    Canvas canvas(kWidth, kHeight);
    cairo_t* c = canvas.Context();
    auto oval = [&](double cx, double cy, double rx, double ry) {
        cairo_save(c);
        cairo_translate(c, cx, cy);
        cairo_scale(c, rx, ry);
        cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(c);
    };
    canvas.Shadow([&](cairo_t*) { oval(28, 25, 24, 15); }, 0, 4, 3, Rgba::Hex(0x2F4A1E, 0.45));
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 6, 0, 40);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0.90, 0.82, 0.68, 1);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0.62, 0.50, 0.38, 1);
    oval(28, 21, 24, 15);
    cairo_set_source(c, shade);
    cairo_fill_preserve(c);
    cairo_pattern_destroy(shade);
    // A dark rim keeps the stone clear against the pale glades.
    cairo_set_line_width(c, 2.5);
    SetColour(c, Rgba::Hex(0x6B5238));
    cairo_stroke(c);
    oval(22, 16, 10, 5);
    SetColour(c, Rgba::Hex(0xFFFFFF, 0.5));
    cairo_fill(c);
    Save(canvas, artDir, "LevelEvent/Stone", SpriteInfo{kUiPixelsPerUnit}, manifest);
}

// The start: a red pennant on a pole planted in a small mound.
void DrawStartFlag(const std::string& artDir, SpriteManifest& manifest) {
    constexpr int kSize = 128;
    Canvas canvas(kSize, kSize);
    cairo_t* c = canvas.Context();
    // The mound.
    cairo_save(c);
    cairo_translate(c, 64, 112);
    cairo_scale(c, 46, 14);
    cairo_arc(c, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_close_path(c);
    cairo_restore(c);
    SetColour(c, Rgba::Hex(0x7A5A36));
    cairo_fill(c);
    // The pole.
    canvas.Fill({50, 14, 7, 98}, 3, Rgba::Hex(0x8B6B47));
    canvas.Fill({51, 14, 2.5, 98}, 1, Rgba::Hex(0xC9A77D));
    // The pennant, waving.
    cairo_move_to(c, 57, 18);
    cairo_curve_to(c, 80, 12, 92, 30, 112, 22);
    cairo_line_to(c, 100, 42);
    cairo_line_to(c, 114, 60);
    cairo_curve_to(c, 92, 66, 80, 50, 57, 58);
    cairo_close_path(c);
    cairo_pattern_t* cloth = cairo_pattern_create_linear(57, 0, 114, 0);
    cairo_pattern_add_color_stop_rgba(cloth, 0, 0.92, 0.26, 0.22, 1);
    cairo_pattern_add_color_stop_rgba(cloth, 1, 0.74, 0.14, 0.14, 1);
    cairo_set_source(c, cloth);
    cairo_fill_preserve(c);
    cairo_pattern_destroy(cloth);
    cairo_set_line_width(c, 2.5);
    SetColour(c, Rgba::Hex(0x7E1B18));
    cairo_stroke(c);
    // The knob on top.
    cairo_arc(c, 53.5, 12, 6, 0, 2 * M_PI);
    SetColour(c, Rgba::Hex(0xF2C230));
    cairo_fill(c);
    Save(canvas, artDir, "LevelEvent/StartFlag", SpriteInfo{kUiPixelsPerUnit}, manifest);
}

}  // namespace

void DrawLevelEventPictures(const std::string& artDir, SpriteManifest& manifest) {
    std::filesystem::create_directories(artDir + "/LevelEvent");
    DrawMeadow(artDir, manifest);
    DrawStone(artDir, manifest);
    DrawStartFlag(artDir, manifest);
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
