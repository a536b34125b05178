// The pictures of the level-end, chest and gift popups: the marks of a booster treasure, the
// backs of the three booster-card reels, the four gift boxes and a clear tap area.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Pictures.h"
#include "UiPicture.h"

namespace Tavorin::Tessaro::Tools::ArtGen {
namespace {

void Star(cairo_t* c, double cx, double cy, double outer, double inner, int points) {
    for (int i = 0; i < points * 2; ++i) {
        const double angle = M_PI * i / points - M_PI / 2;
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0)
            cairo_move_to(c, cx + r * std::cos(angle), cy + r * std::sin(angle));
        else
            cairo_line_to(c, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_close_path(c);
}

void SetSource(cairo_t* c, Rgba colour) { cairo_set_source_rgba(c, colour.r, colour.g, colour.b, colour.a); }

// A new booster: a golden burst with a white open padlock.
void DrawUnlockEvent(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(160, 160);
    cairo_t* c = canvas.Context();
    canvas.Shadow([&](cairo_t* m) { Star(m, 80, 80, 74, 54, 12); }, 0, 3, 4, Rgba::Hex(0x000000, 0.4));
    Star(c, 80, 80, 74, 54, 12);
    SetSource(c, Rgba::Hex(0xFFC53A));
    cairo_fill_preserve(c);
    SetSource(c, Rgba::Hex(0x9A5A06));
    cairo_set_line_width(c, 3);
    cairo_stroke(c);
    // The open shackle, lifted to the right, over the lock's body.
    cairo_set_line_width(c, 9);
    SetSource(c, Rgba::Hex(0xFFFFFF));
    cairo_arc(c, 96, 62, 18, M_PI, 2 * M_PI);
    cairo_stroke(c);
    canvas.Fill(Box{52, 70, 56, 44}, 9, Rgba::Hex(0xFFFFFF));
    canvas.Fill(Box{76, 82, 8, 20}, 4, Rgba::Hex(0x9A5A06));
    Save(canvas, artDir, "UI/UnlockEvent", SpriteInfo{kUiPixelsPerUnit}, manifest);
}

// Enough cards for the next level: a green disc with a white arrow up.
void DrawUpgradeAvailable(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(96, 96);
    cairo_t* c = canvas.Context();
    canvas.Shadow([&](cairo_t* m) { cairo_arc(m, 48, 48, 40, 0, 2 * M_PI); }, 0, 3, 3, Rgba::Hex(0x000000, 0.4));
    cairo_arc(c, 48, 48, 40, 0, 2 * M_PI);
    SetSource(c, Rgba::Hex(0x3BC24A));
    cairo_fill_preserve(c);
    SetSource(c, Rgba::Hex(0xFFFFFF));
    cairo_set_line_width(c, 4);
    cairo_stroke(c);
    cairo_move_to(c, 48, 20);
    cairo_line_to(c, 72, 48);
    cairo_line_to(c, 58, 48);
    cairo_line_to(c, 58, 74);
    cairo_line_to(c, 38, 74);
    cairo_line_to(c, 38, 48);
    cairo_line_to(c, 24, 48);
    cairo_close_path(c);
    cairo_fill(c);
    Save(canvas, artDir, "UI/UpgradeAvailable", SpriteInfo{kUiPixelsPerUnit}, manifest);
}

// The back of a booster card of one reel: a framed card with a star in the reel's colour.
void DrawCardBack(const std::string& artDir, SpriteManifest& manifest, int reel, unsigned top, unsigned bottom) {
    Canvas canvas(120, 160);
    const Box card{8, 6, 104, 144};
    canvas.Shadow([&](cairo_t* m) { AddRoundedRect(m, card, 12); }, 0, 4, 4, Rgba::Hex(0x000000, 0.4));
    canvas.FillVerticalGradient(card, 12, Rgba::Hex(top), Rgba::Hex(bottom));
    canvas.Stroke(card.Inset(7), 8, Rgba::Hex(0xFFFFFF, 0.7), 3);
    cairo_t* c = canvas.Context();
    Star(c, 60, 78, 30, 13, 5);
    SetSource(c, Rgba::Hex(0xFFFFFF, 0.9));
    cairo_fill(c);
    Save(canvas, artDir, "UI/BoosterCardReel" + std::to_string(reel), SpriteInfo{kUiPixelsPerUnit}, manifest);
}

// A gift box wrapped in paper of one colour with a ribbon and a bow of another.
void DrawGiftBox(const std::string& artDir, SpriteManifest& manifest, int index, unsigned paper, unsigned ribbon) {
    Canvas canvas(240, 240);
    const Box body{34, 104, 172, 116}, lid{24, 76, 192, 40};
    canvas.Shadow([&](cairo_t* m) { AddRoundedRect(m, Box{24, 76, 192, 144}, 10); }, 0, 6, 6, Rgba::Hex(0x000000, 0.4));
    canvas.FillVerticalGradient(body, 8, Rgba::Hex(paper), Rgba::Hex(paper).Scaled(0.7));
    canvas.FillVerticalGradient(lid, 8, Rgba::Hex(paper).Scaled(1.15), Rgba::Hex(paper).Scaled(0.85));
    canvas.Bevel(lid, 8, 3, 0.4, 0.2);
    canvas.Fill(Box{106, 76, 28, 144}, 2, Rgba::Hex(ribbon));
    canvas.Fill(Box{24, 88, 192, 18}, 2, Rgba::Hex(ribbon).Scaled(0.9));
    cairo_t* c = canvas.Context();
    // The bow: two loops and a knot.
    for (const double direction : {-1.0, 1.0}) {
        cairo_save(c);
        cairo_translate(c, 120 + direction * 30, 58);
        cairo_scale(c, 1.6, 1);
        cairo_arc(c, 0, 0, 18, 0, 2 * M_PI);
        cairo_restore(c);
        SetSource(c, Rgba::Hex(ribbon));
        cairo_fill_preserve(c);
        SetSource(c, Rgba::Hex(ribbon).Scaled(0.6));
        cairo_set_line_width(c, 3);
        cairo_stroke(c);
    }
    canvas.Fill(Box{106, 44, 28, 28}, 8, Rgba::Hex(ribbon).Scaled(0.8));
    Save(canvas, artDir, "Pictures/GiftBox" + std::to_string(index), SpriteInfo{kUiPixelsPerUnit}, manifest);
}

// Nothing to see: the picture of a full-screen area that only takes taps.
void DrawClear(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(8, 8);
    Save(canvas, artDir, "UI/Clear", SpriteInfo{kUiPixelsPerUnit}, manifest);
}

}  // namespace

void DrawEndPopupPictures(const std::string& artDir, SpriteManifest& manifest) {
    DrawClear(artDir, manifest);
    DrawUnlockEvent(artDir, manifest);
    DrawUpgradeAvailable(artDir, manifest);
    DrawCardBack(artDir, manifest, 1, 0x4A8CE8, 0x1E4FA8);
    DrawCardBack(artDir, manifest, 2, 0xE85A8C, 0xA81E50);
    DrawCardBack(artDir, manifest, 3, 0x6ACF5A, 0x2A8A22);
    DrawGiftBox(artDir, manifest, 1, 0xD8283C, 0xFFD23A);
    DrawGiftBox(artDir, manifest, 2, 0x2C6FD8, 0xF4F4F4);
    DrawGiftBox(artDir, manifest, 3, 0x8A3CC8, 0x3ADFA0);
    DrawGiftBox(artDir, manifest, 4, 0x2AA84A, 0xE8483A);
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
