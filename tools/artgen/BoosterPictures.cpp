// The booster popups' pictures: a background per reel in the colours of its cards, the card
// frame, the locked card with its padlock, the lit and dim level markers, the sky bar, the
// burst of the upgrade and the soft glow behind a booster whose upgrade waits.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Pictures.h"
#include "UiPicture.h"

namespace Tavorin::Tessaro::Tools::ArtGen {
namespace {

void Source(cairo_t* c, Rgba colour) { cairo_set_source_rgba(c, colour.r, colour.g, colour.b, colour.a); }

void StarPath(cairo_t* c, double cx, double cy, double outer, double inner, int points) {
    for (int i = 0; i < 2 * points; ++i) {
        const double angle = -M_PI / 2 + M_PI * i / points;
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0)
            cairo_move_to(c, cx + r * std::cos(angle), cy + r * std::sin(angle));
        else
            cairo_line_to(c, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_close_path(c);
}

// A rounded card of one reel: its colour from light at the top to deep at the bottom, with a
// faint pattern of stars, so the three reels read apart at a glance.
void DrawReelBackground(const std::string& artDir, SpriteManifest& manifest, int reel, unsigned top, unsigned bottom) {
    Canvas canvas(160, 160);
    const Box card{4, 4, 152, 152};
    canvas.FillVerticalGradient(card, 22, Rgba::Hex(top), Rgba::Hex(bottom));
    cairo_t* c = canvas.Context();
    for (const auto& [x, y] : {std::pair{40.0, 44.0}, std::pair{116.0, 70.0}, std::pair{64.0, 118.0}}) {
        StarPath(c, x, y, 14, 6, 5);
        Source(c, Rgba::Hex(0xFFFFFF, 0.14));
        cairo_fill(c);
    }
    canvas.Bevel(card, 22, 4, 0.35, 0.25);
    Save(canvas, artDir, "Boosters/ReelBackground" + std::to_string(reel), Sliced(30, 30, 30, 30), manifest);
}

// The gold frame a card sits in, open in the middle.
void DrawCardFrame(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(160, 160);
    const Box frame{4, 4, 152, 152};
    canvas.Shadow([&](cairo_t* m) { AddRoundedRect(m, frame, 24); }, 0, 3, 4, Rgba::Hex(0x000000, 0.35));
    cairo_t* c = canvas.Context();
    cairo_set_operator(c, CAIRO_OPERATOR_CLEAR);
    AddRoundedRect(c, frame.Inset(10), 16);
    cairo_fill(c);
    cairo_set_operator(c, CAIRO_OPERATOR_OVER);
    cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
    AddRoundedRect(c, frame, 24);
    AddRoundedRect(c, frame.Inset(10), 16);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, 4, 0, 156);
    cairo_pattern_add_color_stop_rgb(gold, 0, 1, 0.9, 0.5);
    cairo_pattern_add_color_stop_rgb(gold, 0.5, 0.93, 0.68, 0.18);
    cairo_pattern_add_color_stop_rgb(gold, 1, 0.72, 0.45, 0.08);
    cairo_set_source(c, gold);
    cairo_fill(c);
    cairo_pattern_destroy(gold);
    cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
    canvas.Stroke(frame.Inset(1.5), 23, Rgba::Hex(0x8A5A10), 2);
    Save(canvas, artDir, "Boosters/CardFrame", Sliced(32, 32, 32, 32), manifest);
}

// A grey card with a padlock: the booster is still to be freed.
void DrawLockedCard(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(200, 280);
    const Box card{6, 6, 188, 268};
    canvas.FillVerticalGradient(card, 24, Rgba::Hex(0xD8D8D8), Rgba::Hex(0x9A9A9A));
    canvas.Bevel(card, 24, 4, 0.4, 0.25);
    cairo_t* c = canvas.Context();
    // The shackle, then the body with its keyhole, in the card's upper half: its lower half
    // carries the text of how the booster is freed.
    cairo_set_line_width(c, 14);
    cairo_arc(c, 100, 78, 32, M_PI, 2 * M_PI);
    cairo_line_to(c, 132, 96);
    cairo_move_to(c, 68, 96);
    cairo_line_to(c, 68, 78);
    Source(c, Rgba::Hex(0x6E6E6E));
    cairo_stroke(c);
    const Box body{50, 92, 100, 80};
    canvas.FillVerticalGradient(body, 14, Rgba::Hex(0x8C8C8C), Rgba::Hex(0x5A5A5A));
    cairo_arc(c, 100, 124, 10, 0, 2 * M_PI);
    cairo_move_to(c, 95, 128);
    cairo_line_to(c, 92, 154);
    cairo_line_to(c, 108, 154);
    cairo_line_to(c, 105, 128);
    cairo_close_path(c);
    Source(c, Rgba::Hex(0x3A3A3A));
    cairo_fill(c);
    Save(canvas, artDir, "Boosters/LockedCard", SpriteInfo{kUiPixelsPerUnit}, manifest);
}

// A level marker: a gold star on a round plate when reached, a grey one above the level.
void DrawLevelMarker(const std::string& artDir, SpriteManifest& manifest, const std::string& name, unsigned plate,
                     unsigned star) {
    Canvas canvas(96, 96);
    canvas.Shadow([&](cairo_t* m) { cairo_arc(m, 48, 48, 42, 0, 2 * M_PI); }, 0, 3, 3, Rgba::Hex(0x000000, 0.4));
    cairo_t* c = canvas.Context();
    cairo_arc(c, 48, 48, 42, 0, 2 * M_PI);
    Source(c, Rgba::Hex(plate));
    cairo_fill_preserve(c);
    Source(c, Rgba::Hex(0xFFFFFF, 0.85));
    cairo_set_line_width(c, 4);
    cairo_stroke(c);
    StarPath(c, 48, 50, 36, 16, 5);
    Source(c, Rgba::Hex(star));
    cairo_fill(c);
    Save(canvas, artDir, "Boosters/" + name, SpriteInfo{kUiPixelsPerUnit}, manifest);
}

// The sky bar's fill: a band from the evening's orange to the day's blue, lit along its top.
void DrawSkyBar(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(256, 48);
    cairo_t* c = canvas.Context();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 256, 0);
    cairo_pattern_add_color_stop_rgb(sky, 0, 1, 0.62, 0.3);
    cairo_pattern_add_color_stop_rgb(sky, 0.5, 1, 0.85, 0.4);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.35, 0.75, 1);
    AddRoundedRect(c, Box{0, 0, 256, 48}, 20);
    cairo_set_source(c, sky);
    cairo_fill(c);
    cairo_pattern_destroy(sky);
    canvas.Fill(Box{10, 6, 236, 10}, 5, Rgba::Hex(0xFFFFFF, 0.45));
    Save(canvas, artDir, "Boosters/SkyBar", SpriteInfo{kUiPixelsPerUnit}, manifest);
}

