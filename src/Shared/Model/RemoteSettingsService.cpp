/*
 * Keeps one remote-settings service in a function-local static, which Current and Set both reach
 * through slot(). Current makes a service when the slot is empty and otherwise hands out the one
 * already there, so a service passed to Set beforehand keeps the default from being made. After
 * Set with null, or after a model reset, the next Current reads the URL setting again.
 */
#include "Shared/Model/RemoteSettingsService.h"

#include "Engine/Services/OnlineServices.h"
#include "Shared/Model/LocalRemoteSettings.h"
#include "Shared/Model/OnlineRemoteSettings.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Shared::Model {

namespace {
std::shared_ptr<IRemoteSettings>& slot() {
    static std::shared_ptr<IRemoteSettings> current;
    // Runs once, on the first slot() call. The reset lambda needs no capture because `current` is
    // static.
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
    if (!current) {
        // The publisher's address when the online settings name one, else the shipped file.
        const std::string url =
            Engine::Services::Online().String(OnlineRemoteSettings::SECTION, OnlineRemoteSettings::URL_KEY);
        if (url.empty())
            current = std::make_shared<LocalRemoteSettings>();
        else
            current = std::make_shared<OnlineRemoteSettings>(url);
    }
    // The reference does not own the service; it dangles once Set or a reset lets the last owner
    // go.
    return *current;
}

std::shared_ptr<IRemoteSettings> RemoteSettingsService::Set(std::shared_ptr<IRemoteSettings> service) {
    auto previous = std::move(slot());
    slot() = std::move(service);
    return previous;
}

}  // namespace Tavorin::Tessaro::Shared::Model
