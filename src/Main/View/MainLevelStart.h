#pragma once
// The main scene's way into a level: the choice between a direct start, the level-start popup
// and the buy-energy popup, and the start itself behind the loading cover (the map scene goes,
// a due interstitial is shown, the level scenes come, and the level view takes the level).
#include <memory>
#include <optional>

#include "Engine/Routines/Routine.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Main::View {

class MainView;

class MainLevelStart {
public:
    using Level = Game::Model::Levels::Level;

    explicit MainLevelStart(MainView& owner) : owner_(owner) {}
    MainLevelStart(const MainLevelStart&) = delete;
    MainLevelStart& operator=(const MainLevelStart&) = delete;

    // From the tap until the level view has the level.
    bool levelStarting() const { return levelStarting_; }

    void PlayMapLevel(std::unique_ptr<Level> level);
    void PlayLevelEventLevel(std::unique_ptr<Level> level, bool retry);
    // Refused (logged) while another start or a map entry runs.
    void StartLevel(std::unique_ptr<Level> level, std::optional<Engine::Routine> coroutineOnLevelStart);
    // Closes all popups, refreshes the panel and shows the level screen.
    void OpenLevelView();

private:
    Engine::Routine StartLevelCo(std::unique_ptr<Level> level, std::optional<Engine::Routine> coroutineOnLevelStart);
    Engine::Routine ShowLevelStartInterstitialCo();

    MainView& owner_;
    bool levelStarting_ = false;
};

}  // namespace Tavorin::Tessaro::Main::View
