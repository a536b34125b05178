#pragma once
// Base of every visual component of the game: screens, panels, popups, tile views,
// controllers and managers. It gives them one virtual destroy step and helpers for cloned
// animation objects, sorting layers and children.
#include <string>

#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Shared::View {

class BaseView : public Engine::Component {
public:
    // Where named animation templates live: "Game/Prefabs/Animations/" + the name.
    static constexpr const char* ANIMATIONS_PATH = "Game/Prefabs/Animations/";

    void SetSortingLayerName(const std::string& sortingLayerName);

    // Animator states of the view's object, on "Base Layer" unless a layer is named.
    void DisableAnimator();
    void PlayAnimationClip(const std::string& animationClipName);
    void PlayAnimationClip(const std::string& layerName, const std::string& animationClipName);
    void CrossFadeAnimationClip(const std::string& animationClipName, float transitionDuration);
    void SetAnimationClipParameter(const std::string& name, int value);
    // Plays the clip and ends once the animator has reached `state`.
    Engine::Routine PlayAnimationClipToStateCo(std::string animationClipName, std::string state);

    // Clones the named animation template under this view and plays it; `duration` seconds
    // later (never when 0 or less) the clone is destroyed. Null on a view that is already
    // being destroyed, and then nothing is cloned. A missing template throws "Prefab not found: ".
    Engine::GameObject* PlayAnimation(const std::string& name, float duration, const std::string& sortingLayerName);
    // The same with a template object; a missing template gives null.
    Engine::GameObject* PlayAnimation(const Engine::GameObject* animationTemplate, float duration,
                                      const std::string& sortingLayerName);
    // Destroys the direct child name + "Animation", when there is one.
    void StopAnimation(const std::string& name);

    // Plays the particle systems of the view's object and its active children, each after its
    // start delay; stops the one on the view's own object.
    void PlayParticleSystem();
    void StopParticleSystem();

    // Destroys every direct child of `parent` (null: this view's object) and detaches them at
    // once, so the object has no children from this moment on.
    void DeleteAllChildren(Engine::GameObject* parent = nullptr);
    // Makes the object a child of this view without keeping its world position.
    void AddChild(Engine::GameObject& child);
    // Switches off every renderer and UI graphic of `root` (null: this view's object) and of
    // all below it, inactive ones included, so nothing of it is drawn any more.
    void RecursivelyDisableRenderers(Engine::GameObject* root = nullptr);

    // Whether this view or its object has been asked to go.
    bool IsViewDestroyed() const;
    // The text form of a view in log lines: "<object> (<full class name>)".
    std::string ToString() const;

protected:
    // The destroy step: disables the animator. Derived views that extend it call this one.
    void OnDestroy() override;

private:
    void EnableAnimator();
    static void PlayParticleSystem(Engine::GameObject& gameObject);
    Engine::GameObject* PlayClonedAnimation(Engine::GameObject& animation, float duration,
                                            const std::string& sortingLayerName);
};

}  // namespace Tavorin::Tessaro::Shared::View
