#pragma once
// Where the game finds its remote-settings service: made on first use, online when the online
// settings name the publisher's address (OnlineRemoteSettings), else the shipped file. The
// game's start-up makes it, so its answer is on its way before the first record reads it
// (RemoteSettingsModel subscribes to the updates of the service it was created with).
#include <memory>

#include "Shared/Model/IRemoteSettings.h"

namespace Tavorin::Tessaro::Shared::Model {

class RemoteSettingsService {
public:
    static IRemoteSettings& Current();
    // Installs a service and returns the one before it (null when none was made yet).
    static std::shared_ptr<IRemoteSettings> Set(std::shared_ptr<IRemoteSettings> service);
};

}  // namespace Tavorin::Tessaro::Shared::Model
