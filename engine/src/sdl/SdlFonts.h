#pragma once
// The game's text fonts (DejaVu Sans, regular and bold, shipped in the resources) at the
// pixel sizes asked for: measures text for the layout and draws laid-out text into a picture.
// Each size is a font of its own with its own glyphs; a size no label has asked for in a while
// (a banner that grew through every size once, a left screen's) is closed on request.
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "Engine/Rendering/TextLayout.h"
#include "SdlHandles.h"

namespace Engine::Sdl {

class SdlFonts final : public IFontMetrics {
public:
    // Font files by resource path; throws std::runtime_error when one cannot be opened.
    SdlFonts(std::string regularPath = "Fonts/DejaVuSans.ttf", std::string boldPath = "Fonts/DejaVuSans-Bold.ttf");

    float Width(std::string_view utf8, const TextStyle& style) const override;
    float LineHeight(const TextStyle& style) const override;

    // A straight-alpha ARGB picture of the laid-out text, as large as the text (at least
    // 1 x 1), with where its top left corner lies in the layout's box. Run colours are baked in.
    struct Picture {
        SurfacePtr surface;
        float x = 0, top = 0;
    };
    Picture Draw(const TextLayoutResult& layout) const;

    // Sizes asked for from now on count as used in `frame`.
    void SetFrame(std::uint64_t frame) { frame_ = frame; }
    // Closes the sizes not asked for in the last `keepFrames` frames; how many were closed.
    std::size_t DropUnused(std::uint64_t keepFrames);
    std::size_t OpenSizes() const { return fonts_.size(); }

private:
    TTF_Font* Font(const TextStyle& style) const;

    std::string regularFile_, boldFile_;
    struct OpenFont {
        FontPtr font;
        std::uint64_t lastFrame = 0;
    };
    mutable std::map<std::pair<bool, int>, OpenFont> fonts_;
    std::uint64_t frame_ = 0;
};

}  // namespace Engine::Sdl
