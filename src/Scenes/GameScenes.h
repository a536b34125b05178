#pragma once
// The builders of the game's scenes, registered by name with the engine's scene manager. The
// first scene, "Boot", holds the camera and the scene loader, which loads the start-up scenes
// "Loader", "Game", "MainAssets", "Tutorial1" and "Main" next to it.
#include <functional>
#include <string>
#include <vector>

#include "Engine/Scene/Scene.h"
#include "Scenes/Gallery/PopupGallery.h"

namespace Tavorin::Tessaro::Scenes {

class GameScenes {
public:
    static constexpr const char* BOOT_SCENE = "Boot";

    struct Options {
        // The main scene also holds the popup gallery, which opens the game's popups over the
        // frozen backdrop (a developer view): one popup by name, or every popup in turn.
        bool popupGallery = false;
        PopupGallery::Settings popupGallerySettings = {};
        // A developer shortcut: the start popup's Play enters this level instead of the map
        // (number 0: the player's current map level); no group: the map.
        std::string startLevelGroup = {};
        int startLevelNumber = 0;
        // A developer run with no one to tap (a scripted screenshot): the start popup's Play
        // is pressed as soon as the popup is open.
        bool pressStartPlay = false;
        // Called with each scene once its builder is done and before anything in it wakes:
        // where a test breaks what was built, to see the views say what they miss.
        std::function<void(Engine::Scene&)> afterBuild = {};
    };

    static void Register(const Options& options);
    static void Register() { Register(Options{}); }

    // The sprites of the loading cover, the first thing the window shows: the window reads
    // their pictures while it opens.
    static const std::vector<std::string>& LoadingCoverSprites();
};

}  // namespace Tavorin::Tessaro::Scenes
