#pragma once
// Plays the particle systems of an object and its active children, each after its own start
// delay. The delay is waited out in a routine of this component and the system then starts
// with no delay of its own, so a system restarted later plays at once. The view base adds it
// on demand.
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"

namespace Tavorin::Tessaro::Shared::View {

class ParticleSystemWorkaroundComponent final : public Engine::Component {
public:
    // From this component's own object down; warns and plays nothing when the component is
    // destroyed or its object is inactive.
    void PlayParticleSystem();

private:
    void PlayParticleSystem(Engine::GameObject& gameObject);
    Engine::Routine PlayParticleSystemLaterCo(Engine::Ref<Engine::ParticleSystem> particleSystem);
};

}  // namespace Tavorin::Tessaro::Shared::View
