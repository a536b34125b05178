/*
 * Builds the object templates for the tile add-ons and the flying activator, attaches the
 * controllers that use them, and registers the particle effects they play. Add-on templates are
 * plain child objects holding sprites, with a view component that is told which sprites and
 * effects to switch to. The pieces meet by name: a view or controller holds a bare effect name,
 * and the registration puts the animations path in front of it. The activator's name likewise ties
 * its template to the controller that is given it. A renamed effect or template must therefore
 * change on both sides.
 */
#include "Scenes/Level/AddOnTemplates.h"

#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/SortingGroup.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/ObjectTemplates.h"
#include "Game/Controller/BlastWaveController.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/SingleTilesController.h"
#include "Game/Controller/Tiles/MovesBombTileController.h"
#include "Game/Controller/Tiles/SingleTileController.h"
#include "Game/Controller/Tiles/TimeBombTileController.h"
#include "Game/View/AddOns/EnclosedAddOnView.h"
#include "Game/View/AddOns/FixerAddOnView.h"
#include "Game/View/AddOns/FogAddOnView.h"
#include "Game/View/AddOns/MoveAddOnView.h"
#include "Game/View/AddOns/TimeAddOnView.h"
#include "Game/View/AddOns/ViralAddOnView.h"
#include "Game/View/SingleTileActivatorView.h"
#include "Game/View/Tiles/TileView.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/View/BaseView.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::GameObject;
using Shared::View::SortingLayers;

namespace AddOnsView = Game::View::AddOns;
using AddOnParts = Game::View::AddOns::AddOnView::Parts;

namespace {

// The tile templates' sorting orders and places: face, icon, overlays, badges on top.
constexpr int FACE_ORDER = 0, ICON_ORDER = 1, OVERLAY_ORDER = 2, BADGE_ORDER = 3;
constexpr Engine::Vector3 ICON_POSITION{-2, 2, 0};
constexpr Engine::Vector3 BADGE_POSITION{28, 38, 0};
// Lower left, the corner opposite the badge position, so a marker here and a badge at the upper
// right do not cover each other.
constexpr Engine::Vector3 MARKER_POSITION{-26, -34, 0};
// Shrinks full-size pictures such as the wrench to badge size; the plus-one badge is added without
// it and keeps its own size.
constexpr float BADGE_PICTURE_SCALE = 0.36f;

// Creates a named child with a sprite on the level layer. The name matters where it comes from the
// view's Parts, and the order decides what lies on top: a badge at 3 covers an icon at 1.
GameObject& AddRendered(GameObject& parent, const std::string& name, const std::string& sprite, int order,
                        Engine::Vector3 position = {}, float scale = 1) {
    GameObject& object =
        SceneBuilding::AddSprite(GameObject::Create(name, &parent), sprite, SortingLayers::LEVEL, order);
    object.GetTransform().SetLocalPosition(position);
    // Scales x and y alone and leaves z at 1, since the sprites are flat.
    if (scale != 1) object.GetTransform().SetLocalScale({scale, scale, 1});
    return object;
}

GameObject& NewAddOn(GameObject& addOns, const std::string& className) {
    return GameObject::Create(className, &addOns);
}

constexpr const char* ACTIVATOR_TEMPLATE = "SingleTileActivator";
// The orb is drawn about 0.4 tile across; the wrapper's wobble reaches this far.
constexpr float ACTIVATOR_WOBBLE = 14;

// Adds a particle system that does not start by itself; the caller sets the rest through its
// settings.
Engine::ParticleSystem& AddParticles(GameObject& object, const std::string& sprite) {
    auto& particles = object.AddComponent<Engine::ParticleSystem>();
    particles.sprite = sprite;
    particles.playOnAwake = false;
    return particles;
}

void RegisterEffect(const std::string& name, const std::string& sprite, Engine::Color start, Engine::Color end,
                    int count, float speed, float size, float lifetime) {
    Engine::ObjectTemplates::Register(std::string(Shared::View::BaseView::ANIMATIONS_PATH) + name,
                                      [=](GameObject& root) {
                                          auto& particles = root.AddComponent<Engine::ParticleSystem>();
                                          particles.sprite = sprite;
                                          auto& s = particles.Settings();
                                          // Shorter than the briefest particle life registered
                                          // through here, 0.3 seconds (0.5 times 0.6), so
                                          // particles are still in flight when the emission period
                                          // ends.
                                          s.duration = 0.2f;
                                          s.lifetimeMin = lifetime * 0.6f;
                                          s.lifetimeMax = lifetime;
                                          s.speedMin = speed * 0.3f;
                                          s.speedMax = speed;
                                          s.sizeStart = size;
                                          s.sizeEnd = size * 0.2f;
                                          s.colorStart = start;
                                          s.colorEnd = end;
                                          // The whole count comes out at time 0, which makes a pop
                                          // and not a stream.
                                          s.bursts = {{0, count}};
                                          s.spawnRadius = 6;
                                          // The range runs from negative to positive, so pieces of
                                          // one burst turn both ways.
                                          s.rotationSpeedMin = -90;
                                          s.rotationSpeedMax = 90;
                                      });
}

}  // namespace

