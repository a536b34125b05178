// The single-tile activator: a glowing gold-white orb about 0.4 tile across, the sparks of its
// trail, and the warm glow a single tile shows before it clears.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Pictures.h"

namespace Tavorin::Tessaro::Tools::ArtGen {
namespace {

constexpr double kPpu = 2;

void Save(const Canvas& canvas, const std::string& artDir, const std::string& name, SpriteManifest& manifest) {
    canvas.SavePng(artDir + "/" + name + ".png");
    manifest.Add(name, SpriteInfo{kPpu});
}

// A radial gradient disc from `inner` at the centre to `outer` at radius r.
void RadialDisc(cairo_t* c, double cx, double cy, double r, Rgba inner, Rgba mid, Rgba outer) {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(pattern, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(pattern, 0.45, mid.r, mid.g, mid.b, mid.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_arc(c, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(c, pattern);
    cairo_fill(c);
    cairo_pattern_destroy(pattern);
}

// 40 units of orb inside a halo: 112 pixels at 2 pixels a unit.
void DrawOrb(const std::string& artDir, SpriteManifest& manifest) {
    constexpr int size = 112;
    constexpr double centre = size / 2.0;
    Canvas canvas(size, size);
    cairo_t* c = canvas.Context();
    RadialDisc(c, centre, centre, centre, Rgba::Hex(0xFFE9A0, 0.75), Rgba::Hex(0xFFC44A, 0.35), Rgba::Hex(0xFF9A1F, 0));
    RadialDisc(c, centre, centre, 40, Rgba::Hex(0xFFFFFF), Rgba::Hex(0xFFF3C4), Rgba::Hex(0xF5B83A));
    // A bright catch-light up and left.
    RadialDisc(c, centre - 13, centre - 13, 13, Rgba::Hex(0xFFFFFF, 0.95), Rgba::Hex(0xFFFFFF, 0.5), Rgba::Hex(0xFFFFFF, 0));
    Save(canvas, artDir, "Effects/ActivatorOrb", manifest);
}

// One spark of the trail: a soft gold dot with a white core.
void DrawSpark(const std::string& artDir, SpriteManifest& manifest) {
    constexpr int size = 32;
    Canvas canvas(size, size);
    RadialDisc(canvas.Context(), 16, 16, 16, Rgba::Hex(0xFFFFFF), Rgba::Hex(0xFFD76A, 0.8), Rgba::Hex(0xFF9A1F, 0));
    Save(canvas, artDir, "Effects/ActivatorSpark", manifest);
}

// A ring of warm light, brighter at its rim, laid over a single tile while it warms up.
void DrawWarmUpGlow(const std::string& artDir, SpriteManifest& manifest) {
    constexpr int size = 128;
    constexpr double centre = size / 2.0;
    Canvas canvas(size, size);
    cairo_t* c = canvas.Context();
    cairo_pattern_t* pattern = cairo_pattern_create_radial(centre, centre, 0, centre, centre, centre);
    cairo_pattern_add_color_stop_rgba(pattern, 0, 1, 0.95, 0.75, 0.15);
    cairo_pattern_add_color_stop_rgba(pattern, 0.7, 1, 0.85, 0.4, 0.7);
    cairo_pattern_add_color_stop_rgba(pattern, 1, 1, 0.7, 0.2, 0);
    cairo_arc(c, centre, centre, centre, 0, 2 * M_PI);
    cairo_set_source(c, pattern);
    cairo_fill(c);
    cairo_pattern_destroy(pattern);
    Save(canvas, artDir, "Effects/WarmUpGlow", manifest);
}

}  // namespace

void DrawActivatorPictures(const std::string& artDir, SpriteManifest& manifest) {
    DrawOrb(artDir, manifest);
    DrawSpark(artDir, manifest);
    DrawWarmUpGlow(artDir, manifest);
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
