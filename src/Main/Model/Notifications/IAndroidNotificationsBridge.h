#pragma once
// The seam to Android's notification manager. The Android backend implements it over its Java
// side; this machine has no NDK, so here only the tests' recording bridge does.
#include <cstdint>
#include <string>
#include <vector>

namespace Tavorin::Tessaro::Main::Model::Notifications {

struct AndroidNotificationColor {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const AndroidNotificationColor&) const = default;
};

// Everything one scheduled notification carries to the platform.
struct AndroidNotification {
    std::int32_t id = 0;
    std::int64_t delayMilliseconds = 0;
    std::string title;
    std::string message;
    AndroidNotificationColor color;
    bool sound = false;
    bool vibrate = false;
    bool lights = false;
    std::string largeIcon;  // empty: none
    std::string soundName;  // empty: the channel's default sound
    std::string channel;
    std::vector<std::string> actions;
};

class IAndroidNotificationsBridge {
public:
    virtual ~IAndroidNotificationsBridge() = default;
    // Schedules the notification and answers the platform's number for it.
    virtual std::int32_t ScheduleNotification(const AndroidNotification& notification) = 0;
    virtual void CancelScheduledNotification(std::int32_t id) = 0;
    virtual void RemoveAllShownNotifications() = 0;
};

}  // namespace Tavorin::Tessaro::Main::Model::Notifications
