#pragma once
// Textures of one SDL renderer by resource path, loaded on first use. A picture that is
// missing or unreadable is logged once and drawn as nothing. Pictures the game holds on
// purpose (TextureResidency) stay until it lets go of them; any other picture that has not
// been drawn for a while is freed (a closed popup's, a left screen's) and loaded again when it
// is drawn again.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "SdlHandles.h"

namespace Engine::Sdl {

class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Null when the picture cannot be loaded. `frame` is the drawing's frame number.
    SDL_Texture* Get(const std::string& resourcePath, std::uint64_t frame);
    // Loads the picture and keeps it until Erase, drawn or not; false when it cannot be loaded.
    bool Hold(const std::string& resourcePath, std::uint64_t frame);
    void Clear() {
        textures_.clear();
        bytes_ = 0;
    }
    // Frees the picture's texture; the next Get loads it again.
    void Erase(const std::string& resourcePath);
    // Frees the textures not held and not asked for in the last `keepFrames` frames before
    // `frame`; how many were freed. Known misses stay known.
    std::size_t DropUnused(std::uint64_t frame, std::uint64_t keepFrames);
    // Textures held, known misses included.
    std::size_t Count() const { return textures_.size(); }
    // The pixels the held textures take, four bytes each.
    std::size_t Bytes() const { return bytes_; }

private:
    struct Entry {
        TexturePtr texture;  // null: a known miss
        std::size_t bytes = 0;
        std::uint64_t lastFrame = 0;
        bool held = false;
    };

    Entry& Find(const std::string& resourcePath);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> textures_;
    std::size_t bytes_ = 0;
};

}  // namespace Engine::Sdl
