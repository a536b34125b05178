#pragma once
// Owning handles for the SDL and SDL_ttf objects the generator uses, so no early return or
// exception leaks one.
#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace Tavorin::Tessaro::Tools::ArtGen {

struct SdlDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;

}  // namespace Tavorin::Tessaro::Tools::ArtGen
