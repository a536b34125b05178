/*
 * Registers two effect templates under the shared animations path, each a small tree of sprites
 * with an animator that is told to play its one clip. The fireball loops its clip and its embers
 * for as long as it exists, while the ice crack runs once and fades out. Clip tracks find their
 * sprites by child name, so the names in Create and AddTrack must match.
 */
#include "Scenes/Level/BreakerEffects.h"

#include <memory>
#include <string>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/ObjectTemplates.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/View/BaseView.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::AnimatedProperty;
using Engine::AnimationCurve;
using Engine::GameObject;
using Shared::View::SortingLayers;

namespace {

std::string TemplatePath(const char* name) { return std::string(Shared::View::BaseView::ANIMATIONS_PATH) + name; }

// Embers left behind in the air as the fireball flies on.
void AddEmbers(GameObject& root) {
    auto& embers = root.AddComponent<Engine::ParticleSystem>();
    embers.sprite = "Particles/Spark";
    auto& s = embers.Settings();
    s.duration = 1;
    s.looping = true;  // for as long as the fireball lives
    // With lifetimes of up to 0.45 s, 40 embers a second means about 18 alive at once at the most.
    s.emissionRate = 40;
    s.lifetimeMin = 0.2f;
    s.lifetimeMax = 0.45f;
    s.speedMin = 10;
    s.speedMax = 40;
    s.sizeStart = 18;
    s.sizeEnd = 4;
    s.colorStart = SceneBuilding::Hex(0xFFC24A);
    s.colorEnd = SceneBuilding::Hex(0xD9300B, 0);
    s.spawnRadius = 14;
    // In world space the embers stay where they were released, which is what draws the trail; in
    // local space they would travel along with the flame.
    s.worldSpace = true;
}

}  // namespace

void BreakerEffects::Register() {
    Engine::ObjectTemplates::Register(TemplatePath(FIREBALL), [](GameObject& root) {
        GameObject& flame = GameObject::Create("Flame", &root);
        SceneBuilding::AddSprite(flame, "Effects/Fireball", SortingLayers::LEVEL_EFFECTS, 0);
        SceneBuilding::AddSprite(GameObject::Create("Core", &root), "Effects/FireballCore",
                                 SortingLayers::LEVEL_EFFECTS, 1);
        // The embers leave from the flame, which bows out of the fireball's straight line.
        AddEmbers(flame);
        // The core throbs while the fireball flies.
        auto clip = std::make_shared<Engine::AnimationClip>("Burn", 0.3f, true);
        // The first and last keys are both 0.9, so the loop repeats without a jump. The track
        // names just the core, so the flame keeps its size.
        clip->AddTrack("Core", AnimatedProperty::ScaleUniform,
                       AnimationCurve::Smooth({{0, 0.9f}, {0.15f, 1.15f}, {0.3f, 0.9f}}));
        root.AddComponent<Engine::Animator>().SetController(SceneBuilding::PlayToEnd({clip}));
        root.GetComponent<Engine::Animator>()->Play("Burn");
    });
    Engine::ObjectTemplates::Register(TemplatePath(ICE_SOLVE), [](GameObject& root) {
        SceneBuilding::AddSprite(GameObject::Create("Crack", &root), "Effects/IceCrackStar",
                                 SortingLayers::LEVEL_EFFECTS, 0);
        auto clip = std::make_shared<Engine::AnimationClip>("Crack", 0.9f);
        clip->AddTrack("Crack", AnimatedProperty::ScaleUniform,
                       AnimationCurve::Smooth({{0, 0.3f}, {0.15f, 1.05f}, {0.9f, 1.1f}}));
        // The crack has opened by 0.15 s, stays fully opaque until 0.5 s and has faded out at 0.9
        // s, the clip's end.
        clip->AddTrack("Crack", AnimatedProperty::Alpha, AnimationCurve::Linear({{0, 1}, {0.5f, 1}, {0.9f, 0}}));
        root.AddComponent<Engine::Animator>().SetController(SceneBuilding::PlayToEnd({clip}));
        root.GetComponent<Engine::Animator>()->Play("Crack");
    });
}

}  // namespace Tavorin::Tessaro::Scenes
