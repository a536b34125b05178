#include "Game/View/SingleTileActivatorView.h"

#include <stdexcept>

#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Game::View {

void SingleTileActivatorView::Awake() {
    Engine::GameObject* wrapper = GetGameObject().FindChild("Wrapper");
    if (!wrapper) throw std::logic_error(GetGameObject().Name() + " has no Wrapper child");
    wrapperChild_ = wrapper;
    graphicChild_ = wrapper->FindChild("Graphic");
    if (!graphicChild_) throw std::logic_error(GetGameObject().Name() + " has no Wrapper/Graphic child");
    particleChild_ = wrapper->FindChild("Particle");
    sparkleChild_ = wrapper->FindChild("Sparkle");
}

void SingleTileActivatorView::PlayParticleEffect() {
    for (Engine::GameObject* child : {particleChild_.Get(), sparkleChild_.Get()})
        if (child) child->SetActive(true);
    PlayParticleSystem();
}

}  // namespace Tavorin::Tessaro::Game::View
