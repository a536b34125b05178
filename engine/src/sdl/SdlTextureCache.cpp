#include "SdlTextureCache.h"

#include <SDL_image.h>

#include "Engine/Services/Services.h"

namespace Engine::Sdl {

SDL_Texture* SdlTextureCache::Get(const std::string& resourcePath) {
    if (const auto it = textures_.find(resourcePath); it != textures_.end()) return it->second.get();
    TexturePtr texture;
    if (const auto file = Services::Resources().FindFile(resourcePath)) {
        texture.reset(IMG_LoadTexture(renderer_, file->string().c_str()));
        if (!texture) Services::Log().Error("Cannot load picture " + resourcePath + ": " + IMG_GetError());
    } else {
        Services::Log().Error("Picture not found: " + resourcePath);
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    }
    return textures_.emplace(resourcePath, std::move(texture)).first->second.get();
}

}  // namespace Engine::Sdl
