#include "Engine/Backends/Backend.h"

#include "Engine/Services/Services.h"

namespace Engine {

TextureResidency::State IBackend::LoadTexture(const std::string& resourcePath) {
    return Services::Resources().FindFile(resourcePath) ? TextureResidency::State::Ready : TextureResidency::State::Failed;
}

}  // namespace Engine
