/*
 * Hands notification calls to the Android bridge. NotificationFor fills in the payload without
 * touching the bridge, and CreateNotification schedules that payload and logs the number it gets
 * back. Exceptions from the bridge are not caught here and reach the caller.
 */
#include "Main/Model/Notifications/AndroidLocalNotificationsService.h"

#include <stdexcept>

#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Main::Model::Notifications {
namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<AndroidLocalNotificationsService>(); }
}  // namespace

AndroidLocalNotificationsService::AndroidLocalNotificationsService(std::shared_ptr<IAndroidNotificationsBridge> bridge)
    : bridge_(std::move(bridge)) {
    // Refusing a null bridge here lets the other methods use bridge_ without a check.
    if (!bridge_) throw std::invalid_argument("AndroidLocalNotificationsService needs a platform bridge");
}

AndroidNotification AndroidLocalNotificationsService::NotificationFor(std::int32_t id, const std::string& title,
                                                                      const std::string& text,
                                                                      std::int32_t delaySeconds) {
    AndroidNotification notification;
    notification.id = id;
    // The cast must come before the multiplication: 30 days are 2,592,000 seconds, and their
    // 2,592,000,000 milliseconds exceed the 32-bit maximum of 2,147,483,647.
    notification.delayMilliseconds = static_cast<std::int64_t>(delaySeconds) * 1000;
    notification.title = title;
    notification.message = text;
    notification.color = ACCENT_COLOR;
    notification.sound = true;
    notification.vibrate = true;
    notification.lights = true;
    notification.channel = CHANNEL;
    // largeIcon, soundName and actions keep their empty defaults.
    return notification;
}

void AndroidLocalNotificationsService::CreateNotification(std::int32_t id, const std::string& title,
                                                          const std::string& text, std::int32_t delaySeconds) {
    // The returned number is only logged; cancelling goes by the caller's id.
    const auto number = bridge_->ScheduleNotification(NotificationFor(id, title, text, delaySeconds));
    log().Debug("Android CreateNotification: " + std::to_string(number));
}

void AndroidLocalNotificationsService::CancelNotification(std::int32_t id) { bridge_->CancelScheduledNotification(id); }

void AndroidLocalNotificationsService::ClearAllNotifications() { bridge_->RemoveAllShownNotifications(); }

}  // namespace Tavorin::Tessaro::Main::Model::Notifications
