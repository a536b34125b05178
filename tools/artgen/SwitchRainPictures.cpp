// The switch and rain bombs' pieces: the see-through tile a rain shows where it will drop a
// tile, the water drop of a landing rain tile's splash, and the violet swirl a switched tile
// gives off as it lands in its place.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Pictures.h"

namespace Tavorin::Tessaro::Tools::ArtGen {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The faces' canvas and face box (as the tile kinds' overlays use them), so the preview lies
// exactly where the tile it stands for will lie.
constexpr double kPpu = 2;
constexpr double kFaceW = 96 * kPpu, kFaceH = 116 * kPpu;
constexpr int kWidth = static_cast<int>(kFaceW + 9 * kPpu + 14), kHeight = static_cast<int>(kFaceH + 10 * kPpu + 14);
const Box kFace{2, 2, kFaceW - 4, kFaceH - 4};
constexpr double kRadius = 20;

void SetColour(cairo_t* c, Rgba colour) { cairo_set_source_rgba(c, colour.r, colour.g, colour.b, colour.a); }

// A drop of water standing on its round end, its tip at the top.
void DropPath(cairo_t* c, double cx, double cy, double r) {
    cairo_new_path(c);
    cairo_move_to(c, cx, cy - 2.1 * r);
    cairo_curve_to(c, cx + 0.35 * r, cy - 1.3 * r, cx + r, cy - 0.6 * r, cx + r, cy);
    cairo_arc(c, cx, cy, r, 0, kPi);
    cairo_curve_to(c, cx - r, cy - 0.6 * r, cx - 0.35 * r, cy - 1.3 * r, cx, cy - 2.1 * r);
    cairo_close_path(c);
}

void Drop(cairo_t* c, double cx, double cy, double r, double alpha) {
    DropPath(c, cx, cy, r);
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - 0.3 * r, cy - 0.4 * r, 0.1 * r, cx, cy, 1.6 * r);
    cairo_pattern_add_color_stop_rgba(body, 0, 0.85, 0.95, 1, alpha);
    cairo_pattern_add_color_stop_rgba(body, 1, 0.2, 0.55, 0.95, alpha);
    cairo_set_source(c, body);
    cairo_fill_preserve(c);
    cairo_pattern_destroy(body);
    SetColour(c, Rgba::Hex(0x1E5FB0, alpha));
    cairo_set_line_width(c, r * 0.12);
    cairo_stroke(c);
    // The glint.
    SetColour(c, Rgba::Hex(0xFFFFFF, 0.8 * alpha));
    cairo_set_line_width(c, r * 0.2);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(c);
    cairo_arc(c, cx, cy, 0.62 * r, 1.05 * kPi, 1.4 * kPi);
    cairo_stroke(c);
}

// The rain's preview: a pale sky-blue glass tile with a dashed rim and a drop in its middle,
// see-through, so the board beneath still reads.
void DrawRainPreview(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(kWidth, kHeight);
    canvas.FillVerticalGradient(kFace, kRadius, Rgba::Hex(0xCFEFFF, 0.42), Rgba::Hex(0x7FC4F5, 0.34));
    cairo_t* c = canvas.Context();
    const double dashes[] = {14, 10};
    cairo_set_dash(c, dashes, 2, 0);
    canvas.Stroke(kFace.Inset(3), kRadius - 3, Rgba::Hex(0xFFFFFF, 0.9), 5);
    cairo_set_dash(c, nullptr, 0, 0);
    Drop(c, kFace.x + kFace.w / 2, kFace.y + kFace.h * 0.58, kFace.w * 0.2, 0.75);
    canvas.SavePng(artDir + "/Tiles/RainPreview.png");
    manifest.Add("Tiles/RainPreview", SpriteInfo{kPpu, kFaceW / 2 / kWidth, 1 - kFaceH / 2 / kHeight});
}

// The splash particle: a small opaque drop.
void DrawDroplet(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(40, 40);
    Drop(canvas.Context(), 20, 26, 11, 1);
    canvas.SavePng(artDir + "/Effects/Droplet.png");
    manifest.Add("Effects/Droplet", SpriteInfo{40});
}

// Two arrows chasing each other round a circle: a tile that took another's icon.
void DrawSwitchSwirl(const std::string& artDir, SpriteManifest& manifest) {
    constexpr double size = 96, cx = size / 2, cy = size / 2, r = 32;
    Canvas canvas(static_cast<int>(size), static_cast<int>(size));
    cairo_t* c = canvas.Context();
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    for (int arrow = 0; arrow < 2; ++arrow) {
        const double from = arrow * kPi + 0.2, to = from + 0.75 * kPi;
        SetColour(c, Rgba::Hex(0xE2C6FF));
        cairo_set_line_width(c, 11);
        cairo_new_path(c);
        cairo_arc(c, cx, cy, r, from, to);
        cairo_stroke(c);
        SetColour(c, Rgba::Hex(0x9B4DFF));
        cairo_set_line_width(c, 6);
        cairo_new_path(c);
        cairo_arc(c, cx, cy, r, from, to);
        cairo_stroke(c);
        // The head, pointing along the circle.
        const double hx = cx + r * std::cos(to), hy = cy + r * std::sin(to);
        const double tx = -std::sin(to), ty = std::cos(to);  // direction of travel
        const double nx = std::cos(to), ny = std::sin(to);   // outwards
        cairo_new_path(c);
        cairo_move_to(c, hx + 14 * tx, hy + 14 * ty);
        cairo_line_to(c, hx + 11 * nx - 2 * tx, hy + 11 * ny - 2 * ty);
        cairo_line_to(c, hx - 11 * nx - 2 * tx, hy - 11 * ny - 2 * ty);
        cairo_close_path(c);
        SetColour(c, Rgba::Hex(0x9B4DFF));
        cairo_fill_preserve(c);
        SetColour(c, Rgba::Hex(0xE2C6FF));
        cairo_set_line_width(c, 2.5);
        cairo_stroke(c);
    }
    canvas.SavePng(artDir + "/Effects/SwitchSwirl.png");
    manifest.Add("Effects/SwitchSwirl", SpriteInfo{96});
}

}  // namespace

void DrawSwitchRainPictures(const std::string& artDir, SpriteManifest& manifest) {
    DrawRainPreview(artDir, manifest);
    DrawDroplet(artDir, manifest);
    DrawSwitchSwirl(artDir, manifest);
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
