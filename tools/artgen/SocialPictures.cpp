#include <cmath>

#include "Canvas.h"
#include "Pictures.h"
#include "UiPicture.h"

namespace Tavorin::Tessaro::Tools::ArtGen {
namespace {

constexpr double kPi = 3.14159265358979323846;

void SetColour(cairo_t* c, Rgba colour) { cairo_set_source_rgba(c, colour.r, colour.g, colour.b, colour.a); }

// A head and shoulders centred on (cx, top of the head at y), `size` tall.
void AddPerson(cairo_t* c, double cx, double y, double size) {
    const double head = size * 0.22;
    cairo_new_sub_path(c);
    cairo_arc(c, cx, y + head, head, 0, 2 * kPi);
    const double shoulders = size * 0.42;
    const double top = y + size * 0.52;
    cairo_new_sub_path(c);
    cairo_move_to(c, cx - shoulders, y + size);
    cairo_curve_to(c, cx - shoulders, top, cx + shoulders, top, cx + shoulders, y + size);
    cairo_close_path(c);
}

// Two friends, the one behind a little smaller: the connect and ask-friends glyph.
void DrawPeople(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(112, 96);
    cairo_t* c = canvas.Context();
    canvas.Shadow([&](cairo_t* m) { AddPerson(m, 72, 14, 70); AddPerson(m, 44, 10, 80); }, 0, 3, 3, Rgba::Hex(0x000000, 0.35));
    AddPerson(c, 72, 14, 70);
    SetColour(c, Rgba::Hex(0xD8E8FF));
    cairo_fill(c);
    AddPerson(c, 44, 10, 80);
    SetColour(c, Rgba::Hex(0xFFFFFF));
    cairo_fill(c);
    Save(canvas, artDir, "UI/Social/People", SpriteInfo{kUiPixelsPerUnit}, manifest);
}

// A closed envelope: the inbox.
void DrawInbox(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(112, 88);
    const Box body{8, 10, 96, 68};
    canvas.Shadow([&](cairo_t* m) { AddRoundedRect(m, body, 8); }, 0, 3, 3, Rgba::Hex(0x000000, 0.4));
    canvas.FillVerticalGradient(body, 8, Rgba::Hex(0xFFFFFF), Rgba::Hex(0xDCE6F2));
    cairo_t* c = canvas.Context();
    cairo_move_to(c, body.x + 4, body.y + 4);
    cairo_line_to(c, body.x + body.w / 2, body.y + body.h * 0.58);
    cairo_line_to(c, body.x + body.w - 4, body.y + 4);
    cairo_set_line_width(c, 5);
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    SetColour(c, Rgba::Hex(0x7A8CA6));
    cairo_stroke(c);
    canvas.Stroke(body, 8, Rgba::Hex(0x7A8CA6), 3);
    Save(canvas, artDir, "UI/Social/Inbox", SpriteInfo{kUiPixelsPerUnit}, manifest);
}

// Three dots joined by two lines, as share icons look on Android.
void DrawShareAndroid(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(96, 96);
    cairo_t* c = canvas.Context();
    const double points[3][2] = {{68, 22}, {26, 48}, {68, 74}};
    SetColour(c, Rgba::Hex(0xFFFFFF));
    cairo_set_line_width(c, 7);
    cairo_move_to(c, points[0][0], points[0][1]);
    cairo_line_to(c, points[1][0], points[1][1]);
    cairo_line_to(c, points[2][0], points[2][1]);
    cairo_stroke(c);
    for (const auto& p : points) {
        cairo_new_sub_path(c);
        cairo_arc(c, p[0], p[1], 13, 0, 2 * kPi);
    }
    cairo_fill(c);
    Save(canvas, artDir, "UI/Social/ShareIconAndroid", SpriteInfo{kUiPixelsPerUnit}, manifest);
}

// An open box with an arrow leaving it upwards, as share icons look on iOS.
void DrawShareIos(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(96, 96);
    cairo_t* c = canvas.Context();
    SetColour(c, Rgba::Hex(0xFFFFFF));
    cairo_set_line_width(c, 7);
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(c, 34, 38);
    cairo_line_to(c, 20, 38);
    cairo_line_to(c, 20, 86);
    cairo_line_to(c, 76, 86);
    cairo_line_to(c, 76, 38);
    cairo_line_to(c, 62, 38);
    cairo_stroke(c);
    cairo_move_to(c, 48, 60);
    cairo_line_to(c, 48, 10);
    cairo_stroke(c);
    cairo_move_to(c, 34, 24);
    cairo_line_to(c, 48, 10);
    cairo_line_to(c, 62, 24);
    cairo_stroke(c);
    Save(canvas, artDir, "UI/Social/ShareIconiOS", SpriteInfo{kUiPixelsPerUnit}, manifest);
}

// A raised thumb on a round blue plate: the like button.
void DrawLike(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(112, 112);
    const Box plate{6, 4, 100, 100};
    canvas.Shadow([&](cairo_t* m) { AddRoundedRect(m, plate, 50); }, 0, 4, 4, Rgba::Hex(0x000000, 0.4));
    canvas.Fill(plate, 50, Rgba::Hex(0xFFFFFF));
    canvas.FillVerticalGradient(plate.Inset(6), 44, Rgba::Hex(0x6F9BEA), Rgba::Hex(0x2F5FB8));
    canvas.Bevel(plate.Inset(6), 44, 3, 0.45, 0.2);
    cairo_t* c = canvas.Context();
    SetColour(c, Rgba::Hex(0xFFFFFF));
    // Cuff, then the fist with the thumb standing up from its top left.
    cairo_rectangle(c, 28, 52, 12, 30);
    cairo_fill(c);
    cairo_move_to(c, 44, 52);
    cairo_line_to(c, 52, 52);
    cairo_curve_to(c, 56, 42, 56, 30, 60, 26);
    cairo_curve_to(c, 66, 22, 70, 30, 68, 38);
    cairo_line_to(c, 66, 48);
    cairo_line_to(c, 80, 48);
    cairo_curve_to(c, 88, 48, 88, 58, 82, 60);
    cairo_curve_to(c, 88, 62, 86, 70, 80, 70);
    cairo_curve_to(c, 84, 74, 82, 82, 74, 82);
    cairo_line_to(c, 44, 82);
    cairo_close_path(c);
    cairo_fill(c);
    Save(canvas, artDir, "UI/Social/Like", SpriteInfo{kUiPixelsPerUnit}, manifest);
}

// The round frame of a user picture: a white ring with a soft rim, open inside. Its inner
// edge lies at 70% of its radius, so a square picture of 1.41 radii under it looks round.
void DrawUserFrame(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(160, 160);
    cairo_t* c = canvas.Context();
    const double cx = 80, cy = 80, outer = 74, inner = outer * 0.7;
    // Outside the ring's outer edge the picture's corners are covered by nothing: the ring is
    // drawn thick enough that they stay within it.
    canvas.Shadow(
        [&](cairo_t* m) {
            cairo_arc(m, cx, cy + 2, outer, 0, 2 * kPi);
            cairo_new_sub_path(m);
            cairo_arc_negative(m, cx, cy + 2, inner, 2 * kPi, 0);
        },
        0, 2, 3, Rgba::Hex(0x000000, 0.45));
    cairo_arc(c, cx, cy, outer, 0, 2 * kPi);
    cairo_new_sub_path(c);
    cairo_arc_negative(c, cx, cy, inner, 2 * kPi, 0);
    PatternPtr ring(cairo_pattern_create_linear(0, cy - outer, 0, cy + outer));
    cairo_pattern_add_color_stop_rgb(ring.get(), 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(ring.get(), 1, 0xD9 / 255.0, 0xC4 / 255.0, 0x9A / 255.0);
    cairo_set_source(c, ring.get());
    cairo_fill(c);
    cairo_arc(c, cx, cy, inner + 1, 0, 2 * kPi);
    SetColour(c, Rgba::Hex(0x8A6A3A, 0.8));
    cairo_set_line_width(c, 2.5);
    cairo_stroke(c);
    Save(canvas, artDir, "UI/Social/UserFrame", SpriteInfo{kUiPixelsPerUnit}, manifest);
}

// The grey head and shoulders shown until a user's picture arrives.
void DrawUserSilhouette(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(128, 128);
    cairo_t* c = canvas.Context();
    cairo_rectangle(c, 0, 0, 128, 128);
    SetColour(c, Rgba::Hex(0xD6D9DE));
    cairo_fill(c);
    AddPerson(c, 64, 22, 106);
    SetColour(c, Rgba::Hex(0x9AA0AA));
    cairo_fill(c);
    Save(canvas, artDir, "UI/Social/UserSilhouette", SpriteInfo{kUiPixelsPerUnit}, manifest);
}

}  // namespace

void DrawSocialPieces(const std::string& artDir, SpriteManifest& manifest) {
    DrawPeople(artDir, manifest);
    DrawInbox(artDir, manifest);
    DrawShareAndroid(artDir, manifest);
    DrawShareIos(artDir, manifest);
    DrawLike(artDir, manifest);
    DrawUserFrame(artDir, manifest);
    DrawUserSilhouette(artDir, manifest);
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
