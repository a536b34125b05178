#pragma once
// The one door the game uses to the device's local notifications. Each operation forwards to
// the service and logs the outcome; a service that throws is logged and never stops the caller,
// so one failed reminder does not keep the others from being scheduled or cancelled.
#include <cstdint>
#include <memory>
#include <string>

#include "Main/Model/Notifications/IAndroidNotificationsBridge.h"
#include "Main/Model/Notifications/ILocalNotificationsService.h"
#include "Shared/Model/SingletonBase.h"

namespace Tavorin::Tessaro::Main::Model::Notifications {

class LocalNotificationsManager final : public Shared::Model::SingletonBase<LocalNotificationsManager> {
public:
    // The shortest delay a notification may have; a shorter one would fire at once or in the past.
    static constexpr std::int32_t MIN_DELAY_SECONDS = 1;

    // Installed by the Android backend before the manager is first used; the manager takes the
    // Android service only on Android and with a bridge, the dummy anywhere else.
    static void SetAndroidBridge(std::shared_ptr<IAndroidNotificationsBridge> bridge);
    static std::shared_ptr<IAndroidNotificationsBridge> androidBridge();

    ILocalNotificationsService& localNotificationsService() { return *localNotificationsService_; }
    // Replaces the chosen service (tests, tools) and logs the initialized line for it.
    void SetLocalNotificationsService(std::unique_ptr<ILocalNotificationsService> service);

    void AskForPermission();
    void CreateNotification(std::int32_t id, const std::string& title, const std::string& text,
                            std::int32_t delaySeconds);
    void CancelNotification(std::int32_t id);
    void CancelAllNotifications();
    void ClearAllNotifications();

private:
    friend class Shared::Model::SingletonBase<LocalNotificationsManager>;
    LocalNotificationsManager();

    std::unique_ptr<ILocalNotificationsService> localNotificationsService_;
};

}  // namespace Tavorin::Tessaro::Main::Model::Notifications
