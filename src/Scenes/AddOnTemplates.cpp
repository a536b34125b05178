/*
 * Builds the activator object, adds and configures the controllers that use it, and registers the
 * particle effects they name. The parts are joined by strings: AddControllers hands over the
 * activator's object name and two effect names, and RegisterEffects stores builders under those
 * effect names, prefixed with the animations path. Renaming one side alone breaks the link.
 */
#include "Scenes/AddOnTemplates.h"

#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/SortingGroup.h"
#include "Engine/Scene/ObjectTemplates.h"
#include "Game/Controller/BlastWaveController.h"
#include "Game/Controller/SingleTilesController.h"
#include "Game/Controller/Tiles/SingleTileController.h"
#include "Game/View/SingleTileActivatorView.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/View/BaseView.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::GameObject;
using Shared::View::SortingLayers;

namespace {

constexpr const char* ACTIVATOR_TEMPLATE = "SingleTileActivator";
// The orb is drawn about 0.4 tile across; the wrapper's wobble reaches this far.
constexpr float ACTIVATOR_WOBBLE = 14;

// With playOnAwake off, the particles don't start by themselves when their object becomes active;
// something has to play them.
Engine::ParticleSystem& AddParticles(GameObject& object, const std::string& sprite) {
    auto& particles = object.AddComponent<Engine::ParticleSystem>();
    particles.sprite = sprite;
    particles.playOnAwake = false;
    return particles;
}

void RegisterEffect(const std::string& name, const std::string& sprite, Engine::Color start, Engine::Color end, int count,
                    float speed, float size, float lifetime) {
    // The builder runs later than this call, so it captures the name, sprite and numbers by value;
    // capturing by reference would leave it dangling.
    Engine::ObjectTemplates::Register(std::string(Shared::View::BaseView::ANIMATIONS_PATH) + name, [=](GameObject& root) {
        auto& particles = root.AddComponent<Engine::ParticleSystem>();
        particles.sprite = sprite;
        auto& s = particles.Settings();
        s.duration = 0.2f;
        s.lifetimeMin = lifetime * 0.6f;
        s.lifetimeMax = lifetime;
        s.speedMin = speed * 0.3f;
        s.speedMax = speed;
        s.sizeStart = size;
        s.sizeEnd = size * 0.2f;
        s.colorStart = start;
        s.colorEnd = end;
        s.bursts = {{0, count}};
        s.spawnRadius = 6;
        s.rotationSpeedMin = -90;
        s.rotationSpeedMax = 90;
    });
}

}  // namespace

