// The game: installs the stored settings and starts the first scene, "Boot", whose scene
// loader brings up the rest of the game behind the loading cover.
//
//     tessaro                    the game
//     tessaro --help             prints the usage
//     tessaro --popup-gallery    the game with the popup gallery: every popup in turn (a developer view)
//     tessaro --popup-gallery ShopPopupView   that one popup, filled with stand-in inputs; an
//                                unknown name lists the popups and exits with status 2
//     tessaro --level Map/15     enters that level at once, as if Play on the start popup was
//                                tapped (a developer shortcut; with --frames N --screenshot it
//                                takes a picture of the level screen)
//     tessaro --frames N --screenshot out.png   stop after N frames and save the last one
//     tessaro --screenshot out.png   SIGUSR1 saves the next frame as out-<frame>.png
//     tessaro --event-server offline|silent|<file>   server events without the default fake
//                                (offline: every call fails; silent: no call answers;
//                                <file>: the fake keeps its state in that JSON file)
#include <climits>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "Engine/Backends/SdlBackend.h"
#include "Engine/Core/WholeNumber.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/HeldConsole.h"
#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"
#include "Engine/Services/SettingsStore.h"
#include "Engine/Services/SqliteSettingsStore.h"
#include "Game/View/GameLevelScreenServices.h"
#include "Main/View/GameMainSceneServices.h"
#include "Scenes/GameScenes.h"
#include "Shared/Model/Events/FakeEventServer.h"
#include "Shared/View/SortingLayers.h"

namespace {

using Tavorin::Tessaro::Scenes::GameScenes;

void InstallSettingsStore() {
    const std::filesystem::path folder = Engine::Services::App().PersistentDataPath();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        // The game still runs; progress then lasts for this session only.
        std::cerr << "Cannot create " << folder << ": " << error.message() << '\n';
        return;
    }
    Engine::Services::SetSettings(std::make_shared<Engine::SqliteSettingsStore>(folder / "settings.sqlite"));
}

constexpr int EXIT_USAGE = 2;

void PrintUsage(std::ostream& out) {
    out << "usage: tessaro [--help] [--popup-gallery [<popup>]] [--frames N] [--screenshot out.png]\n"
           "               [--event-server offline|silent|<file>] [--level <group>/<n>]\n"
           "  --popup-gallery  every popup in turn; with a popup's class name (ShopPopupView), that one\n"
           "  --frames N    stop after N frames, 1 to "
        << INT_MAX
        << "\n"
           "  --screenshot  with --frames, save the last frame there; SIGUSR1 saves the next\n"
           "                frame beside it, numbered by frame (out-<frame>.png)\n";
}

int Usage(const std::string& problem) {
    std::cerr << problem << "\n";
    PrintUsage(std::cerr);
    return EXIT_USAGE;
}

}  // namespace

int main(int argc, char** argv) {
    GameScenes::Options options;
    Engine::WindowSettings window;
    std::string eventServer;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc && argv[i + 1][0] != '\0';
        if (argument == "--help" || argument == "-h") {
            PrintUsage(std::cout);
            return 0;
        } else if (argument == "--popup-gallery") {
            options.popupGallery = true;
            // The popup's name is optional: a next argument that is not a flag names it.
            if (hasValue && argv[i + 1][0] != '-') options.popupGallerySettings.popupName = argv[++i];
        } else if (argument == "--frames" || argument == "--screenshot" || argument == "--event-server" ||
                   argument == "--level") {
            if (!hasValue) return Usage(argument + " needs a value");
            const std::string value = argv[++i];
            if (argument == "--frames") {
                // No limit is the game's default; a limit is at least one frame.
                const auto frames = Engine::ParseWholeNumber(value, 1, INT_MAX);
                if (!frames) return Usage("--frames: not a number of frames: " + value);
                window.frameLimit = static_cast<int>(*frames);
            } else if (argument == "--level") {
                // "Map/15": a level group of the catalogue and a level number in it.
                const auto slash = value.find('/');
                const auto number = slash == std::string::npos ? std::nullopt
                                                                : Engine::ParseWholeNumber(value.substr(slash + 1), 1, INT_MAX);
                if (!number || slash == 0) return Usage("--level: not <group>/<number>: " + value);
                options.startLevelGroup = value.substr(0, slash);
                options.startLevelNumber = static_cast<int>(*number);
                options.pressStartPlay = true;
            } else if (argument == "--screenshot") {
                window.screenshotPath = value;
            } else {
                eventServer = value;
            }
        } else {
            return Usage("Unknown argument: " + argument);
        }
    }
    // Info lines reach the console together once a frame rather than with a write each (a
    // move logs several); warnings and errors still go out at once, behind them.
    Engine::HeldConsole::Hold(true);
    if (options.popupGallery) {
        // The gallery opens popups with stand-in inputs (a level's end records its statistics,
        // a chest takes its tiles): it works on a store of its own that lasts for the session,
        // so the player's saved progress is never touched.
        Engine::Services::SetSettings(std::make_shared<Engine::MemorySettingsStore>());
    } else {
        InstallSettingsStore();
    }
    Engine::Services::StartOnlineServices(Engine::OnlineSettings::DefaultPath(Engine::Services::App()));
    Tavorin::Tessaro::Shared::View::SortingLayers::InstallOrder();
    Tavorin::Tessaro::Shared::Model::Events::FakeEventServer::InstallForDesktop(eventServer);
    // The level screen reaches the interstitial rule and the shop through the game's models.
    Tavorin::Tessaro::Game::View::LevelScreenServices::Install(
        std::make_shared<Tavorin::Tessaro::Game::View::GameLevelScreenServices>());
    // The main scene reaches the wheels, the limited offers and the notifications through the game's models.
    Tavorin::Tessaro::Main::View::MainSceneServices::Install(std::make_shared<Tavorin::Tessaro::Main::View::GameMainSceneServices>());
    bool unknownGalleryPopup = false;
    options.popupGallerySettings.onUnknownPopup = [&unknownGalleryPopup](const std::string& message) {
        std::cerr << message << '\n';
        unknownGalleryPopup = true;
        if (auto* application = Engine::Application::Current()) application->RequestQuit();
    };
    GameScenes::Register(options);
    window.firstSprites = GameScenes::LoadingCoverSprites();
    const int status =
        Engine::RunSdlApp(window, [](Engine::Application&) { Engine::SceneManager::LoadScene(GameScenes::BOOT_SCENE); });
    return unknownGalleryPopup ? EXIT_USAGE : status;
}
