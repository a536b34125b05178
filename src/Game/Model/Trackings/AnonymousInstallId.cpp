#include "Game/Model/Trackings/AnonymousInstallId.h"

#include <cstdio>
#include <random>

#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {

std::string AnonymousInstallId::Get() {
    auto& store = Engine::Services::Settings();
    std::string id = store.GetString(KEY, "");
    if (id.size() == 32) return id;
    // Not the game's seeded generator: two installs must not share an id.
    std::random_device device;
    id.clear();
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
        id += part;
    }
    store.SetString(KEY, id);
    // An id that could not be flushed stays in the store and goes with its next flush.
    if (!store.Flush()) Engine::Services::Log().Error("AnonymousInstallId: the new id was not saved yet");
    return id;
}

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
