#pragma once
// The glowing orb that flies to a tile and turns it into a single tile when it lands. Its
// "Wrapper" child wobbles inside the flight, holding the orb ("Graphic") and its spark trail
// ("Particle") and twinkles ("Sparkle"), which start when the flight does.
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Vector.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
}

namespace Tavorin::Tessaro::Game::View {

class SingleTileActivatorView final : public Shared::View::BaseView {
public:
    // The WRAPPER holds the flying GRAPHIC and its PARTICLE trail and SPARKLE.
    struct Parts {
        static constexpr const char* WRAPPER = "Wrapper";
        static constexpr const char* GRAPHIC = "Graphic";
        static constexpr const char* PARTICLE = "Particle";
        static constexpr const char* SPARKLE = "Sparkle";
    };
    SingleTileActivatorView() = default;
    // A clone starts without a tile and finds its own children when it wakes.
    SingleTileActivatorView(const SingleTileActivatorView& other) : BaseView(other) {}
    SingleTileActivatorView& operator=(const SingleTileActivatorView&) = delete;

    // The tile the activator flies for, and the point (local to the level view) it flies to.
    Model::Tiles::Tile* tile = nullptr;
    Engine::Vector3 targetPosition;

    Engine::GameObject* wrapperChild() const { return wrapperChild_.Get(); }
    Engine::GameObject* graphicChild() const { return graphicChild_.Get(); }
    Engine::GameObject* particleChild() const { return particleChild_.Get(); }
    Engine::GameObject* sparkleChild() const { return sparkleChild_.Get(); }

    // Shows the trail and the twinkles.
    void PlayParticleEffect();

protected:
    // Throws when "Wrapper" or its "Graphic" is missing: an activator cannot fly without them.
    void Awake() override;

private:
    Engine::Ref<Engine::GameObject> wrapperChild_;
    Engine::Ref<Engine::GameObject> graphicChild_;
    Engine::Ref<Engine::GameObject> particleChild_;
    Engine::Ref<Engine::GameObject> sparkleChild_;
};

}  // namespace Tavorin::Tessaro::Game::View
