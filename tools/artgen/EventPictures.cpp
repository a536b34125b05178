// The pictures of the event popups: the ranking's rows (the player's gold-rimmed, everyone
// else's plain) and the podium medals in gold, silver and bronze.
#include <cmath>
#include <filesystem>
#include <string>

#include "Canvas.h"
#include "Pictures.h"
#include "UiPicture.h"

namespace Tavorin::Tessaro::Tools::ArtGen {
namespace {

// A row plate with a soft shadow, sliced so it stretches to any row width.
void DrawRow(const std::string& artDir, const std::string& name, Rgba top, Rgba bottom, Rgba rim, double rimWidth,
             SpriteManifest& manifest) {
    constexpr int kWidth = 160, kHeight = 120, kRadius = 26, kBorder = 40;
    Canvas canvas(kWidth, kHeight);
    const Box plate{6, 4, kWidth - 12.0, kHeight - 14.0};
    canvas.Shadow([&](cairo_t* c) { AddRoundedRect(c, plate, kRadius); }, 0, 4, 4, Rgba::Hex(0x3A2410, 0.35));
    canvas.FillVerticalGradient(plate, kRadius, top, bottom);
    canvas.Stroke(plate.Inset(rimWidth / 2), kRadius - rimWidth / 2, rim, rimWidth);
    Save(canvas, artDir, name, Sliced(kBorder, kBorder, kBorder, kBorder), manifest);
}

// A round medal on two ribbon tails, lit from the top left.
void DrawMedal(const std::string& artDir, const std::string& name, Rgba metal, SpriteManifest& manifest) {
    constexpr int kSize = 128;
    constexpr double kMiddle = kSize / 2.0;
    Canvas canvas(kSize, kSize);
    cairo_t* c = canvas.Context();
    // The tails, behind the disc.
    const Rgba ribbon = Rgba::Hex(0xC0392B);
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(c, kMiddle + side * 8, kMiddle + 20);
        cairo_line_to(c, kMiddle + side * 34, kSize - 4.0);
        cairo_line_to(c, kMiddle + side * 20, kSize - 14.0);
        cairo_line_to(c, kMiddle + side * 6, kSize - 4.0);
        cairo_close_path(c);
        cairo_set_source_rgba(c, ribbon.r, ribbon.g, ribbon.b, ribbon.a);
        cairo_fill(c);
    }
    const double radius = 44;
    cairo_pattern_t* shine = cairo_pattern_create_radial(kMiddle - 16, kMiddle - 22, 4, kMiddle, kMiddle - 6, radius + 6);
    const Rgba light = metal.Scaled(1.35), dark = metal.Scaled(0.62);
    cairo_pattern_add_color_stop_rgba(shine, 0, light.r, light.g, light.b, 1);
    cairo_pattern_add_color_stop_rgba(shine, 0.6, metal.r, metal.g, metal.b, 1);
    cairo_pattern_add_color_stop_rgba(shine, 1, dark.r, dark.g, dark.b, 1);
    cairo_arc(c, kMiddle, kMiddle - 6, radius, 0, 2 * M_PI);
    cairo_set_source(c, shine);
    cairo_fill(c);
    cairo_pattern_destroy(shine);
    // The raised rim and the sunken face the rank's number is written on.
    cairo_set_line_width(c, 5);
    cairo_arc(c, kMiddle, kMiddle - 6, radius - 9, 0, 2 * M_PI);
    cairo_set_source_rgba(c, dark.r, dark.g, dark.b, 0.7);
    cairo_stroke(c);
    Save(canvas, artDir, name, SpriteInfo{kUiPixelsPerUnit}, manifest);
}

}  // namespace

void DrawEventPictures(const std::string& artDir, SpriteManifest& manifest) {
    std::filesystem::create_directories(artDir + "/Events");
    DrawRow(artDir, "Events/RankingRow", Rgba::Hex(0xFFF6E2), Rgba::Hex(0xF1DDB6), Rgba::Hex(0xB58A52), 3, manifest);
    DrawRow(artDir, "Events/RankingRowPlayer", Rgba::Hex(0xFFF1B8), Rgba::Hex(0xF7CF62), Rgba::Hex(0xD08A12), 6, manifest);
    DrawMedal(artDir, "Events/Medal1", Rgba::Hex(0xF2B51C), manifest);
    DrawMedal(artDir, "Events/Medal2", Rgba::Hex(0xB9C3CC), manifest);
    DrawMedal(artDir, "Events/Medal3", Rgba::Hex(0xC47A3C), manifest);
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
