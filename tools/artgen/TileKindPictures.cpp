// The special tile kinds: their faces (each kind in a colour of its own, so it reads apart at
// a glance), the overlays laid over a face (cracks, ice, the lock's veil), the count badges,
// markers and the particle pictures of their effects.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Pictures.h"
#include "TileFace.h"

namespace Tavorin::Tessaro::Tools::ArtGen {
namespace {

constexpr double kPpu = 2;
// The same canvas and face box as the faces, so an overlay lies exactly on its face.
constexpr double kFaceW = 96 * kPpu, kFaceH = 116 * kPpu;
constexpr int kWidth = static_cast<int>(kFaceW + 9 * kPpu + 14), kHeight = static_cast<int>(kFaceH + 10 * kPpu + 14);
const Box kFace{2, 2, kFaceW - 4, kFaceH - 4};
constexpr double kRadius = 20;

void SaveOverlay(const Canvas& canvas, const std::string& artDir, const std::string& name, SpriteManifest& manifest) {
    canvas.SavePng(artDir + "/" + name + ".png");
    manifest.Add(name, SpriteInfo{kPpu, kFaceW / 2 / kWidth, 1 - kFaceH / 2 / kHeight});
}

void SaveCentred(const Canvas& canvas, const std::string& artDir, const std::string& name, SpriteManifest& manifest,
                 double ppu = kPpu) {
    canvas.SavePng(artDir + "/" + name + ".png");
    manifest.Add(name, SpriteInfo{ppu});
}

void SetColour(cairo_t* c, Rgba colour) { cairo_set_source_rgba(c, colour.r, colour.g, colour.b, colour.a); }

// A face palette: the face's two tones and its body; the blocked twin is a darker, greyer one.
struct Palette {
    unsigned top, bottom, near, far;
};

Rgba Dim(unsigned rgb, double factor) {
    const Rgba c = Rgba::Hex(rgb);
    const double grey = (c.r + c.g + c.b) / 3;
    return Rgba{(c.r * 0.6 + grey * 0.4), (c.g * 0.6 + grey * 0.4), (c.b * 0.6 + grey * 0.4), 1}.Scaled(factor);
}

// The five state faces of a kind (Tiles/<prefix>Accessible ... <prefix>ActivatedBlocked), or the
// first two only.
void DrawFaceSet(const std::string& prefix, const Palette& p, bool allStates, const std::string& artDir, SpriteManifest& manifest) {
    const Rgba rim = Rgba::Hex(p.bottom).Scaled(0.82);
    const std::string names[5] = {prefix + "Accessible", prefix + "Blocked", prefix + "Selected", prefix + "Activated",
                                  prefix + "ActivatedBlocked"};
    const FaceStyle styles[5] = {
        {names[0].c_str(), Rgba::Hex(p.top), Rgba::Hex(p.bottom), rim, Rgba::Hex(p.near), Rgba::Hex(p.far),
         Rgba::Hex(p.far, 0.7), 2, false},
        {names[1].c_str(), Dim(p.top, 0.72), Dim(p.bottom, 0.68), rim.Scaled(0.7), Dim(p.near, 0.7), Dim(p.far, 0.7),
         Rgba::Hex(0x3A342C, 0.6), 2, false},
        {names[2].c_str(), Rgba::Hex(p.top).Scaled(1.08), Rgba::Hex(0xFFDF6E), rim, Rgba::Hex(p.near), Rgba::Hex(p.far),
         Rgba::Hex(0xF2A900), 6, true},
        {names[3].c_str(), Rgba::Hex(0xFFEBDD), Rgba::Hex(p.bottom).Scaled(1.1), rim, Rgba::Hex(p.near), Rgba::Hex(p.far),
         Rgba::Hex(0xFF5A1F), 6, true},
        {names[4].c_str(), Dim(p.top, 0.75), Dim(0xFFB48A, 0.7), rim.Scaled(0.7), Dim(p.near, 0.7), Dim(p.far, 0.7),
         Rgba::Hex(0xB8471C), 5, false},
    };
    for (int i = 0; i < (allStates ? 5 : 2); ++i) DrawFace(styles[i], artDir, manifest);
}

// The spreading tile's face: slime green with two closed eyes and a small mouth; the shooting
// face has the mouth wide open.
void DrawViralFaceMarks(const std::string& name, bool shooting, const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(kWidth, kHeight);
    cairo_t* c = canvas.Context();
    const double cx = kFace.x + kFace.w / 2 - 4, cy = kFace.y + kFace.h / 2 + 4;
    SetColour(c, Rgba::Hex(0x1F4A14));
    cairo_set_line_width(c, 6);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    for (double ex : {cx - 36, cx + 36}) {
        cairo_arc(c, ex, cy - 22, 16, 0.15 * M_PI, 0.85 * M_PI);  // a closed eye: a lid line
        cairo_stroke(c);
    }
    if (shooting) {
        cairo_arc(c, cx, cy + 42, 22, 0, 2 * M_PI);
        cairo_fill(c);
    } else {
        cairo_arc(c, cx, cy + 30, 20, 0.2 * M_PI, 0.8 * M_PI);
        cairo_stroke(c);
    }
    SaveOverlay(canvas, artDir, name, manifest);
}

// An open eye laid over a closed one, centred.
void DrawEyeOpen(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(56, 56);
    cairo_t* c = canvas.Context();
    SetColour(c, Rgba::Hex(0xFFFFF4));
    cairo_arc(c, 28, 28, 22, 0, 2 * M_PI);
    cairo_fill_preserve(c);
    SetColour(c, Rgba::Hex(0x1F4A14));
    cairo_set_line_width(c, 4);
    cairo_stroke(c);
    SetColour(c, Rgba::Hex(0xC8102E));
    cairo_arc(c, 30, 30, 10, 0, 2 * M_PI);
    cairo_fill(c);
    SetColour(c, Rgba::Hex(0x140A05));
    cairo_arc(c, 30, 30, 5, 0, 2 * M_PI);
    cairo_fill(c);
    SaveCentred(canvas, artDir, "Tiles/EyeOpen", manifest);
}

// The cracks of a multi tile: one set of lines from the upper left corner, two for two hits.
void DrawCrack(int level, const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(kWidth, kHeight);
    cairo_t* c = canvas.Context();
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    struct Line {
        double points[8];
    };
    const Line lines[] = {
        {{14, 20, 52, 60, 44, 98, 80, 132}},
        {{52, 60, 96, 54, 126, 84, 150, 70}},
        {{176, 212, 140, 176, 150, 140, 112, 118}},
        {{140, 176, 104, 190, 84, 170, 50, 196}},
    };
    const int count = level == 1 ? 2 : 4;
    for (int pass = 0; pass < 2; ++pass) {
        cairo_set_line_width(c, pass == 0 ? 7 : 3);
        SetColour(c, pass == 0 ? Rgba::Hex(0xFFFFFF, 0.55) : Rgba::Hex(0x3B2F25, 0.9));
        for (int i = 0; i < count; ++i) {
            const double* p = lines[i].points;
            cairo_move_to(c, kFace.x + p[0], kFace.y + p[1]);
            for (int k = 2; k < 8; k += 2) cairo_line_to(c, kFace.x + p[k], kFace.y + p[k + 1]);
            cairo_stroke(c);
        }
    }
    SaveOverlay(canvas, artDir, "Tiles/Crack" + std::to_string(level), manifest);
}

// Ice over one side, the other or the whole face: a frosted, translucent sheet with glints.
void DrawIce(const std::string& name, double from, double to, const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(kWidth, kHeight);
    cairo_t* c = canvas.Context();
    cairo_save(c);
    AddRoundedRect(c, kFace, kRadius);
    cairo_clip(c);
    const Box sheet{kFace.x + kFace.w * from, kFace.y, kFace.w * (to - from), kFace.h};
    cairo_pattern_t* frost = cairo_pattern_create_linear(sheet.x, sheet.y, sheet.x + sheet.w, sheet.y + sheet.h);
    cairo_pattern_add_color_stop_rgba(frost, 0, 0.86, 0.96, 1, 0.78);
    cairo_pattern_add_color_stop_rgba(frost, 0.5, 0.62, 0.85, 0.98, 0.62);
    cairo_pattern_add_color_stop_rgba(frost, 1, 0.8, 0.94, 1, 0.78);
    cairo_set_source(c, frost);
    cairo_rectangle(c, sheet.x, sheet.y, sheet.w, sheet.h);
    cairo_fill(c);
    cairo_pattern_destroy(frost);
    SetColour(c, Rgba::Hex(0xFFFFFF, 0.85));
    cairo_set_line_width(c, 5);
    for (double k = 0.15; k < 1; k += 0.3) {
        cairo_move_to(c, sheet.x + sheet.w * k, sheet.y + 16);
        cairo_line_to(c, sheet.x + sheet.w * (k + 0.18), sheet.y + 58);
        cairo_stroke(c);
    }
    cairo_restore(c);
    canvas.Stroke(Box{sheet.x + 3, sheet.y + 3, sheet.w - 6, sheet.h - 6}, kRadius - 3, Rgba::Hex(0xE8F8FF, 0.9), 4);
    SaveOverlay(canvas, artDir, name, manifest);
}

// The veil over a lock that would not be free as an ordinary tile.
void DrawLockVeil(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(kWidth, kHeight);
    canvas.Fill(kFace, kRadius, Rgba::Hex(0x1A1410, 0.42));
    SaveOverlay(canvas, artDir, "Tiles/LockVeil", manifest);
}

void ShowCentredText(cairo_t* c, const std::string& text, double cx, double cy, double size) {
    cairo_select_font_face(c, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(c, size);
    cairo_text_extents_t extents;
    cairo_text_extents(c, text.c_str(), &extents);
    cairo_move_to(c, cx - extents.width / 2 - extents.x_bearing, cy - extents.height / 2 - extents.y_bearing);
    cairo_text_path(c, text.c_str());
}

// A round badge with a digit or sign, dark rim and white outline so it reads on any face.
void DrawBadge(const std::string& name, const std::string& text, Rgba fill, const std::string& artDir, SpriteManifest& manifest) {
    constexpr int size = 84;
    Canvas canvas(size, size);
    cairo_t* c = canvas.Context();
    canvas.Shadow([](cairo_t* cr) { cairo_arc(cr, 42, 44, 34, 0, 2 * M_PI); }, 0, 2, 4, Rgba::Hex(0x000000, 0.5));
    cairo_arc(c, 42, 42, 34, 0, 2 * M_PI);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 8, 0, 76);
    cairo_pattern_add_color_stop_rgba(gradient, 0, fill.Scaled(1.25).r, fill.Scaled(1.25).g, fill.Scaled(1.25).b, 1);
    cairo_pattern_add_color_stop_rgba(gradient, 1, fill.r, fill.g, fill.b, 1);
    cairo_set_source(c, gradient);
    cairo_fill_preserve(c);
    cairo_pattern_destroy(gradient);
    SetColour(c, Rgba::Hex(0xFFFFFF));
    cairo_set_line_width(c, 5);
    cairo_stroke(c);
    if (!text.empty()) {
        ShowCentredText(c, text, 42, 43, 44);
        SetColour(c, Rgba::Hex(0x2A1A0A, 0.8));
        cairo_set_line_width(c, 5);
        cairo_stroke_preserve(c);
        SetColour(c, Rgba::Hex(0xFFFFFF));
        cairo_fill(c);
    }
    SaveCentred(canvas, artDir, name, manifest);
}

// A four-pointed sparkle.
void DrawSparkle(const std::string& artDir, SpriteManifest& manifest) {
    constexpr int size = 64;
    Canvas canvas(size, size);
    cairo_t* c = canvas.Context();
    canvas.Shadow(
        [](cairo_t* cr) { cairo_arc(cr, 32, 32, 12, 0, 2 * M_PI); }, 0, 0, 8, Rgba::Hex(0xFFF6B0, 0.9));
    cairo_move_to(c, 32, 2);
    cairo_curve_to(c, 35, 26, 38, 29, 62, 32);
    cairo_curve_to(c, 38, 35, 35, 38, 32, 62);
    cairo_curve_to(c, 29, 38, 26, 35, 2, 32);
    cairo_curve_to(c, 26, 29, 29, 26, 32, 2);
    SetColour(c, Rgba::Hex(0xFFFDE8));
    cairo_fill(c);
    SaveCentred(canvas, artDir, "Tiles/Sparkle", manifest);
}

// The floor tile's soap bubble over its item, and its lit twin while a bomb aims at it.
void DrawBubble(const std::string& name, Rgba tint, const std::string& artDir, SpriteManifest& manifest) {
    constexpr int size = 180;
    Canvas canvas(size, size);
    cairo_t* c = canvas.Context();
    cairo_pattern_t* body = cairo_pattern_create_radial(70, 64, 10, 90, 90, 84);
    cairo_pattern_add_color_stop_rgba(body, 0, 1, 1, 1, 0.12);
    cairo_pattern_add_color_stop_rgba(body, 0.8, tint.r, tint.g, tint.b, 0.22);
    cairo_pattern_add_color_stop_rgba(body, 1, tint.r, tint.g, tint.b, 0.7);
    cairo_arc(c, 90, 90, 84, 0, 2 * M_PI);
    cairo_set_source(c, body);
    cairo_fill(c);
    cairo_pattern_destroy(body);
    cairo_set_line_width(c, 4);
    SetColour(c, tint.WithAlpha(0.9));
    cairo_arc(c, 90, 90, 84, 0, 2 * M_PI);
    cairo_stroke(c);
    SetColour(c, Rgba::Hex(0xFFFFFF, 0.85));
    cairo_set_line_width(c, 9);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_arc(c, 90, 90, 64, 1.1 * M_PI, 1.4 * M_PI);
    cairo_stroke(c);
    SaveCentred(canvas, artDir, name, manifest);
}

// A see-through outline where a bomb would put a ghost or a rain tile.
void DrawGhostFace(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(kWidth, kHeight);
    canvas.Fill(kFace, kRadius, Rgba::Hex(0xFFFFFF, 0.28));
    cairo_t* c = canvas.Context();
    const double dashes[] = {14, 10};
    cairo_set_dash(c, dashes, 2, 0);
    canvas.Stroke(kFace.Inset(3), kRadius - 3, Rgba::Hex(0xFFFFFF, 0.9), 5);
    SaveOverlay(canvas, artDir, "Tiles/GhostFace", manifest);
}

// Particle pictures: a sharp shard, a thin ring, a blob of goo.
void DrawEffectParticles(const std::string& artDir, SpriteManifest& manifest) {
    {
        Canvas canvas(48, 48);
        cairo_t* c = canvas.Context();
        cairo_move_to(c, 6, 30);
        cairo_line_to(c, 22, 4);
        cairo_line_to(c, 44, 18);
        cairo_line_to(c, 30, 44);
        cairo_close_path(c);
        SetColour(c, Rgba::Hex(0xFFFFFF));
        cairo_fill(c);
        SaveCentred(canvas, artDir, "Effects/Shard", manifest, 48);
    }
    {
        Canvas canvas(96, 96);
        cairo_t* c = canvas.Context();
        cairo_set_line_width(c, 8);
        SetColour(c, Rgba::Hex(0xFFFFFF));
        cairo_arc(c, 48, 48, 40, 0, 2 * M_PI);
        cairo_stroke(c);
        SaveCentred(canvas, artDir, "Effects/Ring", manifest, 96);
    }
    {
        Canvas canvas(64, 64);
        canvas.Shadow([](cairo_t* cr) { cairo_arc(cr, 32, 32, 20, 0, 2 * M_PI); }, 0, 0, 6, Rgba::Hex(0xFFFFFF, 0.9));
        cairo_t* c = canvas.Context();
        cairo_arc(c, 32, 32, 20, 0, 2 * M_PI);
        SetColour(c, Rgba::Hex(0xFFFFFF));
        cairo_fill(c);
        SaveCentred(canvas, artDir, "Effects/Goo", manifest, 64);
    }
}

// The fence laid over an enclosed tile: pickets down both sides and a rail across the top and
// bottom, so the tile's icon still shows between them.
void DrawFence(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(kWidth, kHeight);
    cairo_t* c = canvas.Context();
    const Rgba wood = Rgba::Hex(0xB07A3E), dark = Rgba::Hex(0x5A3A17), light = Rgba::Hex(0xE0B27A);
    const auto plank = [&](double x, double y, double w, double h) {
        const Box box{x, y, w, h};
        canvas.Shadow([&](cairo_t* cr) { AddRoundedRect(cr, box, 5); }, 2, 3, 3, Rgba::Hex(0x000000, 0.35));
        canvas.FillVerticalGradient(box, 5, light, wood);
        canvas.Stroke(box, 5, dark, 3);
    };
    for (double x : {kFace.x + 6, kFace.x + kFace.w - 34}) plank(x, kFace.y + 4, 28, kFace.h - 8);
    for (double y : {kFace.y + 18, kFace.y + kFace.h - 46}) plank(kFace.x + 2, y, kFace.w - 4, 26);
    // Nail heads where rails cross pickets.
    SetColour(c, Rgba::Hex(0x3A2A1A));
    for (double x : {kFace.x + 20, kFace.x + kFace.w - 20})
        for (double y : {kFace.y + 31, kFace.y + kFace.h - 33}) {
            cairo_arc(c, x, y, 3.5, 0, 2 * M_PI);
            cairo_fill(c);
        }
    SaveOverlay(canvas, artDir, "Tiles/EnclosedFence", manifest);
}

// A broken plank flying off when a fence bursts open.
void DrawPlank(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(64, 24);
    canvas.FillVerticalGradient(Box{2, 2, 60, 20}, 4, Rgba::Hex(0xE0B27A), Rgba::Hex(0xB07A3E));
    canvas.Stroke(Box{2, 2, 60, 20}, 4, Rgba::Hex(0x5A3A17), 2);
    SaveCentred(canvas, artDir, "Effects/Plank", manifest, 64);
}

// The add-ons' faces, each replacing a tile's faces while it is laid on: a wooden enclosure
// (with a brighter twin while the tile is activated), a grey fog, a green-rimmed moves icon
// tile, a blue-rimmed clock tile and a sickly green infected tile.
void DrawAddOnFaces(const std::string& artDir, SpriteManifest& manifest) {
    DrawFaceSet("Enclosed", {0xF3DDBE, 0xC89A64, 0x8A5A2B, 0x4F3014}, true, artDir, manifest);
    DrawFaceSet("Fog", {0xF0F2F4, 0xBFC5CC, 0x7D858F, 0x474D55}, false, artDir, manifest);
    DrawFaceSet("MoveAddOn", {0xF4FFF0, 0xCDEFC2, 0x3FA34D, 0x1F6A2B}, false, artDir, manifest);
    DrawFaceSet("TimeAddOn", {0xF0F7FF, 0xC4DEFA, 0x3477C9, 0x1B4680}, false, artDir, manifest);
    DrawFaceSet("ViralAddOn", {0xF1F7D2, 0xC5D879, 0x7E9A2A, 0x4A5E12}, true, artDir, manifest);
    DrawFence(artDir, manifest);
    DrawPlank(artDir, manifest);
    DrawBadge("Tiles/BadgePlusOne", "+1", Rgba::Hex(0x2E9E3E), artDir, manifest);
}

}  // namespace

void DrawTileKindPictures(const std::string& artDir, SpriteManifest& manifest) {
    DrawFaceSet("KeyTile", {0xFFF3C4, 0xF4C64E, 0xC8952C, 0x7E5A17}, false, artDir, manifest);
    DrawFaceSet("PlusTile", {0xEFFFE8, 0x9EE08A, 0x4E9E43, 0x2C6127}, false, artDir, manifest);
    DrawFaceSet("MinusTile", {0xFFEDEA, 0xF29A8F, 0xB8443B, 0x6E2420}, false, artDir, manifest);
    DrawFaceSet("Multi2", {0xEEF2F6, 0xB9C6D3, 0x6C7F93, 0x3C4B5C}, true, artDir, manifest);
    DrawFaceSet("Multi3", {0xD9DEE4, 0x8E9CAB, 0x4E5C6C, 0x283340}, true, artDir, manifest);
    DrawFaceSet("LockTile", {0xF4E1C4, 0xC99A62, 0x8A5A2B, 0x4F3014}, false, artDir, manifest);
    DrawFaceSet("StoneTile", {0xD8D0C4, 0xA39683, 0x6E6352, 0x3F382D}, false, artDir, manifest);
    DrawFaceSet("SingleTile", {0xF6EBFF, 0xC7A3F0, 0x7B4DB5, 0x45256F}, false, artDir, manifest);
    DrawFaceSet("ViralTile", {0xEDFFD6, 0xA8E06B, 0x5B9A2A, 0x2F5A12}, true, artDir, manifest);
    DrawFaceSet("BombTile", {0xFFE7D6, 0xFF9B5E, 0xC0502A, 0x6E2812}, true, artDir, manifest);
    DrawFaceSet("BoosterTile", {0xE4F6FF, 0x8FD0FF, 0x3C86C4, 0x1C4A75}, true, artDir, manifest);
    // The spreading tile's closed eyes and mouth, laid over its face.
    DrawViralFaceMarks("Tiles/ViralMarks", false, artDir, manifest);
    DrawEyeOpen(artDir, manifest);
    DrawCrack(1, artDir, manifest);
    DrawCrack(2, artDir, manifest);
    DrawIce("Tiles/IceLeft", 0, 0.5, artDir, manifest);
    DrawIce("Tiles/IceRight", 0.5, 1, artDir, manifest);
    DrawIce("Tiles/IceBoth", 0, 1, artDir, manifest);
    DrawLockVeil(artDir, manifest);
    for (int i = 1; i <= 9; ++i) DrawBadge("Tiles/Count" + std::to_string(i), std::to_string(i), Rgba::Hex(0xD23A2A), artDir, manifest);
    DrawBadge("Tiles/BadgePlus", "+", Rgba::Hex(0x2E9E3E), artDir, manifest);
    DrawBadge("Tiles/BadgeMinus", "\u2212", Rgba::Hex(0xC0392B), artDir, manifest);
    DrawBadge("Tiles/BadgeRing", "", Rgba::Hex(0xFFD54A), artDir, manifest);
    DrawSparkle(artDir, manifest);
    DrawBubble("Tiles/Bubble", Rgba::Hex(0x9FD8FF), artDir, manifest);
    DrawBubble("Tiles/BubbleActivated", Rgba::Hex(0xFF7A3D), artDir, manifest);
    DrawGhostFace(artDir, manifest);
    DrawEffectParticles(artDir, manifest);
    DrawAddOnFaces(artDir, manifest);
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
