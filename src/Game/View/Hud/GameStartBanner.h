#pragma once
// The banner of a level's start: the start jingle, and the goal banner showing only the
// level mode's part with its description ("Solve all tiles with {0} moves!") and, on a
// first start, its first-go note. Any touch stops it.
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Game::View::Hud {

class GameStartBanner {
public:
    static constexpr float GOAL_DURATION = 2.33f;
    static constexpr float SOUND_DURATION = 5;
    // Each level mode's banner, named after the mode, has its BODY with the DESCRIPTION and the
    // FIRST_GO_INFO.
    struct Parts {
        static constexpr const char* BODY = "Body";
        static constexpr const char* RIBBON = "Ribbon";
        static constexpr const char* PICTURE = "Picture";
        static constexpr const char* DESCRIPTION = "Description";
        static constexpr const char* FIRST_GO_INFO = "FirstGoInfo";
    };

    // The goal banner, shown; null without an animations view.
    static Engine::GameObject* Play(const Model::Levels::Level& level);
    static void Stop();
};

}  // namespace Tavorin::Tessaro::Game::View::Hud
