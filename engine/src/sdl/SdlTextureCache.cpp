#include "SdlTextureCache.h"

#include <SDL_image.h>

#include "Engine/Services/Services.h"

namespace Engine::Sdl {

SdlTextureCache::Entry& SdlTextureCache::Find(const std::string& resourcePath) {
    if (const auto it = textures_.find(resourcePath); it != textures_.end()) return it->second;
    TexturePtr texture;
    if (const auto file = Services::Resources().FindFile(resourcePath)) {
        texture.reset(IMG_LoadTexture(renderer_, file->string().c_str()));
        if (!texture) Services::Log().Error("Cannot load picture " + resourcePath + ": " + IMG_GetError());
    } else {
        Services::Log().Error("Picture not found: " + resourcePath);
    }
    Entry entry;
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        int width = 0, height = 0;
        SDL_QueryTexture(texture.get(), nullptr, nullptr, &width, &height);
        entry.bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
        bytes_ += entry.bytes;
    }
    entry.texture = std::move(texture);
    return textures_.emplace(resourcePath, std::move(entry)).first->second;
}

SDL_Texture* SdlTextureCache::Get(const std::string& resourcePath, std::uint64_t frame) {
    Entry& entry = Find(resourcePath);
    entry.lastFrame = frame;
    return entry.texture.get();
}

bool SdlTextureCache::Hold(const std::string& resourcePath, std::uint64_t frame) {
    Entry& entry = Find(resourcePath);
    entry.lastFrame = frame;
    entry.held = true;
    return entry.texture != nullptr;
}

void SdlTextureCache::Erase(const std::string& resourcePath) {
    const auto it = textures_.find(resourcePath);
    if (it == textures_.end()) return;
    bytes_ -= it->second.bytes;
    textures_.erase(it);
}

std::size_t SdlTextureCache::DropUnused(std::uint64_t frame, std::uint64_t keepFrames) {
    std::size_t dropped = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        const Entry& entry = it->second;
        if (entry.held || !entry.texture || frame - entry.lastFrame <= keepFrames) {
            ++it;
            continue;
        }
        bytes_ -= entry.bytes;
        it = textures_.erase(it);
        ++dropped;
    }
    return dropped;
}

}  // namespace Engine::Sdl
