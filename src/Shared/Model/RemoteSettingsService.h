#pragma once
// Where the game finds its remote-settings service: the shipped file by default; the online
// services install theirs at start-up, before the first record reads it (RemoteSettingsModel
// subscribes to the updates of the service it was created with).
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
