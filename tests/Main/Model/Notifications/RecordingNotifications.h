#pragma once
// Fakes of the notification seams for tests: a bridge and a service that remember every call,
// and can be told to throw as a platform does when its service is gone.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "Main/Model/Notifications/IAndroidNotificationsBridge.h"
#include "Main/Model/Notifications/ILocalNotificationsService.h"

namespace Tavorin::Tessaro::Main::Model::Notifications::Testing {

class RecordingAndroidBridge final : public IAndroidNotificationsBridge {
public:
    std::vector<AndroidNotification> scheduled;
    std::vector<std::int32_t> cancelled;
    int removeAllShownCalls = 0;
    std::int32_t nextNumber = 41;
    bool throwOnSchedule = false;

    std::int32_t ScheduleNotification(const AndroidNotification& notification) override {
        if (throwOnSchedule) throw std::runtime_error("notification permission withdrawn");
        scheduled.push_back(notification);
        return nextNumber++;
    }
    void CancelScheduledNotification(std::int32_t id) override { cancelled.push_back(id); }
    void RemoveAllShownNotifications() override { ++removeAllShownCalls; }
};

// One line per call, such as "Create 3 title|text 9000" or "Cancel 2".
class RecordingLocalNotificationsService final : public ILocalNotificationsService {
public:
    std::vector<std::string> calls;
    // Calls whose line starts with this throw after being recorded.
    std::string throwOn;

    void AskForPermission() override { Record("AskForPermission"); }
    void CreateNotification(std::int32_t id, const std::string& title, const std::string& text,
                            std::int32_t delaySeconds) override {
        Record("Create " + std::to_string(id) + " " + title + "|" + text + " " + std::to_string(delaySeconds));
    }
    void CancelNotification(std::int32_t id) override { Record("Cancel " + std::to_string(id)); }
    void ClearAllNotifications() override { Record("ClearAll"); }
    void CancelAllNotifications() override { Record("CancelAll"); }

private:
    void Record(std::string line) {
        const bool fail = !throwOn.empty() && line.rfind(throwOn, 0) == 0;
        calls.push_back(std::move(line));
        if (fail) throw std::runtime_error("notification service gone");
    }
};

}  // namespace Tavorin::Tessaro::Main::Model::Notifications::Testing
