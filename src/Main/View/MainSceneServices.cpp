/*
 * Keeps the services object that Current returns by reference, made as a default on first use;
 * Install replaces it, with a fresh default when given null.
 */
#include "Main/View/MainSceneServices.h"

namespace Tavorin::Tessaro::Main::View {

namespace {
std::shared_ptr<MainSceneServices>& Slot() {
    static std::shared_ptr<MainSceneServices> services = std::make_shared<MainSceneServices>();
    return services;
}
}  // namespace

MainSceneServices& MainSceneServices::Current() { return *Slot(); }

void MainSceneServices::Install(std::shared_ptr<MainSceneServices> services) {
    Slot() = services ? std::move(services) : std::make_shared<MainSceneServices>();
}

}  // namespace Tavorin::Tessaro::Main::View
