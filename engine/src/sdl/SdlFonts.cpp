/*
 * Opens, measures and draws text with SDL_ttf, keeping one open font per pair of weight and whole
 * pixel size. Measuring and drawing both go through Font, which opens a size on first use and
 * stamps it with the current frame, so the widths a layout is built from come from the same font
 * that later renders it. DropUnused reads those stamps to close idle sizes. Draw renders each
 * visible run on its own surface and copies it into one transparent picture.
 */
#include "SdlFonts.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Engine/Services/Services.h"

namespace Engine::Sdl {
namespace {

// Halves round away from zero and the result is held to 4 to 400: 12.5 gives 13, 2 gives 4. Styles
// that round alike share a font.
int PixelSize(const TextStyle& style) { return std::clamp(static_cast<int>(std::lround(style.size)), 4, 400); }

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

std::string FindFont(const std::string& path) {
    const auto file = Services::Resources().FindFile(path);
    if (!file) throw std::runtime_error("Font not found: " + path);
    return file->string();
}

}  // namespace

SdlFonts::SdlFonts(std::string regularPath, std::string boldPath)
    : regularFile_(FindFont(regularPath)), boldFile_(FindFont(boldPath)) {
    if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    Font(TextStyle{});  // fail now, not in the middle of a frame
}

// The map keeps ownership; the pointer is good until DropUnused closes that size.
TTF_Font* SdlFonts::Font(const TextStyle& style) const {
    const auto key = std::make_pair(style.bold, PixelSize(style));
    auto& slot = fonts_[key];
    if (!slot.font) {
        const std::string& file = style.bold ? boldFile_ : regularFile_;
        slot.font.reset(TTF_OpenFont(file.c_str(), key.second));
        if (!slot.font) {
            // Without this the null entry made by the lookup above would stay and be counted by
            // OpenSizes.
            fonts_.erase(key);
            throw std::runtime_error("cannot open font " + file + ": " + TTF_GetError());
        }
        TTF_SetFontHinting(slot.font.get(), TTF_HINTING_LIGHT);
    }
    slot.lastFrame = frame_;
    return slot.font.get();
}

// With keepFrames 120, a size last used in frame 10 stays through frame 130 and goes in 131. The
// subtraction is unsigned, so frame numbers must not go backwards.
std::size_t SdlFonts::DropUnused(std::uint64_t keepFrames) {
    return std::erase_if(fonts_, [&](const auto& entry) { return frame_ - entry.second.lastFrame > keepFrames; });
}

float SdlFonts::Width(std::string_view utf8, const TextStyle& style) const {
    if (utf8.empty()) return 0;
    int w = 0, h = 0;
    // SDL_ttf needs a terminating zero, which a string_view need not have.
    const std::string text(utf8);
    if (TTF_SizeUTF8(Font(style), text.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

float SdlFonts::LineHeight(const TextStyle& style) const { return static_cast<float>(TTF_FontLineSkip(Font(style))); }

SdlFonts::Picture SdlFonts::Draw(const TextLayoutResult& layout) const {
    const int w = std::max(1, static_cast<int>(std::ceil(layout.width)));
    const int h = std::max(1, static_cast<int>(std::ceil(layout.height)));
    // Runs are placed relative to the layout's box; find how far left the box reaches
    // (centred lines in a wide box start right of 0).
    float minX = 0;
    if (!layout.runs.empty()) {
        minX = layout.runs.front().x;
        for (const PlacedRun& run : layout.runs) minX = std::min(minX, run.x);
    }
    float minTop = layout.runs.empty() ? 0 : layout.runs.front().top;
    for (const PlacedRun& run : layout.runs) minTop = std::min(minTop, run.top);

    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) throw std::runtime_error(std::string("cannot make a text picture: ") + SDL_GetError());
    SDL_FillRect(out.get(), nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    for (const PlacedRun& run : layout.runs) {
        if (run.text.empty() || run.text.find_first_not_of(' ') == std::string::npos) continue;
        TTF_Font* font = Font(run.style);
        const SDL_Color colour{Byte(run.style.color.r), Byte(run.style.color.g), Byte(run.style.color.b), 255};
        SurfacePtr piece(TTF_RenderUTF8_Blended(font, run.text.c_str(), colour));
        if (!piece) continue;
        // Runs of different sizes on one line share its baseline.
        const float baseline = run.lineHeight * 0.8f;
        // With lineHeight 20 the baseline is 16 below the run's top; an ascent of 12 then puts the
        // piece 4 below that top.
        const float ascent = static_cast<float>(TTF_FontAscent(font));
        SDL_Rect at{static_cast<int>(std::lround(run.x - minX)),
                    static_cast<int>(std::lround(run.top - minTop + baseline - ascent)), piece->w, piece->h};
        SDL_SetSurfaceAlphaMod(piece.get(), Byte(run.style.color.a));
        // Runs never overlap, so copying keeps the straight alpha exact.
        SDL_SetSurfaceBlendMode(piece.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(piece.get(), nullptr, out.get(), &at);
    }
    return Picture{std::move(out), minX, minTop};
}

}  // namespace Engine::Sdl