// Gives each add-on an object named after its class under a common "AddOns" parent. Within a
// template the sprite children are made first and the view component is added last, so the parts
// exist by the time the view does.
void AddOnTemplates::AddAddOns(GameObject& manager) {
    GameObject& addOns = GameObject::Create("AddOns", &manager);
    {
        // The fence's own picture is the tile's face while enclosed; its pickets lie on top.
        GameObject& enclosed = NewAddOn(addOns, "EnclosedAddOn");
        // The face sits on the add-on's root here, while the fog, move, time and viral add-ons
        // keep theirs in a tile set child.
        SceneBuilding::AddSprite(enclosed, "Tiles/EnclosedAccessible", SortingLayers::LEVEL, FACE_ORDER);
        AddRendered(enclosed, "Fence", "Tiles/EnclosedFence", OVERLAY_ORDER);
        auto& view = enclosed.AddComponent<AddOnsView::EnclosedAddOnView>();
        view.activatedSprite = "Tiles/EnclosedActivated";
        view.revealAnimation = "EnclosureBurst";
    }
    {
        GameObject& fog = NewAddOn(addOns, "FogAddOn");
        AddRendered(fog, AddOnParts::TILE_SET, "Tiles/FogAccessible", FACE_ORDER);
        // The icon starts with the same picture that the view gets as its fog sprite below; change
        // both together, or the template and the view will disagree.
        AddRendered(fog, AddOnParts::ICON, "Pictures/Fog", ICON_ORDER, ICON_POSITION, 0.62f);
        auto& view = fog.AddComponent<AddOnsView::FogAddOnView>();
        view.fogSprite = "Pictures/Fog";
        view.activatedFogSprite = "Pictures/FogEmpty";
        view.revealAnimation = "FogPuff";
    }
    {
        GameObject& fixer = NewAddOn(addOns, "FixerAddOn");
        // This add-on brings no face of its own, just a badge in front of whatever the tile
        // already shows.
        AddRendered(fixer, "Badge", "Pictures/Wrench", BADGE_ORDER, BADGE_POSITION, BADGE_PICTURE_SCALE);
        fixer.AddComponent<AddOnsView::FixerAddOnView>();
    }
    {
        GameObject& move = NewAddOn(addOns, "MoveAddOn");
        AddRendered(move, AddOnParts::TILE_SET, "Tiles/MoveAddOnAccessible", FACE_ORDER);
        // The icon part is used as a corner badge here: badge order and place, not the centred
        // icon's.
        AddRendered(move, AddOnParts::ICON, "Tiles/BadgePlusOne", BADGE_ORDER, BADGE_POSITION);
        move.AddComponent<AddOnsView::MoveAddOnView>().blockedSprite = "Tiles/MoveAddOnBlocked";
    }
    {
        GameObject& time = NewAddOn(addOns, "TimeAddOn");
        AddRendered(time, AddOnParts::TILE_SET, "Tiles/TimeAddOnAccessible", FACE_ORDER);
        AddRendered(time, AddOnParts::ICON, "Pictures/ExtraTime", BADGE_ORDER, BADGE_POSITION, BADGE_PICTURE_SCALE);
        time.AddComponent<AddOnsView::TimeAddOnView>().blockedSprite = "Tiles/TimeAddOnBlocked";
    }
    {
        GameObject& viral = NewAddOn(addOns, "ViralAddOn");
        AddRendered(viral, AddOnParts::TILE_SET, "Tiles/ViralAddOnAccessible", FACE_ORDER);
        // Placed at the lower left, so it stays clear of the upper right corner where the other
        // add-ons put their badges.
        AddRendered(viral, "Microbe", "Pictures/Microbe", BADGE_ORDER, MARKER_POSITION, BADGE_PICTURE_SCALE);
        auto& view = viral.AddComponent<AddOnsView::ViralAddOnView>();
        view.activatedTileSprite = "Tiles/ViralAddOnActivated";
        view.solveSound = {"Audio/ViralSolve"};
    }
}

