#include "Shared/Model/RemoteSettingsService.h"

#include "Shared/Model/LocalRemoteSettings.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Shared::Model {

namespace {
std::shared_ptr<IRemoteSettings>& slot() {
    static std::shared_ptr<IRemoteSettings> current;
    static const bool registered = [] {
        ModelRegistry::RegisterReset([] { current.reset(); });
        return true;
    }();
    (void)registered;
    return current;
}
}  // namespace

IRemoteSettings& RemoteSettingsService::Current() {
    auto& current = slot();
    if (!current) current = std::make_shared<LocalRemoteSettings>();
    return *current;
}

std::shared_ptr<IRemoteSettings> RemoteSettingsService::Set(std::shared_ptr<IRemoteSettings> service) {
    auto previous = std::move(slot());
    slot() = std::move(service);
    return previous;
}

}  // namespace Tavorin::Tessaro::Shared::Model
