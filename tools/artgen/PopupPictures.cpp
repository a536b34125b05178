#include <cmath>

#include "Canvas.h"
#include "Pictures.h"
#include "UiPicture.h"

namespace Tavorin::Tessaro::Tools::ArtGen {
namespace {

// The title ribbon: a red band with folded tails at both ends and a light top edge. Its middle
// stretches; the tails keep their shape.
void DrawRibbon(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(256, 170);
    cairo_t* c = canvas.Context();
    const auto tail = [&](double x, double direction) {
        // A tail behind the band, notched at its end.
        cairo_move_to(c, x, 60);
        cairo_line_to(c, x + direction * 60, 60);
        cairo_line_to(c, x + direction * 40, 100);
        cairo_line_to(c, x + direction * 60, 140);
        cairo_line_to(c, x, 140);
        cairo_close_path(c);
    };
    canvas.Shadow([&](cairo_t*) { tail(66, -1); tail(190, 1); }, 0, 4, 4, Rgba::Hex(0x000000, 0.4));
    tail(66, -1);
    tail(190, 1);
    cairo_set_source_rgb(c, 0xA8 / 255.0, 0x1E / 255.0, 0x2A / 255.0);
    cairo_fill(c);
    const Box band{40, 24, 176, 106};
    canvas.Shadow([&](cairo_t* m) { AddRoundedRect(m, band, 16); }, 0, 4, 5, Rgba::Hex(0x000000, 0.45));
    canvas.FillVerticalGradient(band, 16, Rgba::Hex(0xF0525A), Rgba::Hex(0xC22633));
    canvas.Bevel(band, 16, 4, 0.45, 0.25);
    canvas.Stroke(band.Inset(8), 10, Rgba::Hex(0xFFD9A0, 0.6), 2);
    Save(canvas, artDir, "UI/Ribbon", Sliced(90, 40, 90, 40), manifest);
}

// The free-video badge: a purple disc with a white play triangle.
void DrawVideoBadge(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(96, 96);
    const Box ring{6, 4, 84, 84};
    canvas.Shadow([&](cairo_t* c) { AddRoundedRect(c, ring, 42); }, 0, 3, 3, Rgba::Hex(0x000000, 0.45));
    canvas.Fill(ring, 42, Rgba::Hex(0xFFFFFF));
    const Box dot = ring.Inset(5);
    canvas.FillVerticalGradient(dot, 37, Rgba::Hex(0xB77CFF), Rgba::Hex(0x6A2BC2));
    canvas.Bevel(dot, 37, 3, 0.5, 0.2);
    cairo_t* c = canvas.Context();
    const double cx = ring.x + ring.w / 2 + 4, cy = ring.y + ring.h / 2;
    cairo_move_to(c, cx - 14, cy - 20);
    cairo_line_to(c, cx + 20, cy);
    cairo_line_to(c, cx - 14, cy + 20);
    cairo_close_path(c);
    cairo_set_source_rgb(c, 1, 1, 1);
    cairo_fill(c);
    Save(canvas, artDir, "UI/BadgeVideo", SpriteInfo{kUiPixelsPerUnit}, manifest);
}

// The warning block of a price offer: a soft red plate.
void DrawWarningPlate(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(96, 64);
    const Box body{4, 4, 88, 56};
    canvas.FillVerticalGradient(body, 20, Rgba::Hex(0xE0584A), Rgba::Hex(0xB2302A));
    canvas.Bevel(body, 20, 2, 0.35, 0.2);
    Save(canvas, artDir, "UI/WarningPlate", Sliced(26, 26, 26, 26), manifest);
}

// The sunken area a list scrolls in.
void DrawListBack(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(96, 96);
    const Box body{2, 2, 92, 92};
    canvas.Fill(body, 22, Rgba::Hex(0xE2C48C));
    cairo_t* c = canvas.Context();
    cairo_save(c);
    canvas.RoundedRect(body, 22);
    cairo_clip(c);
    canvas.Shadow(
        [&](cairo_t* m) {
            cairo_rectangle(m, 0, 0, 96, 96);
            AddRoundedRect(m, body.Moved(0, 5), 22);
            cairo_set_fill_rule(m, CAIRO_FILL_RULE_EVEN_ODD);
        },
        0, 0, 4, Rgba::Hex(0x5A3A12, 0.55));
    cairo_restore(c);
    canvas.Stroke(body, 22, Rgba::Hex(0xFFFFFF, 0.5), 1.5);
    Save(canvas, artDir, "UI/ListBack", Sliced(30, 30, 30, 30), manifest);
}

}  // namespace

void DrawPopupPieces(const std::string& artDir, SpriteManifest& manifest) {
    DrawRibbon(artDir, manifest);
    DrawVideoBadge(artDir, manifest);
    DrawWarningPlate(artDir, manifest);
    DrawListBack(artDir, manifest);
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
