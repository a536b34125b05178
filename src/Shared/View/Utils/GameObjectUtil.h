#pragma once
// Hierarchy paths for log lines, recursive alpha and cross-fades (which clear the particles of
// an object faded below PARTICLE_SYSTEM_ALPHA_CAP, so they do not linger over it), and a wait
// that warns when it takes too long.
#include <functional>
#include <string>
#include <vector>

#include "Engine/Rendering/AlphaTarget.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"

namespace Tavorin::Tessaro::Shared::View::Utils {

class GameObjectUtil {
public:
    // Below this alpha the particles of a fading object are cleared so they do not linger.
    static constexpr float PARTICLE_SYSTEM_ALPHA_CAP = 0.8f;

    // "Root/Panel/Button"; "null" for a missing object.
    static std::string GetPath(const Engine::GameObject* gameObject);
    // The same for a transform; "[null]" for a missing one.
    static std::string GetPath(const Engine::Transform* transform);

    // The direct children in sibling order (a snapshot, safe to change the hierarchy meanwhile).
    static std::vector<Engine::GameObject*> GetChildren(const Engine::GameObject& gameObject);

    // The T of the object and then of every descendant, depth first, inactive ones included,
    // appended to `target` (a new list when none is given).
    template <typename T>
    static std::vector<T*> GetComponentsInChildren(const Engine::GameObject& gameObject,
                                                   std::vector<T*> target = {}) {
        for (auto* c : gameObject.GetComponentsInChildren<T>(true)) target.push_back(c);
        return target;
    }

    // Ends as soon as `condition` is false; once `timeout` game seconds have passed it logs
    // "Waited more than <timeout> seconds!" (once) and keeps waiting.
    static Engine::Routine WaitWithWarningCo(float timeout, std::function<bool()> condition);

    static void SetAlpha(Engine::AlphaTarget* graphic, float alpha);
    // On the object and every descendant, inactive ones included; their particle systems are
    // cleared when `alpha` is below PARTICLE_SYSTEM_ALPHA_CAP.
    static void SetAlpha(Engine::GameObject& gameObject, float alpha);

    // Fades every graphic of the object and its descendants from `from` to `to` over
    // `duration` game seconds, ending exactly on `to`, and clears their particle systems on
    // each frame below PARTICLE_SYSTEM_ALPHA_CAP. A duration of 0 or less sets `to` at once.
    static Engine::Routine CrossFadeAlphaCo(Engine::Ref<Engine::GameObject> gameObject, float from, float to,
                                            float duration);

    // The same for one graphic (a component that is an AlphaTarget) alone.
    static Engine::Routine CrossFadeGraphicAlphaCo(Engine::Ref<Engine::Component> graphic, float from, float to,
                                                   float duration);

    // The graphics and particle systems that SetAlpha and CrossFadeAlphaCo of the object touch,
    // for setting and fading the same ones without walking a large popup twice; the two below
    // do with them what those do with the object.
    static std::vector<Engine::Ref<Engine::Component>> CollectGraphics(const Engine::GameObject& gameObject);
    static void ApplyAlpha(const std::vector<Engine::Ref<Engine::Component>>& graphics, float alpha);
    static Engine::Routine FadeCo(std::vector<Engine::Ref<Engine::Component>> graphics, float from, float to,
                                  float duration);

    // "0.5", "10": a float the way log lines show it.
    static std::string FormatSeconds(float seconds);
};

}  // namespace Tavorin::Tessaro::Shared::View::Utils
