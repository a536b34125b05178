#pragma once
// Plays an AnimatorController on its object, in the animator phase of each frame (after
// tweens, before LateUpdate), on game time unless updateWithRealTime is set.
//
// - Play and CrossFade switch the state at once, so CurrentStateName answers the new state
//   right away; the pose follows in the next animator phase.
// - Normalised time is time / clip length; it keeps growing past 1 for clips that do not loop
//   (their pose holds the last frame), and counts whole loops for looping ones.
// - Layers are applied in order; a later layer overrides what an earlier one set.
// - Lookups of a missing layer or state log an error and do nothing, never throw.
// - A disabled animator (or one on an inactive object) stands still and keeps its state.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Animation/AnimatorController.h"
#include "Engine/Scene/Component.h"

namespace Engine {

class Animator : public Component {
public:
    bool updateWithRealTime = false;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }

    // -1 after an error line when there is no such layer.
    int GetLayerIndex(std::string_view layerName) const;
    bool HasState(int layer, std::string_view stateName) const;

    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
    void CrossFade(std::string_view stateName, float normalizedTransition, int layer = 0);

    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;  // 0 after an error line when unknown

    // Empty when the layer has no state.
    std::string CurrentStateName(int layer = 0) const;
    float NormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    // Moves playback on by `seconds` and applies the pose (the frame loop calls this).
    void Advance(float seconds);

protected:
    void Awake() override;

private:
    struct Playback {
        const AnimatorState* state = nullptr;
        float time = 0;  // seconds into the clip, before wrapping
        bool fresh = false;  // entered at its very start: events at time 0 are still due
    };
    struct LayerRun {
        Playback current;
        Playback previous;  // fading out while fadeDuration > 0
        float fadeElapsed = 0;
        float fadeDuration = 0;
    };

    void EnterDefaults();
    bool CheckLayer(int layer) const;
    // The named state of a valid layer, or null after logging what was missing.
    const AnimatorState* FindStateToEnter(int layer, std::string_view stateName) const;
    void Enter(LayerRun& run, const AnimatorState& state, float time, float fadeSeconds);
    void FireEvents(const AnimatorState& state, float from, float to, bool includeStart);
    void ApplyPose();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<LayerRun> layers_;
    std::map<std::string, int, std::less<>> parameters_;
    std::set<std::string> reportedMissingParts_;
};

}  // namespace Engine
