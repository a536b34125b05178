// The shop's pictures: the five diamond packs, whose piles grow from one gem to a heap, the
// gold-rimmed frame of a bundle card and the lighter plate of a diamond row.
#include <algorithm>
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Pictures.h"
#include "UiPicture.h"

namespace Tavorin::Tessaro::Tools::ArtGen {
namespace {

// One cut gem with its top facets, `width` wide with its middle at x, y.
void DrawGem(cairo_t* c, double x, double y, double width) {
    const double w = width / 2;
    const double top = y - width * 0.32;
    const double girdle = y - width * 0.08;
    const double bottom = y + width * 0.5;
    // The body, from the table round the girdle to the point.
    cairo_move_to(c, x - w * 0.55, top);
    cairo_line_to(c, x + w * 0.55, top);
    cairo_line_to(c, x + w, girdle);
    cairo_line_to(c, x, bottom);
    cairo_line_to(c, x - w, girdle);
    cairo_close_path(c);
    cairo_pattern_t* body = cairo_pattern_create_linear(x - w, top, x + w, bottom);
    cairo_pattern_add_color_stop_rgb(body, 0, 0.62, 0.93, 1.0);
    cairo_pattern_add_color_stop_rgb(body, 0.55, 0.18, 0.62, 0.95);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.08, 0.36, 0.78);
    cairo_set_source(c, body);
    cairo_fill_preserve(c);
    cairo_pattern_destroy(body);
    cairo_set_source_rgba(c, 0.05, 0.22, 0.5, 0.9);
    cairo_set_line_width(c, std::max(1.5, width * 0.04));
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(c);
    // The crown's light facets and the lines down to the point.
    cairo_move_to(c, x - w * 0.55, top);
    cairo_line_to(c, x - w * 0.2, girdle);
    cairo_line_to(c, x + w * 0.2, girdle);
    cairo_line_to(c, x + w * 0.55, top);
    cairo_close_path(c);
    cairo_set_source_rgba(c, 1, 1, 1, 0.45);
    cairo_fill(c);
    cairo_move_to(c, x - w, girdle);
    cairo_line_to(c, x + w, girdle);
    cairo_move_to(c, x - w * 0.2, girdle);
    cairo_line_to(c, x, bottom);
    cairo_line_to(c, x + w * 0.2, girdle);
    cairo_set_source_rgba(c, 0.05, 0.22, 0.5, 0.55);
    cairo_set_line_width(c, std::max(1.0, width * 0.025));
    cairo_stroke(c);
}

// Pack k (1 to 5) as a pile of rows, widest at the bottom: 1, 3, 6, 10 and 15 gems.
void DrawDiamondPack(int pack, const std::string& artDir, SpriteManifest& manifest) {
    constexpr int kSize = 256;
    Canvas canvas(kSize, kSize);
    cairo_t* c = canvas.Context();
    const int rows = pack;
    const double gem = pack == 1 ? 150 : 220.0 / (rows + 0.6);
    const double rowStep = gem * 0.62;
    // A soft glow behind the pile, larger for the larger packs.
    const double glowRadius = 70 + 18 * pack;
    cairo_pattern_t* glow = cairo_pattern_create_radial(kSize / 2.0, kSize * 0.55, 0, kSize / 2.0, kSize * 0.55, glowRadius);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.97, 0.75, 0.8);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.9, 0.5, 0);
    cairo_arc(c, kSize / 2.0, kSize * 0.55, glowRadius, 0, 2 * M_PI);
    cairo_set_source(c, glow);
    cairo_fill(c);
    cairo_pattern_destroy(glow);
    // The pile stands in the middle of the picture, its bottom row lowest.
    const double baseY = kSize / 2.0 + (rows - 1) * rowStep / 2 + gem * 0.09;
    for (int row = 0; row < rows; ++row) {
        const int count = rows - row;
        const double y = baseY - row * rowStep;
        const double left = kSize / 2.0 - (count - 1) * gem * 0.5;
        for (int i = 0; i < count; ++i) DrawGem(c, left + i * gem, y, gem * 0.92);
    }
    Save(canvas, artDir, "Shop/DiamondPack" + std::to_string(pack), SpriteInfo{kUiPixelsPerUnit}, manifest);
}

// A bundle card: a warm gold rim round a cream face with a faint sheen along its top.
void DrawBundleFrame(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(128, 128);
    const Box body{6, 5, 116, 116};
    canvas.Shadow([&](cairo_t* c) { AddRoundedRect(c, body, 26); }, 0, 3, 4, Rgba::Hex(0x2A1A08, 0.4));
    canvas.FillVerticalGradient(body, 26, Rgba::Hex(0xFFE08A), Rgba::Hex(0xC98A22));
    const Box inner = body.Inset(8);
    canvas.FillVerticalGradient(inner, 19, Rgba::Hex(0xFFF9EC), Rgba::Hex(0xFBE6BC));
    canvas.Stroke(inner, 19, Rgba::Hex(0x9A6414, 0.7), 2);
    canvas.Bevel(body, 26, 3, 0.5, 0.25);
    Save(canvas, artDir, "Shop/BundleFrame", Sliced(40, 40, 40, 40), manifest);
}

// A diamond row: a pale blue-tinted plate with a thin rim, quieter than a bundle card.
void DrawDiamondRow(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(128, 128);
    const Box body{6, 5, 116, 116};
    canvas.Shadow([&](cairo_t* c) { AddRoundedRect(c, body, 24); }, 0, 2, 3, Rgba::Hex(0x2A1A08, 0.3));
    canvas.Fill(body, 24, Rgba::Hex(0xB98A4E));
    canvas.FillVerticalGradient(body.Inset(5), 20, Rgba::Hex(0xF3FAFF), Rgba::Hex(0xD6ECFA));
    canvas.Bevel(body.Inset(5), 20, 3, 0.7, 0.12);
    Save(canvas, artDir, "Shop/DiamondRow", Sliced(36, 36, 36, 36), manifest);
}

}  // namespace

void DrawShopPictures(const std::string& artDir, SpriteManifest& manifest) {
    for (int pack = 1; pack <= 5; ++pack) DrawDiamondPack(pack, artDir, manifest);
    DrawBundleFrame(artDir, manifest);
    DrawDiamondRow(artDir, manifest);
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
