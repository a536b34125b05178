/*
 * Keeps the installed services in a function-local static that is first filled with the do-nothing
 * default, so Current has an object to return even before the first Install.
 */
#include "Game/View/LevelScreenServices.h"

namespace Tavorin::Tessaro::Game::View {

namespace {
std::shared_ptr<LevelScreenServices>& installed() {
    static std::shared_ptr<LevelScreenServices> services = std::make_shared<LevelScreenServices>();
    return services;
}
}  // namespace

LevelScreenServices& LevelScreenServices::Current() { return *installed(); }

void LevelScreenServices::Install(std::shared_ptr<LevelScreenServices> services) {
    installed() = services ? std::move(services) : std::make_shared<LevelScreenServices>();
}

}  // namespace Tavorin::Tessaro::Game::View
