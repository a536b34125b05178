#pragma once
// Icons that fly from a popup or a start animation to the level's counters and add what they
// carry when they arrive: bonus moves at the moves counter, 4 seconds at the timer. Each
// flight is a finishable task of the level view, so the level is not judged while icons are
// on their way, and a level cleared meanwhile is never written to.
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"

namespace Tavorin::Tessaro::Game::View {
class LevelView;
}

namespace Tavorin::Tessaro::Main::View::Common {

class IconFlights {
public:
    static constexpr float MOVES_FLIGHT_SECONDS = 0.5f;
    // Each icon already flying makes the next one's flight this much longer.
    static constexpr float MOVES_FLIGHT_STAGGER_SECONDS = 0.2f;
    static constexpr float TIME_FLIGHT_SECONDS = 0.6f;
    static constexpr int TIME_ICON_SECONDS = 4;

    // A copy of `original` under the level view's object at the original's world position,
    // active; null without a level view.
    static Engine::GameObject* CloneUnderLevelView(const Engine::GameObject& original);
    // Starts the icon's flight to the moves counter; `count` bonus moves when it lands.
    static void SendMovesIcon(Game::View::LevelView& levelView, Engine::GameObject& icon, int count);
    // The icon's flight to the timer, ending when its 4 seconds are given.
    static Engine::Routine SolveTimeIconCo(Game::View::LevelView& levelView, Engine::Ref<Engine::GameObject> icon);
    // Moves the icon to `target` (world) in `seconds`, growing it to twice its size.
    static Engine::Routine FlyCo(Engine::Ref<Engine::GameObject> icon, Engine::Vector3 target, float seconds);
};

}  // namespace Tavorin::Tessaro::Main::View::Common
