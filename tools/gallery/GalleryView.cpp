#include "GalleryView.h"

#include <cmath>

#include "Engine/Input/Input.h"
#include "Engine/Scene/Application.h"
#include "Engine/Time/Time.h"

namespace Tavorin::Tessaro::Tools::Gallery {

void GalleryView::Update() {
    // The back key (Escape on the desktop) closes the gallery, as it leaves a screen in the game.
    if (Engine::Input::BackKeyPressed())
        if (auto* app = Engine::Application::Current()) app->RequestQuit();
    const auto t = static_cast<float>(Engine::Time::GameTime());
    // Swinging between mostly empty and mostly full, so any still picture shows partial fills.
    if (progressFill) progressFill->fillAmount = 0.5f + 0.4f * std::sin(t * 0.8f);
    if (radialTimer) radialTimer->fillAmount = 0.5f + 0.4f * std::sin(t * 0.6f + 1);
    if (scrollingStrip) scrollingStrip->anchoredPosition.x = -std::fmod(t * 60.0f, 240.0f);
    if (burst) {
        burstTimer_ -= Engine::Time::DeltaTime();
        if (burstTimer_ <= 0) {
            burst->Play();
            burstTimer_ = 1.6f;
        }
    }
}

}  // namespace Tavorin::Tessaro::Tools::Gallery
