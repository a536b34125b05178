// The pictures of the unlock-box popups: the burst of light the freed booster or the gift
// stands in front of.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Pictures.h"
#include "UiPicture.h"

namespace Tavorin::Tessaro::Tools::ArtGen {
namespace {

// Sixteen pale gold rays from the middle, fading out towards the edge, over a soft glow.
void DrawUnlockRays(const std::string& artDir, SpriteManifest& manifest) {
    constexpr int kSize = 512;
    constexpr double kMiddle = kSize / 2.0;
    constexpr int kRays = 16;
    Canvas canvas(kSize, kSize);
    cairo_t* c = canvas.Context();
    cairo_pattern_t* glow = cairo_pattern_create_radial(kMiddle, kMiddle, 0, kMiddle, kMiddle, kMiddle);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.96, 0.72, 0.95);
    cairo_pattern_add_color_stop_rgba(glow, 0.45, 1, 0.86, 0.4, 0.45);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.8, 0.3, 0);
    for (int i = 0; i < kRays; ++i) {
        const double from = 2 * M_PI * i / kRays;
        const double to = from + M_PI / kRays;
        cairo_move_to(c, kMiddle, kMiddle);
        cairo_arc(c, kMiddle, kMiddle, kMiddle, from, to);
        cairo_close_path(c);
    }
    cairo_set_source(c, glow);
    cairo_fill(c);
    cairo_arc(c, kMiddle, kMiddle, kMiddle * 0.42, 0, 2 * M_PI);
    cairo_set_source(c, glow);
    cairo_fill(c);
    cairo_pattern_destroy(glow);
    Save(canvas, artDir, "UI/UnlockRays", SpriteInfo{kUiPixelsPerUnit}, manifest);
}

}  // namespace

void DrawUnlockBoxPictures(const std::string& artDir, SpriteManifest& manifest) { DrawUnlockRays(artDir, manifest); }

}  // namespace Tavorin::Tessaro::Tools::ArtGen
