#pragma once
// Which script plays each tutorial the game ships a script for (see TutorialScripts).
namespace Tavorin::Tessaro::Scenes {

class ShippedTutorialScripts {
public:
    static void Register();
};

}  // namespace Tavorin::Tessaro::Scenes
