#include <cmath>

#include "Canvas.h"
#include "Pictures.h"
#include "UiPicture.h"

namespace Tavorin::Tessaro::Tools::ArtGen {
namespace {

// A title ribbon: a band with folded tails at both ends and a light top edge. Its middle
// stretches; the tails keep their shape.
struct RibbonColours {
    unsigned tails, top, bottom, edge;
};

void DrawRibbon(const std::string& artDir, const std::string& name, RibbonColours colours, SpriteManifest& manifest) {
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
    const Rgba tails = Rgba::Hex(colours.tails);
    cairo_set_source_rgb(c, tails.r, tails.g, tails.b);
    cairo_fill(c);
    const Box band{40, 24, 176, 106};
    canvas.Shadow([&](cairo_t* m) { AddRoundedRect(m, band, 16); }, 0, 4, 5, Rgba::Hex(0x000000, 0.45));
    canvas.FillVerticalGradient(band, 16, Rgba::Hex(colours.top), Rgba::Hex(colours.bottom));
    canvas.Bevel(band, 16, 4, 0.45, 0.25);
    canvas.Stroke(band.Inset(8), 10, Rgba::Hex(colours.edge, 0.6), 2);
    Save(canvas, artDir, name, Sliced(90, 40, 90, 40), manifest);
}

// The lost popup's mark: a slate heart split by a crack, the two halves a little apart.
void DrawBrokenHeart(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(200, 180);
    cairo_t* c = canvas.Context();
    const auto heart = [&](cairo_t* m) {
        cairo_move_to(m, 100, 160);
        cairo_curve_to(m, 30, 110, 6, 76, 20, 44);
        cairo_curve_to(m, 34, 12, 80, 10, 100, 44);
        cairo_curve_to(m, 120, 10, 166, 12, 180, 44);
        cairo_curve_to(m, 194, 76, 170, 110, 100, 160);
        cairo_close_path(m);
    };
    // The crack runs down the middle in a zigzag; each half is the heart clipped to its side.
    const auto crack = [&](cairo_t* m, double side) {
        cairo_move_to(m, 100, 40);
        cairo_line_to(m, 88, 70);
        cairo_line_to(m, 110, 96);
        cairo_line_to(m, 92, 124);
        cairo_line_to(m, 100, 165);
        cairo_line_to(m, side, 165);
        cairo_line_to(m, side, 0);
        cairo_line_to(m, 100, 0);
        cairo_close_path(m);
    };
    canvas.Shadow([&](cairo_t* m) { heart(m); }, 0, 5, 6, Rgba::Hex(0x000000, 0.4));
    for (const double side : {0.0, 200.0}) {
        cairo_save(c);
        cairo_translate(c, side == 0 ? -5 : 5, side == 0 ? 2 : -2);
        cairo_new_path(c);
        crack(c, side);
        cairo_clip(c);
        cairo_new_path(c);
        heart(c);
        cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 20, 0, 160);
        cairo_pattern_add_color_stop_rgb(gradient, 0, 0x8E / 255.0, 0x9F / 255.0, 0xB8 / 255.0);
        cairo_pattern_add_color_stop_rgb(gradient, 1, 0x4E / 255.0, 0x5C / 255.0, 0x74 / 255.0);
        cairo_set_source(c, gradient);
        cairo_fill_preserve(c);
        cairo_pattern_destroy(gradient);
        cairo_set_source_rgba(c, 1, 1, 1, 0.5);
        cairo_set_line_width(c, 4);
        cairo_stroke(c);
        cairo_restore(c);
    }
    Save(canvas, artDir, "UI/BrokenHeart", SpriteInfo{kUiPixelsPerUnit}, manifest);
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
    DrawRibbon(artDir, "UI/Ribbon", {0xA81E2A, 0xF0525A, 0xC22633, 0xFFD9A0}, manifest);
    // A loss reads apart from a win at a glance: a slate ribbon and a broken heart.
    DrawRibbon(artDir, "UI/RibbonLost", {0x3A4658, 0x7D8CA6, 0x4B5870, 0xD8E2F0}, manifest);
    DrawBrokenHeart(artDir, manifest);
    DrawVideoBadge(artDir, manifest);
    DrawWarningPlate(artDir, manifest);
    DrawListBack(artDir, manifest);
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
