/*
 * The public call hands its own object to a recursive walk, which starts one routine per particle
 * system found. The delays therefore run side by side instead of adding up.
 */
#include "Shared/View/ParticleSystemWorkaroundComponent.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Shared::View {

void ParticleSystemWorkaroundComponent::PlayParticleSystem() { PlayParticleSystem(GetGameObject()); }

void ParticleSystemWorkaroundComponent::PlayParticleSystem(Engine::GameObject& gameObject) {
    if (IsDestroyRequested()) {
        Engine::Services::Log().Warning(GetGameObject().Name() + " already destroyed!");
        return;
    }
    if (!GetGameObject().ActiveInHierarchy()) {
        Engine::Services::Log().Warning(GetGameObject().Name() + " is not active!");
        return;
    }
    if (auto* particleSystem = gameObject.GetComponent<Engine::ParticleSystem>())
        StartRoutine(PlayParticleSystemLaterCo(particleSystem));
    // The checks at the top ask about this component's own object, not the child passed down. An
    // inactive child is skipped here together with everything below it.
    for (auto* child : gameObject.Children())
        if (child->ActiveSelf()) PlayParticleSystem(*child);
}

Engine::Routine ParticleSystemWorkaroundComponent::PlayParticleSystemLaterCo(Engine::Ref<Engine::ParticleSystem> particleSystem) {
    const float delay = particleSystem->Settings().startDelay;
    particleSystem->Stop();
    co_await Engine::WaitForSeconds{delay};
    // The system may be destroyed during the wait, and the Ref then reads as null.
    if (!particleSystem) co_return;
    particleSystem->Settings().startDelay = 0;
    particleSystem->Play();
}

}  // namespace Tavorin::Tessaro::Shared::View
