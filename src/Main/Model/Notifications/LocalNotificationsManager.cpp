/*
 * Chooses a notification service for the platform and runs the game's calls on it behind a common
 * guard. The Android bridge waits in a process-wide slot that the constructor reads, so a bridge
 * installed later does not change a manager that already exists. After that, a call passes from
 * the manager through Guarded to the service, and its outcome ends up in the log.
 */
#include "Main/Model/Notifications/LocalNotificationsManager.h"

#include <exception>
#include <functional>

#include "Engine/Core/TypeName.h"
#include "Engine/Services/Services.h"
#include "Main/Model/Notifications/AndroidLocalNotificationsService.h"
#include "Main/Model/Notifications/DummyLocalNotificationsService.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Main::Model::Notifications {
namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<LocalNotificationsManager>(); }

// Returns a reference, so the same function serves for reading, installing and clearing the
// bridge. A function-local static exists from its first use, whatever order the program's other
// statics are built in.
std::shared_ptr<IAndroidNotificationsBridge>& bridgeSlot() {
    static std::shared_ptr<IAndroidNotificationsBridge> bridge;
    static const bool registered = [] {
        // The callback calls bridgeSlot again, so it must run only after this initializer has
        // finished.
        Shared::Model::ModelRegistry::RegisterReset([] { bridgeSlot().reset(); });
        return true;
    }();
    (void)registered;
    return bridge;
}

std::unique_ptr<ILocalNotificationsService> ServiceForThisPlatform() {
    if (Engine::Services::App().Platform() == "Android") {
        // The local bridge is a copy of the shared pointer; moving it into the service leaves the
        // slot filled for a manager created later.
        if (auto bridge = bridgeSlot()) return std::make_unique<AndroidLocalNotificationsService>(std::move(bridge));
        log().Warning("No Android notifications bridge installed; notifications are off");
    }
    // Reached on other platforms and on Android without a bridge, so the result is never null.
    return std::make_unique<DummyLocalNotificationsService>();
}

// Runs one platform call; logs `okLine` after it, or the error in its place.
void Guarded(const std::string& operation, const std::function<void()>& call, const std::string& okLine) {
    try {
        call();
    } catch (const std::exception& e) {
        log().Error(operation + " failed: " + e.what());
        // Returning here keeps the success line from following an error.
        return;
    } catch (...) {
        // A thrown value that is not a std::exception offers no message to add.
        log().Error(operation + " failed");
        return;
    }
    // Logged outside the try block, so an exception from the logger would not be reported as a
    // failed operation.
    log().Debug(okLine);
}
}  // namespace

void LocalNotificationsManager::SetAndroidBridge(std::shared_ptr<IAndroidNotificationsBridge> bridge) {
    bridgeSlot() = std::move(bridge);
}

std::shared_ptr<IAndroidNotificationsBridge> LocalNotificationsManager::androidBridge() { return bridgeSlot(); }

LocalNotificationsManager::LocalNotificationsManager() { SetLocalNotificationsService(ServiceForThisPlatform()); }

void LocalNotificationsManager::SetLocalNotificationsService(std::unique_ptr<ILocalNotificationsService> service) {
    // Null falls back to the dummy, which keeps the member non-null for the accessor and for each
    // forwarding method.
    localNotificationsService_ = service ? std::move(service) : std::make_unique<DummyLocalNotificationsService>();
    // Applied to the dereferenced object, typeid gives the concrete service class and not the
    // interface.
    log().Debug("LocalNotificationsManager initialized: " + Engine::ShortTypeName(typeid(*localNotificationsService_)));
}

void LocalNotificationsManager::AskForPermission() {
    Guarded("AskForPermission", [this] { localNotificationsService_->AskForPermission(); }, "AskForPermission ok");
}

void LocalNotificationsManager::CreateNotification(std::int32_t id, const std::string& title, const std::string& text,
                                                   std::int32_t delaySeconds) {
    const auto idText = std::to_string(id);
    // Checked before the service is involved: 0 and negative delays are refused, 1 is accepted. A
    // refusal is a warning and not an exception, so a caller scheduling several reminders carries
    // on.
    if (delaySeconds < MIN_DELAY_SECONDS) {
        log().Warning("CreateNotification refused, id=" + idText + ": a delay of " + std::to_string(delaySeconds) +
                      " seconds is too short");
        return;
    }
    // Capturing by reference is enough because Guarded runs the call before it returns.
    Guarded(
        "CreateNotification, id=" + idText,
        [&] { localNotificationsService_->CreateNotification(id, title, text, delaySeconds); },
        "CreateNotification ok, id=" + idText + " in " + std::to_string(delaySeconds) + " seconds");
}

void LocalNotificationsManager::CancelNotification(std::int32_t id) {
    // The id goes into both the success and the error line, so the log tells which reminder was
    // meant.
    const auto idText = std::to_string(id);
    Guarded("CancelNotification, id=" + idText, [&] { localNotificationsService_->CancelNotification(id); },
            "CancelNotification ok, id=" + idText);
}

void LocalNotificationsManager::CancelAllNotifications() {
    Guarded("CancelAllNotifications", [this] { localNotificationsService_->CancelAllNotifications(); },
            "CancelAllNotifications ok");
}

void LocalNotificationsManager::ClearAllNotifications() {
    Guarded("ClearAllNotifications", [this] { localNotificationsService_->ClearAllNotifications(); },
            "ClearAllNotifications ok");
}

}  // namespace Tavorin::Tessaro::Main::Model::Notifications
