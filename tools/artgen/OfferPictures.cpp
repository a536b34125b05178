// The limited offers' sale ribbon: a red band folded across a card's top-left corner.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Pictures.h"
#include "UiPicture.h"

namespace Tavorin::Tessaro::Tools::ArtGen {
namespace {

void DrawOfferRibbon(const std::string& artDir, SpriteManifest& manifest) {
    constexpr int kSize = 256;
    Canvas canvas(kSize, kSize);
    cairo_t* c = canvas.Context();
    // The folds behind the band's two ends, darker, as if it wrapped round the card's edges.
    cairo_set_source_rgb(c, 0.45, 0.06, 0.05);
    cairo_move_to(c, 0, 150);
    cairo_line_to(c, 0, 216);
    cairo_line_to(c, 24, 190);
    cairo_close_path(c);
    cairo_move_to(c, 150, 0);
    cairo_line_to(c, 216, 0);
    cairo_line_to(c, 190, 24);
    cairo_close_path(c);
    cairo_fill(c);
    // The band itself, lighter along its upper edge.
    cairo_move_to(c, 0, 150);
    cairo_line_to(c, 150, 0);
    cairo_line_to(c, 216, 0);
    cairo_line_to(c, 0, 216);
    cairo_close_path(c);
    cairo_pattern_t* band = cairo_pattern_create_linear(60, 60, 110, 110);
    cairo_pattern_add_color_stop_rgb(band, 0, 1.0, 0.42, 0.32);
    cairo_pattern_add_color_stop_rgb(band, 1, 0.78, 0.12, 0.1);
    cairo_set_source(c, band);
    cairo_fill(c);
    cairo_pattern_destroy(band);
    // Gold stitching along both edges.
    cairo_set_source_rgba(c, 1, 0.86, 0.36, 0.95);
    cairo_set_line_width(c, 4);
    const double dashes[] = {10, 7};
    cairo_set_dash(c, dashes, 2, 0);
    cairo_move_to(c, 0, 162);
    cairo_line_to(c, 162, 0);
    cairo_move_to(c, 0, 204);
    cairo_line_to(c, 204, 0);
    cairo_stroke(c);
    cairo_set_dash(c, nullptr, 0, 0);
    // A white star in the band's middle.
    const double cx = 91, cy = 91, outer = 26, inner = 11;
    for (int i = 0; i < 10; ++i) {
        const double angle = -M_PI / 2 + M_PI * i / 5;
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0)
            cairo_move_to(c, cx + r * std::cos(angle), cy + r * std::sin(angle));
        else
            cairo_line_to(c, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_close_path(c);
    cairo_set_source_rgb(c, 1, 1, 1);
    cairo_fill(c);
    Save(canvas, artDir, "UI/OfferRibbon", SpriteInfo{kUiPixelsPerUnit}, manifest);
}

}  // namespace

void DrawOfferPictures(const std::string& artDir, SpriteManifest& manifest) { DrawOfferRibbon(artDir, manifest); }

}  // namespace Tavorin::Tessaro::Tools::ArtGen
