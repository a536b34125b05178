/*
 * Keeps the SDK in one slot for the whole process, filled with a desktop SDK at the first request
 * and replaceable through Set.
 */
#include "Game/Model/SocialNetworks/FacebookSdk.h"

#include "Game/Model/SocialNetworks/DesktopFacebookSdk.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Game::Model::SocialNetworks {
namespace {

std::shared_ptr<FacebookSdk>& slot() {
    static std::shared_ptr<FacebookSdk> current;
    // Registers once, at the first use; after a reset the next Current() makes a new desktop SDK.
    static const bool registered = [] {
        Shared::Model::ModelRegistry::RegisterReset([] { current.reset(); });
        return true;
    }();
    (void)registered;
    return current;
}

}  // namespace

std::shared_ptr<FacebookSdk> FacebookSdk::Current() {
    if (!slot()) slot() = std::make_shared<DesktopFacebookSdk>();
    return slot();
}

void FacebookSdk::Set(std::shared_ptr<FacebookSdk> sdk) { slot() = std::move(sdk); }

}  // namespace Tavorin::Tessaro::Game::Model::SocialNetworks
