/*
 * Turns a list of hex code points into a tightly cropped cairo picture of the glyph. Render first
 * builds the UTF-8 text with CodePointsToUtf8, then has SDL_ttf draw it, finds the bounds of the
 * visible pixels and copies that rectangle into a new cairo surface, changing straight alpha to
 * premultiplied on the way. Every failure is thrown as a std::runtime_error naming the code points
 * or the font path, so no caller gets a null or empty picture.
 */
#include "EmojiFont.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace Tavorin::Tessaro::Tools::ArtGen {
namespace {

// The font holds a single bitmap strike of 109 ppem (glyphs about 128 pixels tall); any
// requested size selects it, so ask for that one and scale afterwards.
constexpr int kStrikeSize = 109;

// The lead byte's high bits tell the length and each later byte carries six bits. For example
// 0x1F34E takes the last branch and becomes F0 9F 8D 8E.
void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string CodePointsToUtf8(const std::string& codePoints) {
    std::string out;
    std::stringstream parts(codePoints);
    std::string part;
    while (std::getline(parts, part, '+')) {
        std::size_t used = 0;
        unsigned long cp = 0;
        try {
            cp = std::stoul(part, &used, 16);
        } catch (const std::exception&) {
            used = 0;
        }
        // A failed parse leaves used at 0, which rejects any non-empty part; the separate empty
        // test catches "A++B", where 0 would equal the size. Comparing with the size also refuses
        // trailing junk such as "1F34Ez".
        if (part.empty() || used != part.size() || cp > 0x10FFFF)
            throw std::runtime_error("not a code point: \"" + part + "\" in \"" + codePoints + "\"");
        AppendUtf8(out, static_cast<unsigned>(cp));
    }
    if (out.empty()) throw std::runtime_error("empty code point list");
    return out;
}

EmojiFont::EmojiFont(const std::string& path) {
    // SDL_ttf must already be initialised by the caller, since TTF_OpenFont fails without it.
    font_.reset(TTF_OpenFont(path.c_str(), kStrikeSize));
    if (!font_) throw std::runtime_error("cannot open the emoji font " + path + ": " + TTF_GetError());
}

SurfacePtr EmojiFont::Render(const std::string& codePoints) const {
    const std::string text = CodePointsToUtf8(codePoints);
    // A sequence of one code point must exist in the font as it is; the renderer would
    // otherwise silently draw the "missing glyph" box.
    if (codePoints.find('+') == std::string::npos) {
        // This second parse cannot throw: CodePointsToUtf8 has already accepted the same text as
        // one whole hex number.
        const unsigned long cp = std::stoul(codePoints, nullptr, 16);
        if (!TTF_GlyphIsProvided32(font_.get(), static_cast<Uint32>(cp)))
            throw std::runtime_error("the emoji font has no glyph " + codePoints);
    }
    const SdlSurfacePtr rendered(TTF_RenderUTF8_Blended(font_.get(), text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!rendered) throw std::runtime_error("cannot draw " + codePoints + ": " + TTF_GetError());
    const SdlSurfacePtr argb(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) throw std::runtime_error("cannot convert " + codePoints + ": " + SDL_GetError());

    // Crop to the visible pixels, so every icon is centred by what it shows, not by its
    // advance width.
    int minX = argb->w, minY = argb->h, maxX = -1, maxY = -1;
    // The pitch is the row length in bytes and may exceed w * 4, so rows are stepped by it.
    auto pixel = [surface = argb.get()](int x, int y) {
        return *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4);
    };
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if ((pixel(x, y) >> 24) > 8) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    // maxX keeps its starting -1 only if no pixel had an alpha above 8.
    if (maxX < 0) throw std::runtime_error("the glyph " + codePoints + " is empty");
    // Both bounds are inclusive, hence the + 1: columns 10 to 12 are 3 wide.
    const int w = maxX - minX + 1, h = maxY - minY + 1;
    SurfacePtr out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    unsigned char* data = cairo_image_surface_get_data(out.get());
    const int stride = cairo_image_surface_get_stride(out.get());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Uint32 p = pixel(minX + x, minY + y);
            const Uint32 a = p >> 24;
            // Rounds c * a / 255 to the nearest integer: 200 at alpha 128 gives 25727 / 255 = 100.
            // Alpha 255 leaves the colour unchanged and alpha 0 clears it.
            auto pre = [a](Uint32 c) { return (c * a + 127) / 255; };
            const Uint32 premultiplied =
                (a << 24) | (pre((p >> 16) & 0xFF) << 16) | (pre((p >> 8) & 0xFF) << 8) | pre(p & 0xFF);
            *reinterpret_cast<Uint32*>(data + y * stride + x * 4) = premultiplied;
        }
    // The pixels were written directly into memory, so cairo has to be told before it draws from
    // the surface.
    cairo_surface_mark_dirty(out.get());
    return out;
}

}  // namespace Tavorin::Tessaro::Tools::ArtGen
