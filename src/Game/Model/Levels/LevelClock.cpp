/*
 * Answers the level's time from one shared function: SetSource stores it, Now calls it, and the
 * engine's game time stands in while it is empty.
 */
#include "Game/Model/Levels/LevelClock.h"

#include "Engine/Time/Time.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

std::function<double()>& Source() {
    static std::function<double()> source;
    // Registered once, on first use, so a model reset also drops an installed source.
    static const bool registered = [] {
        Shared::Model::ModelRegistry::RegisterReset([] { Source() = nullptr; });
        return true;
    }();
    (void)registered;
    return source;
}

}  // namespace

double LevelClock::Now() {
    const auto& source = Source();
    return source ? source() : Engine::Time::GameTime();
}

void LevelClock::SetSource(std::function<double()> source) { Source() = std::move(source); }

}  // namespace Tavorin::Tessaro::Game::Model::Levels
