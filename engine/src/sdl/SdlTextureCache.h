#pragma once
// Textures of one SDL renderer by resource path, loaded on first use. A picture that is
// missing or unreadable is logged once and drawn as nothing. Pictures the game lets go of
// on purpose are erased; the others stay for the run.
#include <SDL.h>

#include <cstddef>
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
    // Frees the picture's texture; the next Get loads it again.
    void Erase(const std::string& resourcePath) { textures_.erase(resourcePath); }
    // Textures held, known misses included.
    std::size_t Count() const { return textures_.size(); }

private:
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, TexturePtr> textures_;  // null entries: known misses
};

}  // namespace Engine::Sdl
