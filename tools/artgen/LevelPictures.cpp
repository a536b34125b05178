// The level screen's pictures: a calm background for each level group, the flat floor tile
// and the marker the hint puts on a tile.
#include <cmath>
#include <cstdint>

#include "Canvas.h"
#include "Pictures.h"

namespace Tavorin::Tessaro::Tools::ArtGen {
namespace {

// Drawn at half the UI's reference resolution, taller than 16:9 so a tall phone is filled too
// (the image stretches over the canvas; the pattern is soft enough not to show it).
constexpr int kBackgroundWidth = 540;
constexpr int kBackgroundHeight = 1170;

struct Scatter {
    std::uint32_t state;
    double Next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / static_cast<double>(1u << 24);
    }
};

struct BackgroundStyle {
    const char* name;
    Rgba top, middle, bottom;
    Rgba glow;
    std::uint32_t seed;
};

// A gradient sky, a soft light behind the board and faint diamonds scattered over it.
void DrawBackground(const BackgroundStyle& style, const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(kBackgroundWidth, kBackgroundHeight);
    cairo_t* c = canvas.Context();
    const double w = kBackgroundWidth, h = kBackgroundHeight;
    PatternPtr sky(cairo_pattern_create_linear(0, 0, 0, h));
    cairo_pattern_add_color_stop_rgb(sky.get(), 0, style.top.r, style.top.g, style.top.b);
    cairo_pattern_add_color_stop_rgb(sky.get(), 0.5, style.middle.r, style.middle.g, style.middle.b);
    cairo_pattern_add_color_stop_rgb(sky.get(), 1, style.bottom.r, style.bottom.g, style.bottom.b);
    cairo_set_source(c, sky.get());
    cairo_paint(c);

    PatternPtr glow(cairo_pattern_create_radial(w / 2, h * 0.47, 0, w / 2, h * 0.47, w * 0.8));
    cairo_pattern_add_color_stop_rgba(glow.get(), 0, style.glow.r, style.glow.g, style.glow.b, 0.35);
    cairo_pattern_add_color_stop_rgba(glow.get(), 1, style.glow.r, style.glow.g, style.glow.b, 0);
    cairo_set_source(c, glow.get());
    cairo_paint(c);

    Scatter scatter{style.seed};
    for (int i = 0; i < 46; ++i) {
        const double x = scatter.Next() * w, y = scatter.Next() * h;
        const double size = 4 + scatter.Next() * 10, alpha = 0.05 + scatter.Next() * 0.08;
        cairo_save(c);
        cairo_translate(c, x, y);
        cairo_rotate(c, M_PI / 4);
        cairo_rectangle(c, -size / 2, -size / 2, size, size);
        cairo_set_source_rgba(c, 1, 1, 1, alpha);
        cairo_fill(c);
        cairo_restore(c);
    }

    PatternPtr vignette(cairo_pattern_create_radial(w / 2, h / 2, h * 0.3, w / 2, h / 2, h * 0.72));
    cairo_pattern_add_color_stop_rgba(vignette.get(), 0, 0, 0, 0.04, 0);
    cairo_pattern_add_color_stop_rgba(vignette.get(), 1, 0, 0, 0.04, 0.5);
    cairo_set_source(c, vignette.get());
    cairo_paint(c);

    const std::string name = std::string("Backgrounds/") + style.name;
    canvas.SavePng(artDir + "/" + name + ".png");
    manifest.Add(name, SpriteInfo{0.5});
}

// The floor: a flat slab of the tile's size, a little darker at its rim, centred like the faces.
void DrawFloor(const std::string& artDir, SpriteManifest& manifest) {
    constexpr double ppu = 2, w = 96 * ppu, h = 116 * ppu, margin = 4;
    Canvas canvas(static_cast<int>(w + 2 * margin), static_cast<int>(h + 2 * margin));
    const Box slab{margin + 3, margin + 3, w - 6, h - 6};
    canvas.FillVerticalGradient(slab, 14, Rgba::Hex(0x3B6E8F, 0.55), Rgba::Hex(0x2B5370, 0.55));
    canvas.Stroke(slab, 14, Rgba::Hex(0x9FD3F0, 0.45), 3);
    canvas.Stroke(slab.Inset(10), 8, Rgba::Hex(0x9FD3F0, 0.18), 2);
    canvas.SavePng(artDir + "/Tiles/Floor.png");
    manifest.Add("Tiles/Floor", SpriteInfo{ppu});
}

// The hint marker: a glowing golden frame a little larger than a tile face, with a small
// arrow above it pointing down at the tile.
void DrawTileTip(const std::string& artDir, SpriteManifest& manifest) {
    constexpr double ppu = 2, faceW = 96 * ppu, faceH = 116 * ppu, pad = 26, arrowRoom = 64;
    const int width = static_cast<int>(faceW + 2 * pad), height = static_cast<int>(faceH + 2 * pad + arrowRoom);
    Canvas canvas(width, height);
    cairo_t* c = canvas.Context();
    const Box frame{pad - 6, arrowRoom + pad - 6, faceW + 12, faceH + 12};
    canvas.Shadow([&](cairo_t* cr) { AddRoundedRect(cr, frame, 24); }, 0, 0, 12, Rgba::Hex(0xFFD54A, 0.9));
    cairo_save(c);
    cairo_set_operator(c, CAIRO_OPERATOR_CLEAR);
    AddRoundedRect(c, frame.Inset(6), 20);
    cairo_fill(c);
    cairo_restore(c);
    canvas.Stroke(frame, 24, Rgba::Hex(0xFFE27A), 7);
    canvas.Stroke(frame.Inset(-3), 26, Rgba::Hex(0xB8860B, 0.8), 2);
    // The arrow.
    const double cx = width / 2.0, tipY = arrowRoom + pad - 14;
    cairo_move_to(c, cx, tipY);
    cairo_line_to(c, cx - 26, tipY - 36);
    cairo_line_to(c, cx - 10, tipY - 36);
    cairo_line_to(c, cx - 10, tipY - 60);
    cairo_line_to(c, cx + 10, tipY - 60);
    cairo_line_to(c, cx + 10, tipY - 36);
    cairo_line_to(c, cx + 26, tipY - 36);
    cairo_close_path(c);
    cairo_set_source_rgba(c, 1.0, 0.84, 0.3, 1);
    cairo_fill_preserve(c);
    cairo_set_source_rgba(c, 0.55, 0.35, 0.02, 1);
    cairo_set_line_width(c, 3);
    cairo_stroke(c);
    canvas.SavePng(artDir + "/Level/TileTip.png");
    // Held at the middle of the frame, so the marker placed on a tile frames its face.
    const double pivotY = 1 - (frame.y + frame.h / 2) / height;
    manifest.Add("Level/TileTip", SpriteInfo{ppu, 0.5, pivotY});
}

}  // namespace

void DrawLevelPictures(const std::string& artDir, SpriteManifest& manifest) {
    const BackgroundStyle styles[] = {
        {"Map", Rgba::Hex(0x1F5F73), Rgba::Hex(0x2C7E86), Rgba::Hex(0x17444F), Rgba::Hex(0xFFF1C2), 0x51A7u},
        {"LevelEvent", Rgba::Hex(0x4A1F6E), Rgba::Hex(0x7A2F7F), Rgba::Hex(0x2D1446), Rgba::Hex(0xFFC9E8), 0x7E3Bu},
        {"Unknown", Rgba::Hex(0x3A3F4A), Rgba::Hex(0x4D5563), Rgba::Hex(0x252A33), Rgba::Hex(0xE6ECF5), 0x1234u},
    };
    for (const auto& style : styles) DrawBackground(style, artDir, manifest);
    DrawFloor(artDir, manifest);
    DrawTileTip(artDir, manifest);
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
