/*
 * Gives backends their default behaviour: a texture counts as ready once its file is found, and a
 * captured frame's pixels are moved into a shared texture, or null comes back without a frame.
 */
#include "Engine/Backends/Backend.h"

#include "Engine/Rendering/Texture2D.h"
#include "Engine/Services/Services.h"

namespace Engine {

TextureResidency::State IBackend::LoadTexture(const std::string& resourcePath) {
    return Services::Resources().FindFile(resourcePath) ? TextureResidency::State::Ready : TextureResidency::State::Failed;
}

std::shared_ptr<const Texture2D> IBackend::CaptureTexture() {
    auto frame = Capture();
    if (!frame) return nullptr;
    return std::make_shared<const Texture2D>(frame->width, frame->height, std::move(frame->rgb));
}

}  // namespace Engine
