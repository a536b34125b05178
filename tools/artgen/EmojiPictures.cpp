#include <algorithm>
#include <cstdint>
#include <string>

#include "Canvas.h"
#include "Pictures.h"

namespace Tavorin::Tessaro::Tools::ArtGen {
namespace {

// Icons sit in a square with a little air around them, so filtering never clips an edge.
constexpr double kIconPadding = 4;
// Icons are drawn about 80 board units wide on a 96-unit tile.
constexpr double kIconPixelsPerUnit = 1.6;

Canvas DrawIcon(const EmojiFont& font, const std::string& codePoints) {
    SurfacePtr glyph = font.Render(codePoints);
    Canvas canvas(kIconSize, kIconSize);
    canvas.PaintFitted(glyph.get(), Box{kIconPadding, kIconPadding, kIconSize - 2 * kIconPadding,
                                        kIconSize - 2 * kIconPadding});
    return canvas;
}

// The blocked twin: much darker and a little greyer, so a covered tile reads as out of reach
// while its icon is still recognisable.
void Darken(const Canvas& canvas) {
    cairo_surface_t* s = canvas.Surface();
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            auto* p = reinterpret_cast<std::uint32_t*>(data + y * stride + x * 4);
            const double r = (*p >> 16) & 0xFF, g = (*p >> 8) & 0xFF, b = *p & 0xFF;
            const double grey = 0.3 * r + 0.59 * g + 0.11 * b;
            auto mix = [grey](double c) {
                return static_cast<std::uint32_t>(std::clamp((c * 0.7 + grey * 0.3) * 0.5, 0.0, 255.0));
            };
            *p = (*p & 0xFF000000u) | (mix(r) << 16) | (mix(g) << 8) | mix(b);
        }
    cairo_surface_mark_dirty(s);
}

// An empty slot: the picture in pale grey at half strength, so its shape shows where the
// full one will go.
void Ghost(const Canvas& canvas) {
    cairo_surface_t* s = canvas.Surface();
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            auto* p = reinterpret_cast<std::uint32_t*>(data + y * stride + x * 4);
            // Premultiplied: halve every channel with the alpha, and grey the colours.
            const double a = (*p >> 24) & 0xFF, r = (*p >> 16) & 0xFF, g = (*p >> 8) & 0xFF, b = *p & 0xFF;
            const double pale = 0.5 * (0.3 * r + 0.59 * g + 0.11 * b) + 0.4 * a;
            const auto channel = static_cast<std::uint32_t>(std::clamp(pale * 0.5, 0.0, 255.0));
            const auto alpha = static_cast<std::uint32_t>(std::clamp(a * 0.5, 0.0, 255.0));
            *p = (alpha << 24) | (channel << 16) | (channel << 8) | channel;
        }
    cairo_surface_mark_dirty(s);
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

void DrawTileIcons(const EmojiFont& font, const std::vector<PictureRow>& rows, const std::string& artDir,
                   SpriteManifest& manifest) {
    const SpriteInfo info{kIconPixelsPerUnit};
    for (const PictureRow& row : rows) {
        Canvas icon = DrawIcon(font, row.codePoints);
        icon.SavePng(artDir + "/Icons/" + row.name + ".png");
        manifest.Add("Icons/" + row.name, info);
        Darken(icon);
        icon.SavePng(artDir + "/Icons/" + row.name + "_blocked.png");
        manifest.Add("Icons/" + row.name + "_blocked", info);
    }
}

void DrawEmojiPictures(const EmojiFont& font, const std::vector<PictureRow>& rows, const std::string& artDir,
                       SpriteManifest& manifest) {
    for (const PictureRow& row : rows) {
        Canvas picture = DrawIcon(font, row.codePoints);
        if (EndsWith(row.name, "Empty")) Ghost(picture);
        picture.SavePng(artDir + "/Pictures/" + row.name + ".png");
        manifest.Add("Pictures/" + row.name, SpriteInfo{kIconPixelsPerUnit});
    }
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
