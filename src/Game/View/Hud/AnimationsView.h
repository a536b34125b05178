#pragma once
// The level screen's named full-screen animations (start banners, win banners, piggy bank,
// reshuffle, maximum-booster effect, power-up start), played and stopped by name. Each is a
// direct child of this view, hidden until played.
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "Engine/Scene/Ref.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/View/SingletonBaseView.h"

namespace Tavorin::Tessaro::Game::View::Hud {

class AnimationsView final : public Shared::View::SingletonBaseView<AnimationsView> {
public:
    enum class AnimationName {
        GameStartGoal = 0,
        GameStartSound = 1,
        MaximumBoosterEffect = 2,
        PiggyBank = 3,
        PowerUpStart = 4,
        Reshuffle = 5,
        Win = 6,
        WinFirstGo = 7,
    };
    static constexpr const char* BASE_LAYER = "Base Layer";

    // Shows the animation and plays `playStateName` on its base layer from the start; after
    // `duration` seconds (never for 0) it hides again. A replay cancels a pending hide. A
    // missing layer or state is logged as an error and hides it again; the child is still
    // returned. Null (and nothing happens) for an animation the scene lacks.
    Engine::GameObject* PlayAnimation(AnimationName animationName, const std::string& playStateName, float duration);
    // Hides a shown animation; nothing for a hidden or missing one.
    Engine::GameObject* StopAnimation(AnimationName animationName);
    Engine::GameObject* GetAnimation(AnimationName animationName) const;

protected:
    void Awake() override;

private:
    void Hide(Engine::GameObject& animation);

    std::map<AnimationName, Engine::Ref<Engine::GameObject>> animations_;
};

}  // namespace Tavorin::Tessaro::Game::View::Hud

namespace Tavorin::Tessaro::Shared::Model {
template <>
struct EnumNames<Game::View::Hud::AnimationsView::AnimationName> {
    static constexpr std::array<std::string_view, 8> names = {"GameStartGoal", "GameStartSound", "MaximumBoosterEffect",
                                                              "PiggyBank",     "PowerUpStart",   "Reshuffle",
                                                              "Win",           "WinFirstGo"};
};
}  // namespace Tavorin::Tessaro::Shared::Model
