/*
 * Adapts the game's notification interface to a bridge that the service shares ownership of. The
 * look common to its notifications, accent color and channel, is fixed in constants here, while
 * id, texts and delay come from each call.
 */
#pragma once
// Local notifications through Android's notification manager, reached over the bridge.
#include <memory>

#include "Main/Model/Notifications/IAndroidNotificationsBridge.h"
#include "Main/Model/Notifications/ILocalNotificationsService.h"

namespace Tavorin::Tessaro::Main::Model::Notifications {

class AndroidLocalNotificationsService final : public ILocalNotificationsService {
public:
    // The values follow the r, g, b, a order of the struct's fields; an alpha of 255 is fully
    // opaque.
    static constexpr AndroidNotificationColor ACCENT_COLOR{178, 1, 84, 255};
    static constexpr const char* CHANNEL = "default";

    // Throws std::invalid_argument when the bridge is null.
    explicit AndroidLocalNotificationsService(std::shared_ptr<IAndroidNotificationsBridge> bridge);

    // What CreateNotification hands the platform; milliseconds in 64 bits, so long delays fit.
    static AndroidNotification NotificationFor(std::int32_t id, const std::string& title, const std::string& text,
                                               std::int32_t delaySeconds);

    void AskForPermission() override {}
    void CreateNotification(std::int32_t id, const std::string& title, const std::string& text,
                            std::int32_t delaySeconds) override;
    void CancelNotification(std::int32_t id) override;
    void ClearAllNotifications() override;
    void CancelAllNotifications() override {}

private:
    // Not null once constructed. Shared ownership keeps the bridge alive for this service even
    // after its installer lets go of it.
    std::shared_ptr<IAndroidNotificationsBridge> bridge_;
};

}  // namespace Tavorin::Tessaro::Main::Model::Notifications
