// The player avatars: seven animal faces on round plates (`Avatars/Avatar4` to `Avatar10`, the
// ids a new player is given one of at random), and the frame of the social picture's avatar
// (`Avatars/SocialFrame`), a blue ring around the player's own photo.
#include <cmath>
#include <filesystem>

#include "Canvas.h"
#include "Pictures.h"
#include "UiPicture.h"

namespace Tavorin::Tessaro::Tools::ArtGen {
namespace {

// Paints round avatar pictures and a ring-shaped photo frame with cairo, and saves them as PNG
// sprites entered in the manifest. For an avatar, DrawAvatar lays down the plate, limits drawing
// to its coloured disc, calls one of the face functions through a pointer and saves the canvas.
// The faces paint from back to front, so the order of their calls decides what covers what. They
// share one cairo context, whose colour, line width and line cap stay as the last helper left
// them.
constexpr double kPi = 3.14159265358979323846;
// The faces mix offsets from the centre with plain pixel positions made for 160, such as the cat's
// ears at x 36 and 124, which mirror each other because they add up to 160. Another size would
// move one kind and not the other.
constexpr int kSize = 160;
constexpr double kCentre = kSize / 2.0;

void SetColour(cairo_t* c, Rgba colour) { cairo_set_source_rgba(c, colour.r, colour.g, colour.b, colour.a); }

void Disc(cairo_t* c, double x, double y, double radius, Rgba colour) {
    // Without a fresh path, a point left over from earlier drawing would be joined to the start of
    // the arc by a line.
    cairo_new_path(c);
    cairo_arc(c, x, y, radius, 0, 2 * kPi);
    SetColour(c, colour);
    cairo_fill(c);
}

// Draws a unit circle through a moved, turned and stretched coordinate system, in that order, so
// rx and ry lie along the turned axes. The angle is in radians and turns clockwise on the picture,
// as y grows downwards. A radius of 0 would give a matrix that cannot be inverted and put the
// context in an error state.
void Ellipse(cairo_t* c, double x, double y, double rx, double ry, double angle, Rgba colour) {
    cairo_save(c);
    cairo_translate(c, x, y);
    cairo_rotate(c, angle);
    cairo_scale(c, rx, ry);
    cairo_new_path(c);
    cairo_arc(c, 0, 0, 1, 0, 2 * kPi);
    // Restoring brings back the coordinate system but keeps the path, which already holds its
    // final points, so the fill below still paints the ellipse.
    cairo_restore(c);
    SetColour(c, colour);
    cairo_fill(c);
}

void Triangle(cairo_t* c, double x1, double y1, double x2, double y2, double x3, double y3, Rgba colour) {
    cairo_new_path(c);
    cairo_move_to(c, x1, y1);
    cairo_line_to(c, x2, y2);
    cairo_line_to(c, x3, y3);
    cairo_close_path(c);
    SetColour(c, colour);
    cairo_fill(c);
}

// Two eyes with a white glint, `apart` from the middle at height y.
void Eyes(cairo_t* c, double y, double apart, double radius) {
    for (const double side : {-1.0, 1.0}) {
        Disc(c, kCentre + side * apart, y, radius, Rgba::Hex(0x2A1E1A));
        // The shift is not multiplied by side, so both glints sit up and to the right as if lit by
        // one lamp. For a radius of 7 the shift and the glint's own radius are 2.45 pixels.
        Disc(c, kCentre + side * apart + radius * 0.35, y - radius * 0.35, radius * 0.35, Rgba::Hex(0xFFFFFF));
    }
}

// Strokes the lowest quarter of a circle, from 45 to 135 degrees, which is the bottom because y
// grows downwards. For y 116 and width 14 the centre is at y 109 and the radius 8.4, so the mouth
// spans about 12 pixels and its lowest point is at 117.4. The line width and the round cap stay
// set on the context afterwards.
void Smile(cairo_t* c, double y, double width) {
    cairo_new_path(c);
    cairo_arc(c, kCentre, y - width * 0.5, width * 0.6, kPi * 0.25, kPi * 0.75);
    cairo_set_line_width(c, 4);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    SetColour(c, Rgba::Hex(0x2A1E1A));
    cairo_stroke(c);
}

// The round plate every avatar sits on: a coloured disc with a light rim and a soft shadow.
void Plate(Canvas& canvas, Rgba colour) {
    cairo_t* c = canvas.Context();
    // The shadow's circle sits 3 pixels low and reaches y 157, one pixel below the rim's 156; it
    // must come first, so that the plate covers the rest.
    canvas.Shadow([](cairo_t* m) { cairo_arc(m, kCentre, kCentre + 3, 74, 0, 2 * kPi); }, 0, 0, 4,
                  Rgba::Hex(0x000000, 0.4));
    // The coloured disc of radius 70 goes on top and leaves 6 pixels of this one as the rim.
    Disc(c, kCentre, kCentre, 76, Rgba::Hex(0xFFF6E0));
    cairo_new_path(c);
    cairo_arc(c, kCentre, kCentre, 70, 0, 2 * kPi);
    PatternPtr fill(cairo_pattern_create_linear(0, kCentre - 70, 0, kCentre + 70));
    // The top is a lighter shade of the plate's colour. Cairo clamps colour stops to the range 0
    // to 1, so a component that goes past 1 is drawn at full strength.
    cairo_pattern_add_color_stop_rgb(fill.get(), 0, colour.Scaled(1.25).r, colour.Scaled(1.25).g, colour.Scaled(1.25).b);
    cairo_pattern_add_color_stop_rgb(fill.get(), 1, colour.r, colour.g, colour.b);
    cairo_set_source(c, fill.get());
    cairo_fill(c);
}

// Everything drawn after this stays inside the plate.
void ClipToPlate(cairo_t* c) {
    cairo_new_path(c);
    cairo_arc(c, kCentre, kCentre, 70, 0, 2 * kPi);
    // A clip can shrink but not grow again, so the caller has to save the context before and
    // restore it after. The radius is that of the coloured disc, which keeps the faces off the
    // light rim.
    cairo_clip(c);
}

void Cat(cairo_t* c) {
    const Rgba fur = Rgba::Hex(0xF0A040);
    Triangle(c, 36, 70, 46, 22, 76, 52, fur);
    Triangle(c, 124, 70, 114, 22, 84, 52, fur);
    Triangle(c, 44, 62, 49, 34, 66, 52, Rgba::Hex(0xF7C8C0));
    Triangle(c, 116, 62, 111, 34, 94, 52, Rgba::Hex(0xF7C8C0));
    // Painted after the ears, so the head hides their lower edges.
    Ellipse(c, kCentre, 92, 50, 44, 0, fur);
    Eyes(c, 84, 18, 7);
    Triangle(c, 74, 98, 86, 98, 80, 105, Rgba::Hex(0xE0607A));
    Smile(c, 116, 14);
    // Smile's stroke has emptied the path, and its round cap still applies to the whiskers.
    cairo_set_line_width(c, 2);
    SetColour(c, Rgba::Hex(0x6A4A2A));
    for (const double side : {-1.0, 1.0})
        for (const double dy : {-4.0, 4.0}) {
            // Four separate lines collect in one path and are stroked together after the loops.
            // The upper whisker rises from y 102 to 94 and the lower one stays level at 106.
            cairo_move_to(c, kCentre + side * 22, 104 + dy * 0.5);
            cairo_line_to(c, kCentre + side * 46, 100 + dy * 1.5);
        }
    cairo_stroke(c);
}

void Bear(cairo_t* c) {
    const Rgba fur = Rgba::Hex(0x9A6438);
    for (const double side : {-1.0, 1.0}) {
        Disc(c, kCentre + side * 38, 46, 18, fur);
        Disc(c, kCentre + side * 38, 46, 9, Rgba::Hex(0xD9A878));
    }
    Disc(c, kCentre, 92, 50, fur);
    // The muzzle comes before the nose and the mouth, which lie on it.
    Ellipse(c, kCentre, 108, 24, 18, 0, Rgba::Hex(0xE2BC90));
    Eyes(c, 84, 20, 7);
    Ellipse(c, kCentre, 100, 9, 6, 0, Rgba::Hex(0x2A1E1A));
    Smile(c, 122, 12);
}

void Frog(cairo_t* c) {
    const Rgba skin = Rgba::Hex(0x58B848);
    for (const double side : {-1.0, 1.0}) Disc(c, kCentre + side * 28, 58, 20, skin);
    Ellipse(c, kCentre, 100, 56, 40, 0, skin);
    for (const double side : {-1.0, 1.0}) {
        // The white is 7 pixels smaller in radius than the bump of skin behind it, which leaves a
        // green lid around the eye.
        Disc(c, kCentre + side * 28, 58, 13, Rgba::Hex(0xFFFFFF));
        Disc(c, kCentre + side * 28, 60, 7, Rgba::Hex(0x2A1E1A));
    }
    cairo_new_path(c);
    // A wider arc than Smile draws, from 36 to 144 degrees with radius 34, so the mouth's lowest
    // point is at y 124.
    cairo_arc(c, kCentre, 90, 34, kPi * 0.2, kPi * 0.8);
    cairo_set_line_width(c, 5);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    SetColour(c, Rgba::Hex(0x23602A));
    cairo_stroke(c);
    for (const double side : {-1.0, 1.0}) Disc(c, kCentre + side * 36, 110, 7, Rgba::Hex(0xF2A0A0, 0.8));
}

void Panda(cairo_t* c) {
    const Rgba black = Rgba::Hex(0x2E2E34);
    for (const double side : {-1.0, 1.0}) Disc(c, kCentre + side * 40, 48, 17, black);
    Disc(c, kCentre, 92, 50, Rgba::Hex(0xFAFAF6));
    // Multiplying the tilt by side mirrors the patches: their tops lean outwards by 0.5 radians,
    // about 29 degrees.
    for (const double side : {-1.0, 1.0}) Ellipse(c, kCentre + side * 20, 86, 12, 16, side * 0.5, black);
    for (const double side : {-1.0, 1.0}) {
        // Eyes would put a dark disc on the dark patch, where it would hardly show, so the panda
        // gets a white disc with a black pupil.
        Disc(c, kCentre + side * 20, 84, 5, Rgba::Hex(0xFFFFFF));
        Disc(c, kCentre + side * 20, 85, 3, black);
    }
    Ellipse(c, kCentre, 104, 8, 5, 0, black);
    Smile(c, 124, 12);
}

void Fox(cairo_t* c) {
    const Rgba fur = Rgba::Hex(0xE8692A);
    Triangle(c, 30, 76, 40, 20, 74, 54, fur);
    Triangle(c, 130, 76, 120, 20, 86, 54, fur);
    Triangle(c, 40, 66, 44, 34, 62, 54, Rgba::Hex(0x40261A));
    Triangle(c, 120, 66, 116, 34, 98, 54, Rgba::Hex(0x40261A));
    cairo_new_path(c);
    cairo_move_to(c, 30, 78);
    cairo_curve_to(c, 40, 46, 120, 46, 130, 78);
    cairo_curve_to(c, 124, 112, 96, 138, 80, 140);
    cairo_curve_to(c, 64, 138, 36, 112, 30, 78);
    SetColour(c, fur);
    cairo_fill(c);
    cairo_new_path(c);
    // The upper edge dips from both sides to the chin at (80, 140), the lowest point of the head,
    // so the light fur forms two cheeks with a wedge of orange between them.
    cairo_move_to(c, 40, 92);
    cairo_curve_to(c, 60, 92, 74, 104, 80, 140);
    cairo_curve_to(c, 86, 104, 100, 92, 120, 92);
    cairo_curve_to(c, 112, 120, 94, 138, 80, 140);
    cairo_curve_to(c, 66, 138, 48, 120, 40, 92);
    SetColour(c, Rgba::Hex(0xFFF4E6));
    cairo_fill(c);
    Eyes(c, 86, 20, 6);
    Disc(c, kCentre, 126, 7, Rgba::Hex(0x2A1E1A));
}

void Rabbit(cairo_t* c) {
    const Rgba fur = Rgba::Hex(0xC8C8D4);
    for (const double side : {-1.0, 1.0}) {
        // The ears reach up to about y 2, above the coloured disc, whose top is at y 10, so the
        // clip cuts off their tips.
        Ellipse(c, kCentre + side * 22, 36, 12, 34, side * 0.15, fur);
        Ellipse(c, kCentre + side * 22, 38, 6, 24, side * 0.15, Rgba::Hex(0xF2B8C8));
    }
    Disc(c, kCentre, 98, 46, fur);
    Eyes(c, 92, 18, 6);
    Ellipse(c, kCentre, 108, 6, 4, 0, Rgba::Hex(0xE0607A));
    // The teeth cover x 74 to 79 and 81 to 86, which leaves a gap of 2 pixels centred on 80.
    cairo_rectangle(c, kCentre - 6, 116, 5, 8);
    cairo_rectangle(c, kCentre + 1, 116, 5, 8);
    SetColour(c, Rgba::Hex(0xFFFFFF));
    cairo_fill(c);
    for (const double side : {-1.0, 1.0}) Disc(c, kCentre + side * 32, 110, 7, Rgba::Hex(0xF2A0B0, 0.7));
}

void Owl(cairo_t* c) {
    const Rgba feathers = Rgba::Hex(0x7A5A9A);
    Triangle(c, 34, 70, 40, 30, 66, 56, feathers);
    Triangle(c, 126, 70, 120, 30, 94, 56, feathers);
    Ellipse(c, kCentre, 96, 52, 48, 0, feathers);
    Ellipse(c, kCentre, 120, 30, 24, 0, Rgba::Hex(0xC8B0DA));
    for (const double side : {-1.0, 1.0}) {
        Disc(c, kCentre + side * 22, 84, 19, Rgba::Hex(0xFFF2C8));
        Disc(c, kCentre + side * 22, 84, 10, Rgba::Hex(0x2A1E1A));
        // As in Eyes, the glint's shift of 4 pixels is the same on both sides and not mirrored.
        Disc(c, kCentre + side * 22 + 4, 80, 3.5, Rgba::Hex(0xFFFFFF));
    }
    Triangle(c, 72, 100, 88, 100, 80, 114, Rgba::Hex(0xF0B030));
}

// The id goes into the file name and the manifest, and the plate's colour and the face are free to
// pair with it. The folder must exist by the time of the call.
void DrawAvatar(const std::string& artDir, SpriteManifest& manifest, int id, Rgba plate, void (*face)(cairo_t*)) {
    Canvas canvas(kSize, kSize);
    Plate(canvas, plate);
    cairo_t* c = canvas.Context();
    // Saved before the clip is set, so that the restore after the face lifts it again.
    cairo_save(c);
    ClipToPlate(c);
    face(c);
    cairo_restore(c);
    Save(canvas, artDir, "Avatars/Avatar" + std::to_string(id), SpriteInfo{kUiPixelsPerUnit}, manifest);
}

// A blue ring open inside, the size of an avatar's plate: the player's own photo shows through.
void DrawSocialFrame(const std::string& artDir, SpriteManifest& manifest) {
    Canvas canvas(kSize, kSize);
    cairo_t* c = canvas.Context();
    // The outer radius equals that of the avatars' rim, and the ring is 14 pixels wide.
    const double outer = 76, inner = 62;
    canvas.Shadow(
        [&](cairo_t* m) {
            cairo_arc(m, kCentre, kCentre + 3, outer, 0, 2 * kPi);
            // Starts the inner circle apart from the outer one; without it a line would join the
            // two. The inner circle then runs the other way round, so under cairo's default
            // winding rule the two cancel out inside it and the hole stays open in the shadow as
            // well.
            cairo_new_sub_path(m);
            cairo_arc_negative(m, kCentre, kCentre + 3, inner, 2 * kPi, 0);
        },
        0, 0, 4, Rgba::Hex(0x000000, 0.4));
    cairo_new_path(c);
    cairo_arc(c, kCentre, kCentre, outer, 0, 2 * kPi);
    cairo_new_sub_path(c);
    // Also drawn against the direction of the outer circle, or the fill would close the hole and
    // hide the photo.
    cairo_arc_negative(c, kCentre, kCentre, inner, 2 * kPi, 0);
    PatternPtr ring(cairo_pattern_create_linear(0, kCentre - outer, 0, kCentre + outer));
    cairo_pattern_add_color_stop_rgb(ring.get(), 0, 0x8F / 255.0, 0xB8 / 255.0, 0xFF / 255.0);
    cairo_pattern_add_color_stop_rgb(ring.get(), 1, 0x2F / 255.0, 0x5F / 255.0, 0xB8 / 255.0);
    cairo_set_source(c, ring.get());
    cairo_fill(c);
    cairo_new_path(c);
    cairo_arc(c, kCentre, kCentre, inner + 1, 0, 2 * kPi);
    SetColour(c, Rgba::Hex(0xFFFFFF, 0.9));
    cairo_set_line_width(c, 3);
    cairo_stroke(c);
    Save(canvas, artDir, "Avatars/SocialFrame", SpriteInfo{kUiPixelsPerUnit}, manifest);
}

}  // namespace

void DrawAvatarPictures(const std::string& artDir, SpriteManifest& manifest) {
    // Comes before the first save into that folder. A folder that already exists is no error; one
    // that cannot be made throws, and nothing is drawn.
    std::filesystem::create_directories(artDir + "/Avatars");
    DrawAvatar(artDir, manifest, 4, Rgba::Hex(0x7EC8E8), Cat);
    DrawAvatar(artDir, manifest, 5, Rgba::Hex(0x9AD67A), Bear);
    DrawAvatar(artDir, manifest, 6, Rgba::Hex(0xF2D06A), Frog);
    DrawAvatar(artDir, manifest, 7, Rgba::Hex(0xE89AB8), Panda);
    DrawAvatar(artDir, manifest, 8, Rgba::Hex(0x6AB0D8), Fox);
    DrawAvatar(artDir, manifest, 9, Rgba::Hex(0xB49AE0), Rabbit);
    DrawAvatar(artDir, manifest, 10, Rgba::Hex(0xF2B06A), Owl);
    DrawSocialFrame(artDir, manifest);
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
