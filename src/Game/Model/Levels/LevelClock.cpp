#include "Game/Model/Levels/LevelClock.h"

#include <chrono>

#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

double MonotonicSeconds() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::function<double()>& Source() {
    static std::function<double()> source;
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
    return source ? source() : MonotonicSeconds();
}

void LevelClock::SetSource(std::function<double()> source) { Source() = std::move(source); }

}  // namespace Tavorin::Tessaro::Game::Model::Levels
