#pragma once
// Keeps the gallery moving: fills the progress bar and the radial timer, scrolls the masked
// strip and re-fires the particle burst, so a look at the window shows them all at work.
// The back key closes the window.
#include "Engine/Rendering/Image.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Scene/Component.h"

namespace Tavorin::Tessaro::Tools::Gallery {

class GalleryView : public Engine::Component {
public:
    Engine::Image* progressFill = nullptr;
    Engine::Image* radialTimer = nullptr;
    Engine::RectTransform* scrollingStrip = nullptr;
    Engine::ParticleSystem* burst = nullptr;

protected:
    void Update() override;

private:
    float burstTimer_ = 0;
};

}  // namespace Tavorin::Tessaro::Tools::Gallery
