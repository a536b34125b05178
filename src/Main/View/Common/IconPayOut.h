#pragma once
// Icons a popup or a start animation sends to the level: a copy of the popup's icon is put on
// the level view where it shows and handed to the controller that pays icons of its kind, so a
// move or a clock won in a popup flies, stagger and lands as one from the board does. Without
// that controller (a screen built without it) what the icon carries is given at once.
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"

namespace Tavorin::Tessaro::Game::View {
class LevelView;
}

namespace Tavorin::Tessaro::Main::View::Common {

class IconPayOut {
public:
    // A clock is worth what a clock on the board is.
    static int TimeIconSeconds();

    // A copy of `original` under the level view's object at the original's world position,
    // active; null without a level view.
    static Engine::GameObject* CloneUnderLevelView(const Engine::GameObject& original);
    // Sends the icon to the moves counter; `count` moves when it lands.
    static void SendMovesIcon(Game::View::LevelView& levelView, Engine::GameObject& icon, int count);
    // The icon's flight to the timer, ending when its seconds are given.
    static Engine::Routine SolveTimeIconCo(Game::View::LevelView& levelView, Engine::Ref<Engine::GameObject> icon);
};

}  // namespace Tavorin::Tessaro::Main::View::Common
