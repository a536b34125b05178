#pragma once
// Where the platform has no notification service (the desktop build): every call does nothing.
#include "Main/Model/Notifications/ILocalNotificationsService.h"

namespace Tavorin::Tessaro::Main::Model::Notifications {

class DummyLocalNotificationsService final : public ILocalNotificationsService {
public:
    void AskForPermission() override {}
    void CreateNotification(std::int32_t, const std::string&, const std::string&, std::int32_t) override {}
    void CancelNotification(std::int32_t) override {}
    void ClearAllNotifications() override {}
    void CancelAllNotifications() override {}
};

}  // namespace Tavorin::Tessaro::Main::Model::Notifications
