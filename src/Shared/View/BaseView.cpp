/*
 * Looks the animator and particle system up on the view's object at each call instead of keeping
 * pointers, so without an animator the play, cross-fade and parameter calls have no effect. Both
 * PlayAnimation overloads turn away a view that is being destroyed, make a clone by name or from a
 * given object, and pass it to PlayClonedAnimation, which places, sorts, activates and starts it.
 * StopAnimation later finds a named clone by the name it was given here.
 */
#include "Shared/View/BaseView.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Services/Services.h"
#include "Engine/Rendering/Graphic.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/Renderer.h"
#include "Shared/View/AssetsManager.h"
#include "Shared/View/ParticleSystemWorkaroundComponent.h"
#include "Shared/View/SortingLayers.h"
#include "Shared/View/Utils/AnimatorUtil.h"

namespace Tavorin::Tessaro::Shared::View {

void BaseView::OnDestroy() { DisableAnimator(); }

// Undoes an earlier DisableAnimator, so playing or cross-fading a clip also wakes a switched-off
// animator. SetAnimationClipParameter does not come through here and leaves a disabled animator
// disabled.
void BaseView::EnableAnimator() {
    if (auto* animator = GetGameObject().GetComponent<Engine::Animator>(); animator && !animator->Enabled())
        animator->SetEnabled(true);
}

void BaseView::DisableAnimator() {
    if (auto* animator = GetGameObject().GetComponent<Engine::Animator>()) animator->SetEnabled(false);
}

void BaseView::PlayAnimationClip(const std::string& animationClipName) {
    PlayAnimationClip(Utils::AnimatorUtil::BASE_LAYER, animationClipName);
}

void BaseView::PlayAnimationClip(const std::string& layerName, const std::string& animationClipName) {
    EnableAnimator();
    if (auto* animator = GetGameObject().GetComponent<Engine::Animator>())
        Utils::AnimatorUtil::Play(*animator, layerName, animationClipName, 0);
}

void BaseView::CrossFadeAnimationClip(const std::string& animationClipName, float transitionDuration) {
    EnableAnimator();
    if (auto* animator = GetGameObject().GetComponent<Engine::Animator>())
        Utils::AnimatorUtil::CrossFade(*animator, Utils::AnimatorUtil::BASE_LAYER, animationClipName, transitionDuration);
}

void BaseView::SetAnimationClipParameter(const std::string& name, int value) {
    if (auto* animator = GetGameObject().GetComponent<Engine::Animator>()) animator->SetInteger(name, value);
}

// The strings are taken by value because the routine is suspended and resumed after the caller's
// own strings may be gone.
Engine::Routine BaseView::PlayAnimationClipToStateCo(std::string animationClipName, std::string state) {
    Engine::Services::Log().Info("Playing AnimationClip " + animationClipName + " until state " + state);
    // Kept as a Ref, since the animator may be destroyed while the routine waits.
    Engine::Ref<Engine::Animator> animator(GetGameObject().GetComponent<Engine::Animator>());
    PlayAnimationClip(animationClipName);
    co_await Engine::NextFrame{};
    co_await Utils::AnimatorUtil::WaitForStateCo(animator, Utils::AnimatorUtil::BASE_LAYER, state);
    Engine::Services::Log().Info("Finished AnimationClip " + animationClipName + " at state " + state);
}

bool BaseView::IsViewDestroyed() const { return IsDestroyRequested() || GetGameObject().IsDestroyRequested(); }

std::string BaseView::ToString() const { return GetGameObject().Name() + " (" + FullTypeName() + ")"; }

void BaseView::SetSortingLayerName(const std::string& sortingLayerName) {
    SortingLayers::Set(GetGameObject(), sortingLayerName);
}

Engine::GameObject* BaseView::PlayAnimation(const std::string& name, float duration,
                                            const std::string& sortingLayerName) {
    // Checked before cloning: a clone made for a view that is going would be left behind.
    if (IsViewDestroyed()) {
        Engine::Services::Log().Warning("Cannot play animation " + name + " + on destroyed GameObject!");
        return nullptr;
    }
    // The name "Sparkle" loads "Game/Prefabs/Animations/Sparkle". No parent is passed, so
    // PlayClonedAnimation has to attach the clone to this view.
    Engine::GameObject& clone = AssetsManager::InstantiatePrefabOf(ANIMATIONS_PATH + name);
    // StopAnimation("Sparkle") searches for exactly this name, "SparkleAnimation"; the two
    // suffixes must stay the same.
    clone.SetName(name + "Animation");
    return PlayClonedAnimation(clone, duration, sortingLayerName);
}

Engine::GameObject* BaseView::PlayAnimation(const Engine::GameObject* animationTemplate, float duration,
                                            const std::string& sortingLayerName) {
    if (!animationTemplate) return nullptr;
    if (IsViewDestroyed()) {
        Engine::Services::Log().Warning("Cannot play animation " + animationTemplate->Name() +
                                        " + on destroyed GameObject!");
        return nullptr;
    }
    // Cloned straight under this view and not renamed, so a caller who wants to end it early
    // should keep the returned pointer.
    Engine::GameObject& clone = Engine::Instantiate(*animationTemplate, &GetGameObject(), false);
    return PlayClonedAnimation(clone, duration, sortingLayerName);
}

// The clone gets its parent, position and sorting layer while it is still to be activated, so it
// does not first show up elsewhere or on another layer. The particles start last because only
// active children are played.
Engine::GameObject* BaseView::PlayClonedAnimation(Engine::GameObject& animation, float duration,
                                                  const std::string& sortingLayerName) {
    if (animation.Parent() != &GetGameObject()) animation.SetParent(&GetGameObject(), false);
    animation.GetTransform().SetLocalPosition({});
    SortingLayers::Set(animation, sortingLayerName);
    animation.SetActive(true);
    PlayParticleSystem(animation);
    // With a duration of 1.5 the returned pointer must not be used after 1.5 seconds; with 0 the
    // clone stays until something else destroys it.
    if (duration > 0) Engine::Destroy(&animation, duration);
    return &animation;
}

// Ends one clone per call: if the same animation was played twice, the other one goes on.
void BaseView::StopAnimation(const std::string& name) {
    if (auto* child = GetGameObject().FindChild(name + "Animation")) Engine::Destroy(child);
}

void BaseView::PlayParticleSystem() { PlayParticleSystem(GetGameObject()); }

// The player component is added on first use and reused afterwards, so repeated plays do not pile
// up components.
void BaseView::PlayParticleSystem(Engine::GameObject& gameObject) {
    auto* player = gameObject.GetComponent<ParticleSystemWorkaroundComponent>();
    if (!player) player = &gameObject.AddComponent<ParticleSystemWorkaroundComponent>();
    player->PlayParticleSystem();
}

void BaseView::StopParticleSystem() {
    if (auto* particleSystem = GetGameObject().GetComponent<Engine::ParticleSystem>()) particleSystem->Stop();
}

void BaseView::DeleteAllChildren(Engine::GameObject* parent) {
    Engine::GameObject& target = parent ? *parent : GetGameObject();
    // Destruction is requested before detaching, because afterwards Children() would no longer
    // list them.
    for (auto* child : target.Children()) Engine::Destroy(child);
    target.DetachChildren();
}

void BaseView::AddChild(Engine::GameObject& child) { child.SetParent(&GetGameObject(), false); }

// Only the drawing components are disabled; the objects stay active and their other components
// keep working.
void BaseView::RecursivelyDisableRenderers(Engine::GameObject* root) {
    Engine::GameObject& target = root ? *root : GetGameObject();
    for (auto* component : target.GetComponentsInChildren<Engine::Component>(true))
        if (dynamic_cast<Engine::Renderer*>(component) || dynamic_cast<Engine::Graphic*>(component))
            component->SetEnabled(false);
}

}  // namespace Tavorin::Tessaro::Shared::View
