/*
 * Finds the activator's child objects once on waking and later switches its effects on. The
 * graphic, the trail and the sparkle are looked up through the wrapper, so the wrapper must be
 * found first.
 */
#include "Game/View/SingleTileActivatorView.h"

#include <stdexcept>

#include "Engine/Scene/GameObject.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Game::View {

void SingleTileActivatorView::Awake() {
    Engine::GameObject* wrapper = GetGameObject().FindChild(Parts::WRAPPER);
    if (!wrapper) throw std::logic_error(GetGameObject().Name() + " has no " + Parts::WRAPPER + " child");
    wrapperChild_ = wrapper;
    graphicChild_ = wrapper->FindChild(Parts::GRAPHIC);
    if (!graphicChild_)
        throw std::logic_error(GetGameObject().Name() + " has no " + Parts::WRAPPER + "/" + Parts::GRAPHIC + " child");
    particleChild_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, *wrapper, Parts::PARTICLE);
    sparkleChild_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, *wrapper, Parts::SPARKLE);
}

void SingleTileActivatorView::PlayParticleEffect() {
    // A child that no longer exists is skipped, and the particle system is started in either case.
    for (Engine::GameObject* child : {particleChild_.Get(), sparkleChild_.Get()})
        if (child) child->SetActive(true);
    PlayParticleSystem();
}

}  // namespace Tavorin::Tessaro::Game::View
