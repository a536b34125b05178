#pragma once
// The game's text fonts (DejaVu Sans, regular and bold, shipped in the resources) at the
// pixel sizes asked for: measures text for the layout and draws laid-out text into a picture.
#include <SDL_ttf.h>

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

private:
    TTF_Font* Font(const TextStyle& style) const;

    std::string regularFile_, boldFile_;
    mutable std::map<std::pair<bool, int>, FontPtr> fonts_;
};

}  // namespace Engine::Sdl
