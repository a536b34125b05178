#include <cmath>

#include "Canvas.h"
#include "Pictures.h"
#include "UiPicture.h"

namespace Tavorin::Tessaro::Tools::ArtGen {
namespace {

// A pill of deep plum glass with a light rim: white numbers read on it over any map colour.
void DrawPlate(const std::string& artDir, const std::string& name, unsigned top, unsigned bottom, SpriteManifest& manifest) {
    Canvas canvas(128, 96);
    const Box body{6, 6, 116, 80};
    canvas.Shadow([&](cairo_t* c) { AddRoundedRect(c, body, 40); }, 0, 3, 4, Rgba::Hex(0x000000, 0.45));
    canvas.Fill(body, 40, Rgba::Hex(0xF6E3B4));
    const Box inner = body.Inset(4);
    canvas.FillVerticalGradient(inner, 36, Rgba::Hex(top), Rgba::Hex(bottom));
    canvas.Bevel(inner, 36, 3, 0.3, 0.25);
    Save(canvas, artDir, name, Sliced(46, 44, 46, 44), manifest);
}

// The "+" of a counter: a round green button with a white cross.
void DrawPlusButton(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(96, 96);
    const Box ring{6, 4, 84, 84};
    canvas.Shadow([&](cairo_t* c) { AddRoundedRect(c, ring, 42); }, 0, 3, 3, Rgba::Hex(0x000000, 0.45));
    canvas.Fill(ring, 42, Rgba::Hex(0xFFFFFF));
    const Box dot = ring.Inset(5);
    canvas.FillVerticalGradient(dot, 37, Rgba::Hex(0x9BEA5E), Rgba::Hex(0x2F8E1E));
    canvas.Bevel(dot, 37, 3, 0.5, 0.2);
    const double cx = ring.x + ring.w / 2, cy = ring.y + ring.h / 2;
    canvas.Fill(Box{cx - 24, cy - 8, 48, 16}, 6, Rgba::Hex(0xFFFFFF));
    canvas.Fill(Box{cx - 8, cy - 24, 16, 48}, 6, Rgba::Hex(0xFFFFFF));
    Save(canvas, artDir, "UI/ButtonPlus", SpriteInfo{kUiPixelsPerUnit}, manifest);
}

// The rim laid over a progress bar's mask: the trough's colour outside a rounded hole, so the
// square ends the mask cuts into the fill look round.
void DrawBarEdge(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(128, 64);
    const Box hole{8, 8, 112, 48};
    cairo_t* c = canvas.Context();
    cairo_rectangle(c, 2, 2, 124, 60);
    AddRoundedRect(c, hole, 22);
    cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgba(c, 0x4A / 255.0, 0x2C / 255.0, 0x12 / 255.0, 1);
    cairo_fill(c);
    cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
    // Clear the corners outside the trough's own rounded outline again.
    cairo_save(c);
    cairo_set_operator(c, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(c, 0, 0, 128, 64);
    AddRoundedRect(c, Box{2, 2, 124, 60}, 28);
    cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(c);
    cairo_restore(c);
    canvas.Stroke(hole, 22, Rgba::Hex(0x000000, 0.35), 2);
    canvas.Stroke(Box{2, 2, 124, 60}, 28, Rgba::Hex(0xFFFFFF, 0.35), 1.5);
    Save(canvas, artDir, "UI/ProgressBarEdge", Sliced(30, 30, 30, 30), manifest);
}

// The "full" glow around a bar: warm gold fading outwards.
void DrawBarGlow(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(160, 104);
    canvas.Shadow([&](cairo_t* c) { AddRoundedRect(c, Box{22, 22, 116, 60}, 30); }, 0, 0, 12, Rgba::Hex(0xFFD54A, 0.95));
    canvas.Stroke(Box{20, 20, 120, 64}, 32, Rgba::Hex(0xFFF3B0, 0.9), 3);
    Save(canvas, artDir, "UI/ProgressBarGlow", Sliced(50, 50, 50, 50), manifest);
}

}  // namespace

void DrawCounterPieces(const std::string& artDir, SpriteManifest& manifest) {
    DrawPlate(artDir, "UI/CounterPlate", 0x5B2C83, 0x35164F, manifest);
    DrawPlate(artDir, "UI/TimerPlate", 0x2C4A83, 0x16264F, manifest);
    DrawPlusButton(artDir, manifest);
    DrawBarEdge(artDir, manifest);
    DrawBarGlow(artDir, manifest);
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
