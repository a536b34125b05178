#pragma once
// The main scene's way onto the map: behind the loading cover the level scenes go and the map
// comes, the map is brought up to date, the actions and routines other parts queued for this
// entry run (routines lowest priority first, each with a time limit), the popups that open by
// themselves on the map queue, and the play button shows once they have all closed.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Engine/Routines/Routine.h"
#include "Main/View/RoutineRunningFlag.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Main::View {

class MainView;

class MainMapEntry {
public:
    using Level = Game::Model::Levels::Level;

    explicit MainMapEntry(MainView& owner) : owner_(owner) {}
    MainMapEntry(const MainMapEntry&) = delete;
    MainMapEntry& operator=(const MainMapEntry&) = delete;

    bool firstMapLoad() const { return firstMapLoad_; }
    // From the start of an entry until the popups that open by themselves queue: a Play on one
    // of those popups starts its level, a button on one of them may enter the map anew.
    bool enteringMap() const { return enteringMap_; }

    // Refused (logged) while a map entry or a level start runs.
    void OpenMenuMap();
    // Lowest priority first; a routine of a priority already filed replaces that one.
    void QueueCoroutineOnEnterMap(int priority, Engine::Routine routine);
    void AddActionPreEnterMap(std::function<void()> action);

private:
    Engine::Routine OpenMenuMapCo();
    void ReadMapPicturesAhead() const;
    Engine::Routine HandleEnterMapCo(bool isFirstMapLoad, RoutineRunningFlag<MainView>& running);
    Engine::Routine RunQueuedRoutineCo(int priority, Engine::Routine routine);
    // The level `--level` names, or none when it cannot be read.
    std::unique_ptr<Level> MakeDeveloperLevel() const;

    MainView& owner_;
    std::map<int, Engine::Routine> coroutinesOnEnterMap_;
    std::vector<std::function<void()>> actionsPreEnterMap_;
    bool firstMapLoad_ = true;
    bool enteringMap_ = false;
    // Counts the entries that reached their popups, so an older one stops when a newer began.
    int popupStages_ = 0;
    // The `--level` shortcut is taken once, by the first Play.
    bool developerLevelTaken_ = false;
};

}  // namespace Tavorin::Tessaro::Main::View
