#pragma once
// The device's local notifications as the game uses them: reminders scheduled while the app
// is paused and cancelled when it comes back.
#include <cstdint>
#include <string>

namespace Tavorin::Tessaro::Main::Model::Notifications {

class ILocalNotificationsService {
public:
    virtual ~ILocalNotificationsService() = default;
    virtual void AskForPermission() = 0;
    // Shows `title` and `text` `delaySeconds` from now under `id`, replacing one of the same id.
    virtual void CreateNotification(std::int32_t id, const std::string& title, const std::string& text,
                                    std::int32_t delaySeconds) = 0;
    virtual void CancelNotification(std::int32_t id) = 0;
    // Removes the game's notifications already shown.
    virtual void ClearAllNotifications() = 0;
    virtual void CancelAllNotifications() = 0;
};

}  // namespace Tavorin::Tessaro::Main::Model::Notifications