// Builds the orb as root, wrapper, then graphic, trail and twinkles. All three hang under the
// wrapper, so moving it carries them together while the root keeps its own position. The new
// template is returned so the caller can go on working with it.
GameObject& AddOnTemplates::AddActivator(GameObject& manager) {
    GameObject& activator = GameObject::Create(ACTIVATOR_TEMPLATE, &manager);
    activator.AddComponent<Engine::SortingGroup>().sortingLayerName = SortingLayers::LEVEL_EFFECTS;
    using ActivatorParts = Game::View::SingleTileActivatorView::Parts;
    GameObject& wrapper = GameObject::Create(ActivatorParts::WRAPPER, &activator);
    SceneBuilding::AddSprite(GameObject::Create(ActivatorParts::GRAPHIC, &wrapper), "Effects/ActivatorOrb",
                             SortingLayers::LEVEL_EFFECTS, 2);
    // A trail of gold sparks left behind where the orb has been.
    GameObject& trail = GameObject::Create(ActivatorParts::PARTICLE, &wrapper);
    auto& sparks = AddParticles(trail, "Effects/ActivatorSpark").Settings();
    sparks.looping = true;
    sparks.duration = 1;
    // At 50 sparks a second living 0.4 to 0.8 seconds, about 30 are alive at once, enough to read
    // as a continuous trail.
    sparks.emissionRate = 50;
    sparks.lifetimeMin = 0.4f;
    sparks.lifetimeMax = 0.8f;
    sparks.speedMin = 10;
    sparks.speedMax = 40;
    sparks.sizeStart = 24;
    sparks.sizeEnd = 4;
    sparks.colorStart = {1, 0.93f, 0.6f, 1};
    sparks.colorEnd = {1, 0.6f, 0.15f, 0};
    sparks.spawnRadius = 10;
    // Sparks stay where they were emitted while the orb flies on; in local space they would travel
    // with it and leave no trail.
    sparks.worldSpace = true;
    // The template rests with its trail switched off, so a fresh copy shows the bare orb.
    trail.SetActive(false);
    // Four-point twinkles flashing around the orb.
    GameObject& twinkles = GameObject::Create(ActivatorParts::SPARKLE, &wrapper);
    auto& stars = AddParticles(twinkles, "Tiles/Sparkle").Settings();
    stars.looping = true;
    stars.duration = 1;
    // Six a second with lives under half a second leaves about two twinkles visible at a time, so
    // they flash singly.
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
    // Unlike the trail, the twinkles move along with the orb.
    stars.worldSpace = false;
    twinkles.SetActive(false);
    activator.AddComponent<Game::View::SingleTileActivatorView>();
    return activator;
}

