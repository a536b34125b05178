// Full-screen pictures: the loading screen's background and the dimming cover behind popups.
#include <cmath>
#include <cstdint>

#include "Canvas.h"
#include "Pictures.h"

namespace Tavorin::Tessaro::Tools::ArtGen {
namespace {

// Drawn at half the UI's reference resolution (1080 x 1920) and stretched over the screen:
// the picture is soft, so the scaling does not show.
constexpr int kBackgroundWidth = 540;
constexpr int kBackgroundHeight = 960;

// A small fixed generator, so the scattered tiles lie in the same places on every build.
struct Scatter {
    std::uint32_t state = 0x2545F491u;
    double Next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / static_cast<double>(1u << 24);
    }
};

void DrawFaintTile(const Canvas& canvas, double x, double y, double size, double angle, double alpha) {
    cairo_t* c = canvas.Context();
    cairo_save(c);
    cairo_translate(c, x, y);
    cairo_rotate(c, angle);
    cairo_scale(c, size, size);
    const Box tile{-24, -29, 48, 58};
    canvas.Fill(tile, 9, Rgba::Hex(0xFFFFFF, alpha));
    canvas.Stroke(tile, 9, Rgba::Hex(0xFFFFFF, alpha * 1.6), 2);
    canvas.Stroke(tile.Inset(7), 5, Rgba::Hex(0xFFFFFF, alpha), 1.5);
    cairo_restore(c);
}

// Deep violet at the top to teal at the bottom, a warm glow where the title stands, faint
// tiles drifting across, and a vignette that keeps the eye in the middle.
void DrawLoadingBackground(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(kBackgroundWidth, kBackgroundHeight);
    cairo_t* c = canvas.Context();
    const double w = kBackgroundWidth, h = kBackgroundHeight;

    PatternPtr sky(cairo_pattern_create_linear(0, 0, 0, h));
    cairo_pattern_add_color_stop_rgb(sky.get(), 0, 0.20, 0.10, 0.40);
    cairo_pattern_add_color_stop_rgb(sky.get(), 0.55, 0.16, 0.20, 0.48);
    cairo_pattern_add_color_stop_rgb(sky.get(), 1, 0.05, 0.33, 0.42);
    cairo_set_source(c, sky.get());
    cairo_paint(c);

    PatternPtr glow(cairo_pattern_create_radial(w / 2, h * 0.36, 0, w / 2, h * 0.36, w * 0.75));
    cairo_pattern_add_color_stop_rgba(glow.get(), 0, 1.0, 0.83, 0.55, 0.42);
    cairo_pattern_add_color_stop_rgba(glow.get(), 0.45, 1.0, 0.62, 0.45, 0.12);
    cairo_pattern_add_color_stop_rgba(glow.get(), 1, 1.0, 0.6, 0.4, 0);
    cairo_set_source(c, glow.get());
    cairo_paint(c);

    Scatter scatter;
    for (int placed = 0; placed < 20;) {
        const double x = scatter.Next() * w, y = scatter.Next() * h;
        const double size = 0.6 + scatter.Next() * 0.9;
        const double angle = (scatter.Next() - 0.5) * 1.2;
        const double alpha = 0.04 + scatter.Next() * 0.06;
        // The band of the logo and the title stays clear, so they stand on a calm ground.
        if (y > h * 0.17 && y < h * 0.52) continue;
        ++placed;
        DrawFaintTile(canvas, x, y, size, angle, alpha);
    }

    PatternPtr vignette(cairo_pattern_create_radial(w / 2, h / 2, h * 0.3, w / 2, h / 2, h * 0.75));
    cairo_pattern_add_color_stop_rgba(vignette.get(), 0, 0, 0, 0.05, 0);
    cairo_pattern_add_color_stop_rgba(vignette.get(), 1, 0, 0, 0.05, 0.55);
    cairo_set_source(c, vignette.get());
    cairo_paint(c);

    canvas.SavePng(artDir + "/UI/LoadingBackground.png");
    manifest.Add("UI/LoadingBackground", SpriteInfo{0.5});
}

// The cover behind a popup: see-through dark, a little deeper at the edges. Its alpha is in
// the picture, so the popup's fades can run the graphic's own alpha from 0 to 1.
void DrawPopupCover(const std::string& artDir, SpriteManifest& manifest) {
    constexpr int kSize = 128;
    Canvas canvas(kSize, kSize);
    cairo_t* c = canvas.Context();
    PatternPtr dim(cairo_pattern_create_radial(kSize / 2.0, kSize / 2.0, 0, kSize / 2.0, kSize / 2.0, kSize * 0.72));
    cairo_pattern_add_color_stop_rgba(dim.get(), 0, 0.02, 0.01, 0.06, 0.5);
    cairo_pattern_add_color_stop_rgba(dim.get(), 1, 0.02, 0.01, 0.06, 0.75);
    cairo_set_source(c, dim.get());
    cairo_paint(c);
    canvas.SavePng(artDir + "/UI/PopupCover.png");
    manifest.Add("UI/PopupCover", SpriteInfo{1});
}

}  // namespace

void DrawScreenPictures(const std::string& artDir, SpriteManifest& manifest) {
    DrawLoadingBackground(artDir, manifest);
    DrawPopupCover(artDir, manifest);
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
