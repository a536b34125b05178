#pragma once
// Textures of one SDL renderer by resource path, loaded on first use. A picture that is
// missing or unreadable is logged once and drawn as nothing.
#include <SDL.h>

#include <string>
#include <unordered_map>

#include "SdlHandles.h"

namespace Engine::Sdl {

class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Null when the picture cannot be loaded.
    SDL_Texture* Get(const std::string& resourcePath);
    void Clear() { textures_.clear(); }

private:
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, TexturePtr> textures_;  // null entries: known misses
};

}  // namespace Engine::Sdl