// The upgrade: a ring of white and gold rays with sparks, turned by the clip as it plays.
void DrawUpgradeEffect(const std::string& artDir, SpriteManifest& manifest) {
    constexpr int kSize = 512;
    constexpr double kMiddle = kSize / 2.0;
    Canvas canvas(kSize, kSize);
    cairo_t* c = canvas.Context();
    cairo_pattern_t* glow = cairo_pattern_create_radial(kMiddle, kMiddle, 0, kMiddle, kMiddle, kMiddle);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.9, 1);
    cairo_pattern_add_color_stop_rgba(glow, 0.35, 1, 0.9, 0.45, 0.7);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.75, 0.2, 0);
    constexpr int kRays = 12;
    for (int i = 0; i < kRays; ++i) {
        const double from = 2 * M_PI * i / kRays;
        cairo_move_to(c, kMiddle, kMiddle);
        cairo_arc(c, kMiddle, kMiddle, kMiddle, from, from + M_PI / kRays * 0.7);
        cairo_close_path(c);
    }
    cairo_set_source(c, glow);
    cairo_fill(c);
    cairo_pattern_destroy(glow);
    for (int i = 0; i < 8; ++i) {
        const double angle = 2 * M_PI * (i + 0.5) / 8;
        const double r = kMiddle * (i % 2 == 0 ? 0.62 : 0.78);
        StarPath(c, kMiddle + r * std::cos(angle), kMiddle + r * std::sin(angle), 18, 6, 4);
        Source(c, Rgba::Hex(0xFFFFFF, 0.95));
        cairo_fill(c);
    }
    Save(canvas, artDir, "Boosters/UpgradeEffect", SpriteInfo{kUiPixelsPerUnit}, manifest);
}

// A soft golden glow behind a booster whose cards allow an upgrade.
void DrawUpgradeGlow(const std::string& artDir, SpriteManifest& manifest) {
    constexpr int kSize = 256;
    constexpr double kMiddle = kSize / 2.0;
    Canvas canvas(kSize, kSize);
    cairo_t* c = canvas.Context();
    cairo_pattern_t* glow = cairo_pattern_create_radial(kMiddle, kMiddle, 0, kMiddle, kMiddle, kMiddle);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 0.6, 1, 0.85, 0.35, 0.4);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.8, 0.3, 0);
    cairo_arc(c, kMiddle, kMiddle, kMiddle, 0, 2 * M_PI);
    cairo_set_source(c, glow);
    cairo_fill(c);
    cairo_pattern_destroy(glow);
    Save(canvas, artDir, "Boosters/UpgradeGlow", SpriteInfo{kUiPixelsPerUnit}, manifest);
}

}  // namespace

void DrawBoosterPictures(const std::string& artDir, SpriteManifest& manifest) {
    // The reels in the colours of their cards: blue, pink and green.
    DrawReelBackground(artDir, manifest, 0, 0x8CC0FF, 0x2A62C0);
    DrawReelBackground(artDir, manifest, 1, 0xFF9CC0, 0xC02A62);
    DrawReelBackground(artDir, manifest, 2, 0xA8EE96, 0x3A9A2E);
    DrawCardFrame(artDir, manifest);
    DrawLockedCard(artDir, manifest);
    DrawLevelMarker(artDir, manifest, "LevelMarkerActive", 0xE0901A, 0xFFE36A);
    DrawLevelMarker(artDir, manifest, "LevelMarkerInactive", 0x8A8A8A, 0xC8C8C8);
    DrawSkyBar(artDir, manifest);
    DrawUpgradeEffect(artDir, manifest);
    DrawUpgradeGlow(artDir, manifest);
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