// The tile controllers go on their own object, apart from the singles and blast wave controllers.
// The two bomb controllers must be added before they are joined at the end.
void AddOnTemplates::AddControllers(GameObject& controllers, GameObject& tilesControllers) {
    auto& singles = controllers.AddComponent<Game::Controller::SingleTilesController>();
    singles.activatorGameObject = ACTIVATOR_TEMPLATE;
    // Must match a name given in RegisterEffects, as must the warm-up and the two icon animations
    // below.
    singles.orbEventBonusAnimation = "OrbBonusPop";
    singles.flyUpSound = {"Audio/ActivatorFlyUp"};
    singles.accelerateSound = {"Audio/ActivatorAccelerate"};
    singles.accelerateSoundDelay = -0.1f;
    singles.wobbleAmplitude = ACTIVATOR_WOBBLE;
    controllers.AddComponent<Game::Controller::BlastWaveController>();
    tilesControllers.AddComponent<Game::Controller::Tiles::SingleTileController>().warmUpAnimation = "SingleTileWarmUp";
    tilesControllers.AddComponent<Game::Controller::Tiles::MovesBombTileController>().movesIconSolveAnimation =
        "MovesIconArrive";
    tilesControllers.AddComponent<Game::Controller::Tiles::TimeBombTileController>().timeIconSolveAnimation =
        "TimeIconArrive";
    // Their bombs find them by the bomb tile's class name.
    Game::Controller::ControllerSingletons::Join<Game::Controller::Tiles::MovesBombTileController>();
    Game::Controller::ControllerSingletons::Join<Game::Controller::Tiles::TimeBombTileController>();
}

void AddOnTemplates::RegisterEffects() {
    RegisterEffect("EnclosureBurst", "Effects/Plank", {1, 1, 1, 1}, {1, 1, 1, 0}, 10, 320, 34, 0.7f);
    RegisterEffect("FogPuff", "Particles/SoftDot", {0.92f, 0.94f, 0.96f, 0.9f}, {0.8f, 0.84f, 0.88f, 0}, 16, 120, 60,
                   0.8f);
    // The moves and time arrivals share shape and timing and differ in colour, green for moves and
    // blue for time.
    RegisterEffect("MovesIconArrive", "Tiles/Sparkle", {0.75f, 1, 0.7f, 1}, {0.2f, 0.8f, 0.3f, 0}, 12, 200, 24, 0.5f);
    RegisterEffect("TimeIconArrive", "Tiles/Sparkle", {0.75f, 0.88f, 1, 1}, {0.2f, 0.5f, 1, 0}, 12, 200, 24, 0.5f);
    RegisterEffect("OrbBonusPop", "Tiles/Sparkle", {1, 1, 0.85f, 1}, {1, 0.7f, 0.2f, 0}, 12, 220, 26, 0.6f);
    // The warm-up: a soft golden glow swelling over the single tile before it clears.
    Engine::ObjectTemplates::Register(std::string(Shared::View::BaseView::ANIMATIONS_PATH) + "SingleTileWarmUp",
                                      [](GameObject& root) {
                                          auto& glow = root.AddComponent<Engine::ParticleSystem>();
                                          glow.sprite = "Effects/WarmUpGlow";
                                          auto& s = glow.Settings();
                                          s.duration = 0.9f;
                                          // Over 0.9 seconds this gives about nine overlapping
                                          // glows, which swell smoothly where a single burst would
                                          // pulse once.
                                          s.emissionRate = 10;
                                          s.lifetimeMin = 0.5f;
                                          s.lifetimeMax = 0.7f;
                                          s.speedMin = 0;
                                          // With no speed the glows stay stacked on one spot, and
                                          // the growth from 70 to 120 makes the swelling.
                                          s.speedMax = 0;
                                          s.sizeStart = 70;
                                          s.sizeEnd = 120;
                                          s.colorStart = {1, 0.9f, 0.55f, 0.8f};
                                          s.colorEnd = {1, 0.75f, 0.3f, 0};
                                          s.worldSpace = false;
                                      });
}

}  // namespace Tavorin::Tessaro::Scenes
