/*
 * Draws the UI's panel, speech bubble, buttons, badge, progress bar and frames, and two white
 * particle pictures. Each picture gets a canvas of its own, is built up in layers from the back
 * and ends in Save, which writes the PNG and enters it in the manifest under the same name. The
 * manifest is all that the drawing functions share. Pictures that stretch carry borders in the
 * order left, bottom, right, top. A change to a box, radius or canvas size means working its
 * borders out again, or the rounded corners get stretched.
 */
#include <cmath>

#include "Canvas.h"
#include "Pictures.h"
#include "UiPicture.h"

namespace Tavorin::Tessaro::Tools::ArtGen {
namespace {

// The popup panel: warm parchment with a wooden rim, a soft shadow and a lit top edge.
void DrawPanel(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(128, 128);
    // Leaves 6 pixels above but 10 below, because the shadow falls 4 lower and blurs out further.
    const Box body{8, 6, 112, 112};
    canvas.Shadow([&](cairo_t* c) { AddRoundedRect(c, body, 30); }, 0, 4, 4, Rgba::Hex(0x2A1A08, 0.45));
    canvas.Fill(body, 30, Rgba::Hex(0xA8682E));
    const Box inner = body.Inset(7);
    canvas.FillVerticalGradient(inner, 24, Rgba::Hex(0xFFF7E4), Rgba::Hex(0xF4D9A4));
    canvas.Bevel(inner, 24, 4, 0.8, 0.12);
    canvas.Bevel(body, 30, 3, 0.35, 0.25);
    // The corners end 8 + 30 = 38 pixels from the sides and 10 + 30 = 40 from the bottom, inside
    // the borders of 44. That leaves 128 - 88 = 40 pixels in the middle to stretch.
    Save(canvas, artDir, "UI/Panel", Sliced(44, 44, 44, 44), manifest);
}

// The tutorial's speech bubble: cream with a soft warm rim and shadow, sliced so it fits any
// text, and its tail, a rounded wedge of the same cream that the overlay turns towards the target.
void DrawSpeechBubble(const std::string& artDir, SpriteManifest& manifest) {
    {
        Canvas canvas(128, 128);
        const Box body{8, 6, 112, 112};
        canvas.Shadow([&](cairo_t* c) { AddRoundedRect(c, body, 36); }, 0, 4, 5, Rgba::Hex(0x2A1A08, 0.35));
        canvas.Fill(body, 36, Rgba::Hex(0xE2B877));
        canvas.FillVerticalGradient(body.Inset(4), 32, Rgba::Hex(0xFFFCF2), Rgba::Hex(0xFFF1D6));
        // The bottom corners reach 10 + 36 = 46 pixels up, exactly the border, so a larger radius
        // needs larger borders too.
        Save(canvas, artDir, "UI/SpeechBubble", Sliced(46, 46, 46, 46), manifest);
    }
    {
        // Pointing up from its base, which tucks under the bubble's rim.
        Canvas canvas(64, 64);
        cairo_t* c = canvas.Context();
        cairo_move_to(c, 4, 64);
        cairo_curve_to(c, 20, 50, 28, 24, 32, 2);
        cairo_curve_to(c, 36, 24, 44, 50, 60, 64);
        cairo_close_path(c);
        // This cream lies between the two tones of the bubble's gradient, and the outline below
        // repeats the bubble's rim colour. Change them together, or the tail stands out from the
        // bubble.
        cairo_set_source_rgba(c, 0xFF / 255.0, 0xF4 / 255.0, 0xDC / 255.0, 1);
        // Keeps the path for the outline; a plain cairo_fill would clear it and the stroke would
        // draw nothing.
        cairo_fill_preserve(c);
        cairo_set_source_rgba(c, 0xE2 / 255.0, 0xB8 / 255.0, 0x77 / 255.0, 1);
        cairo_set_line_width(c, 3);
        cairo_stroke(c);
        Save(canvas, artDir, "UI/SpeechBubbleTail", SpriteInfo{kUiPixelsPerUnit}, manifest);
    }
}

// The name becomes the picture's name after "UI/", so it must be unique among the UI pictures.
// Colours are 0xRRGGBB; the lip colour also gives the outline, darkened to 0.6.
struct ButtonStyle {
    const char* name;
    unsigned top, bottom, lip;
};

// Buttons stand on a darker lip, so they look pressable; a gloss lights their upper half.
void DrawButton(const ButtonStyle& style, const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(192, 104);
    // The lip ends at y = 14 + 84 = 98 and the face at 6 + 80 = 86, so 12 pixels of lip show below
    // the face.
    const Box lip{6, 14, 180, 84};
    const Box top{6, 6, 180, 80};
    canvas.Shadow([&](cairo_t* c) { AddRoundedRect(c, lip, 34); }, 0, 4, 4, Rgba::Hex(0x000000, 0.4));
    canvas.Fill(lip, 34, Rgba::Hex(style.lip));
    canvas.FillVerticalGradient(top, 34, Rgba::Hex(style.top), Rgba::Hex(style.bottom));
    canvas.Bevel(top, 34, 4, 0.45, 0.15);
    cairo_t* c = canvas.Context();
    cairo_save(c);
    // The clip holds the gloss 8 pixels inside the face: the gloss box starts at y = 12, but
    // nothing above y = 14 is painted.
    canvas.RoundedRect(top.Inset(8), 26);
    cairo_clip(c);
    PatternPtr gloss(cairo_pattern_create_linear(0, top.y, 0, top.y + top.h / 2));
    cairo_pattern_add_color_stop_rgba(gloss.get(), 0, 1, 1, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(gloss.get(), 1, 1, 1, 1, 0.05);
    canvas.RoundedRect(Box{top.x + 12, top.y + 6, top.w - 24, top.h / 2 - 4}, 20);
    cairo_set_source(c, gloss.get());
    cairo_fill(c);
    // Drops the clip, which would otherwise cut away the outline drawn next around the lip.
    cairo_restore(c);
    canvas.Stroke(lip.Moved(0, 0), 34, Rgba::Hex(style.lip).Scaled(0.6).WithAlpha(0.8), 2.5);
    Save(canvas, artDir, std::string("UI/") + style.name, Sliced(46, 48, 46, 40), manifest);
}

// A red counter badge with a white ring; stretches sideways into a pill for long numbers.
void DrawBadge(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(72, 72);
    // The radius is half the side, so the ring is a circle, as is the dot inside it with side 50
    // and radius 25.
    const Box ring{6, 4, 60, 60};
    canvas.Shadow([&](cairo_t* c) { AddRoundedRect(c, ring, 30); }, 0, 3, 3, Rgba::Hex(0x000000, 0.4));
    canvas.Fill(ring, 30, Rgba::Hex(0xFFFFFF));
    const Box dot = ring.Inset(5);
    canvas.FillVerticalGradient(dot, 25, Rgba::Hex(0xFF6B5A), Rgba::Hex(0xD21F1F));
    canvas.Bevel(dot, 25, 3, 0.5, 0.2);
    // Only 72 - 68 = 4 pixels in the middle stretch, where the circle's top and bottom are almost
    // flat, so a wide badge keeps round ends.
    Save(canvas, artDir, "UI/Badge", Sliced(34, 34, 34, 34), manifest);
}

// A sunken trough and a glossy green fill drawn over it.
void DrawProgressBar(const std::string& artDir, SpriteManifest& manifest) {
    {
        Canvas canvas(128, 44);
        const Box trough{2, 2, 124, 40};
        canvas.Fill(trough, 20, Rgba::Hex(0x4A2C12, 0.9));
        cairo_t* c = canvas.Context();
        cairo_save(c);
        canvas.RoundedRect(trough, 20);
        cairo_clip(c);
        // Inner shadow along the top edge: the trough is cut into the panel.
        canvas.Shadow(
            [&](cairo_t* m) {
                // The shade is the whole canvas with a trough-shaped hole moved 5 pixels down.
                // Even-odd filling makes the hole whichever way the two outlines run, and within
                // the trough mainly the strip along its top edge stays dark.
                cairo_rectangle(m, 0, 0, 128, 44);
                AddRoundedRect(m, trough.Moved(0, 5), 20);
                cairo_set_fill_rule(m, CAIRO_FILL_RULE_EVEN_ODD);
            },
            0, 0, 3, Rgba::Hex(0x000000, 0.6));
        // The clip has to go before the outline, which straddles the trough's edge and would lose
        // its outer half.
        cairo_restore(c);
        canvas.Stroke(trough, 20, Rgba::Hex(0xFFFFFF, 0.35), 1.5);
        Save(canvas, artDir, "UI/ProgressBarBack", Sliced(22, 20, 22, 20), manifest);
    }
    {
        Canvas canvas(128, 36);
        const Box fill{2, 2, 124, 32};
        canvas.FillVerticalGradient(fill, 16, Rgba::Hex(0x9BEA5E), Rgba::Hex(0x3C9A22));
        canvas.Bevel(fill, 16, 3, 0.55, 0.2);
        // The strip's round ends finish at x = 14 + 4 = 18 and 114 - 4 = 110, right at the side
        // borders of 18, so only its straight part stretches.
        canvas.Fill(Box{14, 6, 100, 8}, 4, Rgba::Hex(0xFFFFFF, 0.35));
        Save(canvas, artDir, "UI/ProgressBarFill", Sliced(18, 16, 18, 16), manifest);
    }
}

// Frames: a rim with an empty middle, laid around portraits, slots and highlighted items.
void DrawFrames(const std::string& artDir, SpriteManifest& manifest) {
    {
        Canvas canvas(128, 128);
        const Box outer{6, 6, 116, 116};
        canvas.Shadow(
            [&](cairo_t* c) {
                // The shadow has the same hole as the rim; a solid one would darken the middle
                // that has to stay see-through.
                AddRoundedRect(c, outer, 30);
                AddRoundedRect(c, outer.Inset(14), 18);
                cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
            },
            0, 3, 3, Rgba::Hex(0x000000, 0.45));
        cairo_t* c = canvas.Context();
        PatternPtr gold(cairo_pattern_create_linear(0, outer.y, 0, outer.y + outer.h));
        cairo_pattern_add_color_stop_rgb(gold.get(), 0, 1.0, 0.92, 0.55);
        cairo_pattern_add_color_stop_rgb(gold.get(), 0.5, 0.93, 0.69, 0.16);
        cairo_pattern_add_color_stop_rgb(gold.get(), 1, 0.72, 0.45, 0.08);
        canvas.RoundedRect(outer, 30);
        canvas.RoundedRect(outer.Inset(14), 18);
        cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_set_source(c, gold.get());
        cairo_fill(c);
        // The fill rule is context state and outlasts the fill, so it goes back to cairo's default
        // before anything else is drawn here.
        cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
        canvas.Stroke(outer, 30, Rgba::Hex(0x7A4A0C, 0.8), 2);
        // Centred 1 pixel outside the hole's edge, so the 2 pixel line lies wholly on the gold.
        canvas.Stroke(outer.Inset(13), 19, Rgba::Hex(0x7A4A0C, 0.8), 2);
        canvas.Stroke(outer.Inset(3), 27, Rgba::Hex(0xFFFFFF, 0.5), 2);
        Save(canvas, artDir, "UI/Frame", Sliced(44, 44, 44, 44), manifest);
    }
    {
        Canvas canvas(64, 64);
        const Box outer{4, 4, 56, 56};
        canvas.Stroke(outer, 16, Rgba::Hex(0xFFFFFF), 5);
        canvas.Stroke(outer.Inset(5), 11, Rgba::Hex(0x000000, 0.25), 1.5);
        Save(canvas, artDir, "UI/FrameThin", Sliced(22, 22, 22, 22), manifest);
    }
}

// White particle textures; emitters tint them.
void DrawParticles(const std::string& artDir, SpriteManifest& manifest) {
    {
        Canvas canvas(64, 64);
        PatternPtr glow(cairo_pattern_create_radial(32, 32, 0, 32, 32, 31));
        cairo_pattern_add_color_stop_rgba(glow.get(), 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(glow.get(), 0.35, 1, 1, 1, 0.75);
        // The glow reaches zero at radius 31, just short of the canvas edge, and stays clear
        // beyond it, so painting the whole canvas leaves no square edge.
        cairo_pattern_add_color_stop_rgba(glow.get(), 1, 1, 1, 1, 0);
        cairo_set_source(canvas.Context(), glow.get());
        cairo_paint(canvas.Context());
        Save(canvas, artDir, "Particles/SoftDot", SpriteInfo{64}, manifest);
    }
    {
        Canvas canvas(64, 64);
        cairo_t* c = canvas.Context();
        // A four-pointed sparkle: two thin diamonds crossed, over a faint glow.
        for (int i = 0; i < 2; ++i) {
            cairo_save(c);
            // Puts the origin at the canvas centre, so the points below are offsets from it; the
            // restore brings back canvas coordinates for the glow.
            cairo_translate(c, 32, 32);
            cairo_rotate(c, i * M_PI / 2);
            cairo_move_to(c, 0, -31);
            cairo_curve_to(c, 3, -6, 6, -3, 31, 0);
            cairo_curve_to(c, 6, 3, 3, 6, 0, 31);
            cairo_curve_to(c, -3, 6, -6, 3, -31, 0);
            cairo_curve_to(c, -6, -3, -3, -6, 0, -31);
            cairo_set_source_rgba(c, 1, 1, 1, 1);
            cairo_fill(c);
            cairo_restore(c);
        }
        // Painted after the star yet looks as if it lay beneath, since white over opaque white
        // changes nothing. It fades out at radius 20, so the tips at 31 stand clear of it.
        PatternPtr glow(cairo_pattern_create_radial(32, 32, 0, 32, 32, 20));
        cairo_pattern_add_color_stop_rgba(glow.get(), 0, 1, 1, 1, 0.8);
        cairo_pattern_add_color_stop_rgba(glow.get(), 1, 1, 1, 1, 0);
        cairo_set_source(c, glow.get());
        cairo_paint(c);
        // At 64 pixels a unit the picture is one unit across.
        Save(canvas, artDir, "Particles/Spark", SpriteInfo{64}, manifest);
    }
}

}  // namespace

// The pictures don't build on one another; the order here only sets the order in which they enter
// the manifest.
void DrawUiPieces(const std::string& artDir, SpriteManifest& manifest) {
    DrawPanel(artDir, manifest);
    DrawSpeechBubble(artDir, manifest);
    const ButtonStyle buttons[] = {
        {"ButtonGreen", 0x8EE266, 0x3FA22C, 0x2A7219},
        {"ButtonBlue", 0x7CC8FF, 0x2E7FE0, 0x1D559E},
        {"ButtonOrange", 0xFFC25A, 0xF0801C, 0xB2560C},
        {"ButtonGrey", 0xD4D4D4, 0x9A9A9A, 0x6A6A6A},
    };
    for (const ButtonStyle& style : buttons) DrawButton(style, artDir, manifest);
    DrawBadge(artDir, manifest);
    DrawProgressBar(artDir, manifest);
    DrawFrames(artDir, manifest);
    DrawParticles(artDir, manifest);
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