GameObject& AddOnTemplates::AddActivator(GameObject& manager) {
    // The name must equal activatorGameObject, set in AddControllers; both use the same constant.
    GameObject& activator = GameObject::Create(ACTIVATOR_TEMPLATE, &manager);
    activator.AddComponent<Engine::SortingGroup>().sortingLayerName = SortingLayers::LEVEL_EFFECTS;
    // The graphic and both particle objects hang under the wrapper, so moving it shifts them
    // together while the activator root keeps its own position.
    GameObject& wrapper = GameObject::Create("Wrapper", &activator);
    SceneBuilding::AddSprite(GameObject::Create("Graphic", &wrapper), "Effects/ActivatorOrb", SortingLayers::LEVEL_EFFECTS, 2);
    // A trail of gold sparks left behind where the orb has been.
    GameObject& trail = GameObject::Create("Particle", &wrapper);
    auto& sparks = AddParticles(trail, "Effects/ActivatorSpark").Settings();
    sparks.looping = true;
    sparks.duration = 1;
    // At 40 sparks a second living 0.3 to 0.6 seconds, roughly 12 to 24 are alive at once.
    sparks.emissionRate = 40;
    sparks.lifetimeMin = 0.3f;
    sparks.lifetimeMax = 0.6f;
    sparks.speedMin = 5;
    sparks.speedMax = 25;
    sparks.sizeStart = 14;
    sparks.sizeEnd = 2;
    sparks.colorStart = {1, 0.93f, 0.6f, 1};
    sparks.colorEnd = {1, 0.6f, 0.15f, 0};
    sparks.spawnRadius = 6;
    // World space leaves each spark where it was born as the orb flies on, which is what makes a
    // trail. The twinkles below use local space and so travel with the orb.
    sparks.worldSpace = true;
    trail.SetActive(false);
    // Four-point twinkles flashing around the orb.
    GameObject& twinkles = GameObject::Create("Sparkle", &wrapper);
    auto& stars = AddParticles(twinkles, "Tiles/Sparkle").Settings();
    stars.looping = true;
    stars.duration = 1;
    stars.emissionRate = 6;
    stars.lifetimeMin = 0.25f;
    stars.lifetimeMax = 0.45f;
    stars.speedMin = 0;
    stars.speedMax = 8;
    stars.sizeStart = 18;
    stars.sizeEnd = 4;
    stars.colorStart = {1, 1, 0.92f, 1};
    stars.colorEnd = {1, 0.95f, 0.7f, 0};
    stars.spawnRadius = 20;
    stars.rotationSpeedMin = -120;
    stars.rotationSpeedMax = 120;
    stars.worldSpace = false;
    twinkles.SetActive(false);
    // Added last, when the wrapper, graphic and both particle children are already in place.
    activator.AddComponent<Game::View::SingleTileActivatorView>();
    return activator;
}

void AddOnTemplates::AddControllers(GameObject& controllers, GameObject& tilesControllers) {
    auto& singles = controllers.AddComponent<Game::Controller::SingleTilesController>();
    singles.activatorGameObject = ACTIVATOR_TEMPLATE;
    singles.orbEventBonusAnimation = "OrbBonusPop";
    singles.flyUpSound = {"Audio/ActivatorFlyUp"};
    singles.accelerateSound = {"Audio/ActivatorAccelerate"};
    singles.accelerateSoundDelay = -0.1f;
    singles.wobbleAmplitude = ACTIVATOR_WOBBLE;
    controllers.AddComponent<Game::Controller::BlastWaveController>();
    tilesControllers.AddComponent<Game::Controller::Tiles::SingleTileController>().warmUpAnimation = "SingleTileWarmUp";
}

void AddOnTemplates::RegisterEffects() {
    // Through the helper's factors this gives 12 sparkles at speeds of 66 to 220, living 0.36 to
    // 0.6 seconds and shrinking from 26 to 5.2 while they fade out.
    RegisterEffect("OrbBonusPop", "Tiles/Sparkle", {1, 1, 0.85f, 1}, {1, 0.7f, 0.2f, 0}, 12, 220, 26, 0.6f);
    // The warm-up: a soft golden glow swelling over the single tile before it clears.
    Engine::ObjectTemplates::Register(std::string(Shared::View::BaseView::ANIMATIONS_PATH) + "SingleTileWarmUp", [](GameObject& root) {
        // Built by hand because RegisterEffect makes a burst that flies apart and shrinks, while
        // this glow emits steadily, stays put and grows. At 10 a second with lives of 0.5 to 0.7
        // seconds, about 5 to 7 glows overlap, each swelling from 70 to 120 as its alpha falls
        // from 0.8 to 0.
        auto& glow = root.AddComponent<Engine::ParticleSystem>();
        glow.sprite = "Effects/WarmUpGlow";
        auto& s = glow.Settings();
        s.duration = 0.9f;
        s.emissionRate = 10;
        s.lifetimeMin = 0.5f;
        s.lifetimeMax = 0.7f;
        s.speedMin = 0;
        s.speedMax = 0;
        s.sizeStart = 70;
        s.sizeEnd = 120;
        s.colorStart = {1, 0.9f, 0.55f, 0.8f};
        s.colorEnd = {1, 0.75f, 0.3f, 0};
        s.worldSpace = false;
    });
}

}  // namespace Tavorin::Tessaro::Scenes
