/*
 * Checks how local notifications travel from the manager through a service to the platform. The
 * manager chooses its service by platform and bridge when it is created, forwards each operation
 * and then logs the outcome; an exception from the service becomes an error line and does not stop
 * later calls. Recording doubles stand at two levels: one replaces the whole service, the other
 * only the bridge under the real Android service. Platform and bridge therefore have to be set
 * before the manager is first used.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Services/Services.h"
#include "Main/Model/Notifications/AndroidLocalNotificationsService.h"
#include "Main/Model/Notifications/DummyLocalNotificationsService.h"
#include "Main/Model/Notifications/LocalNotificationsManager.h"
#include "Main/Model/Notifications/RecordingNotifications.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/ModelRegistry.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Main::Model::Notifications {
namespace {
using Engine::LogLevel;
using Shared::Model::CapturedLog;
using Testing::RecordingAndroidBridge;
using Testing::RecordingLocalNotificationsService;

// Replaces the process-wide app info, which stays in place until something sets it again.
void UsePlatform(const std::string& platform) {
    auto app = std::make_shared<Engine::AppInfo>();
    app->platform = platform;
    Engine::Services::SetApp(app);
}

TEST(LocalNotificationsManagerTest, choosesTheAndroidServiceOnlyOnAndroidWithABridge) {
    struct Case {
        std::string platform;
        bool bridge;
        std::string chosen;
    };
    for (const auto& c : {Case{"Android", true, "AndroidLocalNotificationsService"},
                          Case{"Android", false, "DummyLocalNotificationsService"},
                          Case{"Linux", true, "DummyLocalNotificationsService"},
                          Case{"Linux", false, "DummyLocalNotificationsService"}}) {
        SCOPED_TRACE(c.platform + (c.bridge ? " with bridge" : " without bridge"));
        // Clears the manager of the case before, so that each row makes its choice afresh and the
        // second row does not find the first row's bridge.
        Shared::Model::ModelRegistry::ResetAllForTests();
        UsePlatform(c.platform);
        if (c.bridge) LocalNotificationsManager::SetAndroidBridge(std::make_shared<RecordingAndroidBridge>());
        // Capturing starts before the manager is first asked for, because the choice is logged
        // while it is created.
        CapturedLog log;
        auto& service = LocalNotificationsManager::instance().localNotificationsService();
        EXPECT_TRUE(log.Has(LogLevel::Info, "LocalNotificationsManager: LocalNotificationsManager initialized: " + c.chosen));
        // Checks the real type as well as the logged name, in both directions: the Android service
        // must be absent in the three other rows.
        EXPECT_EQ(c.chosen == "AndroidLocalNotificationsService",
                  dynamic_cast<AndroidLocalNotificationsService*>(&service) != nullptr);
    }
}

TEST(LocalNotificationsManagerTest, theDesktopGetsTheDummy) {
    // The process's own app info, as the desktop game runs with it.
    auto& service = LocalNotificationsManager::instance().localNotificationsService();
    EXPECT_NE(dynamic_cast<DummyLocalNotificationsService*>(&service), nullptr);
}

// Puts a recording service under the manager, so the tests see exactly which calls get through.
class ManagerOverRecordingService : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<RecordingLocalNotificationsService>();
        // The raw pointer is kept because ownership moves to the manager on the next line; it is
        // valid only while the manager holds this service.
        service = owned.get();
        LocalNotificationsManager::instance().SetLocalNotificationsService(std::move(owned));
    }
    LocalNotificationsManager& manager() { return LocalNotificationsManager::instance(); }

    RecordingLocalNotificationsService* service = nullptr;
};

TEST_F(ManagerOverRecordingService, everyOperationForwardsThenLogsItsLine) {
    CapturedLog log;
    manager().AskForPermission();
    manager().CreateNotification(3, "T", "X", 9000);
    manager().CancelNotification(2);
    manager().CancelAllNotifications();
    manager().ClearAllNotifications();

    // The recorder writes one line per call, with id, title, text and seconds, so arguments and
    // order are compared together.
    EXPECT_EQ(service->calls, (std::vector<std::string>{"AskForPermission", "Create 3 T|X 9000", "Cancel 2",
                                                          "CancelAll", "ClearAll"}));
    std::vector<std::string> lines;
    for (const auto& line : log.lines) lines.push_back(line.message);
    // The whole log is compared, so an extra line fails as much as a missing one.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "LocalNotificationsManager: AskForPermission ok",
                         "LocalNotificationsManager: CreateNotification ok, id=3 in 9000 seconds",
                         "LocalNotificationsManager: CancelNotification ok, id=2",
                         "LocalNotificationsManager: CancelAllNotifications ok",
                         "LocalNotificationsManager: ClearAllNotifications ok",
                     }));
}

TEST_F(ManagerOverRecordingService, aThrowingServiceLogsAnErrorAndTheLaterCallsStillHappen) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // The recorder throws on the call whose line starts this way; other ids go through.
    service->throwOn = "Create 1";
    CapturedLog log;
    manager().CreateNotification(1, "a", "b", 60);
    manager().CreateNotification(3, "c", "d", 120);
    service->throwOn = "Cancel 1";
    // The first id throws, and the loop must still reach 2 and 3.
    for (int id : {1, 2, 3}) manager().CancelNotification(id);

    // The failed calls are listed too, as the recorder notes a call before it throws.
    EXPECT_EQ(service->calls,
              (std::vector<std::string>{"Create 1 a|b 60", "Create 3 c|d 120", "Cancel 1", "Cancel 2", "Cancel 3"}));
    // One error for the creation and one for the cancellation.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "LocalNotificationsManager: CreateNotification, id=1 failed: notification service gone"));
    // The "ok" line is written only after the service returns, so a failed call must not leave
    // one.
    EXPECT_EQ(log.CountContaining("CreateNotification ok, id=1"), 0);
    EXPECT_EQ(log.CountContaining("CancelNotification ok, id=1"), 0);
    EXPECT_EQ(log.CountContaining("CreateNotification ok, id=3 in 120 seconds"), 1);
    EXPECT_EQ(log.CountContaining("CancelNotification ok, id=3"), 1);
}

TEST_F(ManagerOverRecordingService, aDelayBelowOneSecondIsRefusedWithAWarning) {
    CapturedLog log;
    manager().CreateNotification(1, "a", "b", 0);
    manager().CreateNotification(2, "a", "b", -5);
    // One second is the smallest delay that passes; 0 and -5 are stopped in the manager and never
    // reach the service.
    manager().CreateNotification(3, "a", "b", 1);
    EXPECT_EQ(service->calls, (std::vector<std::string>{"Create 3 a|b 1"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(log.CountContaining("CreateNotification ok"), 1);
}

class AndroidServiceTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingAndroidBridge> bridge = std::make_shared<RecordingAndroidBridge>();
    // Shares the bridge with the fixture, which reads back what the service passed on. The bridge
    // is declared first because this initialiser uses it.
    AndroidLocalNotificationsService service{bridge};
};

TEST_F(AndroidServiceTest, createSchedulesWithTheFixedLookAndLogsThePlatformNumber) {
    CapturedLog log;
    service.CreateNotification(1, "You now have full lives", "Continue playing!", 9000);
    ASSERT_EQ(bridge->scheduled.size(), 1u);
    const auto& n = bridge->scheduled[0];
    EXPECT_EQ(n.id, 1);
    // The service takes seconds and the platform milliseconds: 9000 * 1000.
    EXPECT_EQ(n.delayMilliseconds, 9'000'000);
    EXPECT_EQ(n.title, "You now have full lives");
    EXPECT_EQ(n.message, "Continue playing!");
    EXPECT_EQ(n.color, (AndroidNotificationColor{178, 1, 84, 255}));
    EXPECT_TRUE(n.sound && n.vibrate && n.lights);
    EXPECT_EQ(n.largeIcon, "");
    EXPECT_EQ(n.soundName, "");
    EXPECT_EQ(n.channel, "default");
    EXPECT_TRUE(n.actions.empty());
    // The number in this line comes back from the bridge; it is not the notification's own id,
    // which is 1.
    EXPECT_TRUE(log.Has(LogLevel::Info, "AndroidLocalNotificationsService: Android CreateNotification: 41"));
}

TEST_F(AndroidServiceTest, thirtyDaysOfDelayKeepTheirMilliseconds) {
    // 2 592 000 000 ms: past what 32 bits hold.
    service.CreateNotification(2, "t", "x", 30 * 24 * 3600);
    ASSERT_EQ(bridge->scheduled.size(), 1u);
    // 30 * 24 * 3600 is 2 592 000 seconds, which still fits an int; the multiplication by 1000 has
    // to be done in 64 bits.
    EXPECT_EQ(bridge->scheduled[0].delayMilliseconds, 2'592'000'000LL);
}

TEST_F(AndroidServiceTest, cancelClearAndTheNoOpsReachThePlatformAsTheyShould) {
    service.AskForPermission();
    service.CancelAllNotifications();
    // Asking for permission and cancelling all do nothing on this platform, so the bridge has seen
    // no call so far.
    EXPECT_TRUE(bridge->scheduled.empty());
    EXPECT_TRUE(bridge->cancelled.empty());
    EXPECT_EQ(bridge->removeAllShownCalls, 0);

    service.CancelNotification(4);
    service.ClearAllNotifications();
    EXPECT_EQ(bridge->cancelled, std::vector<std::int32_t>{4});
    // Clearing removes the notifications already shown and is separate from cancelling a scheduled
    // one by id.
    EXPECT_EQ(bridge->removeAllShownCalls, 1);
}

// The same failure rule as above, this time with the real Android service between the manager and
// a throwing bridge.
TEST(AndroidOverManagerTest, aThrowingBridgeGivesAnErrorLineAndTheNextCallsStillReachIt) {
    TestSupport::ExpectedErrorLog expectedErrors;
    UsePlatform("Android");
    auto bridge = std::make_shared<RecordingAndroidBridge>();
    bridge->throwOnSchedule = true;
    LocalNotificationsManager::SetAndroidBridge(bridge);
    CapturedLog log;
    auto& manager = LocalNotificationsManager::instance();
    manager.CreateNotification(1, "a", "b", 60);
    // The bridge works again, and the manager must keep using it after the failure.
    bridge->throwOnSchedule = false;
    manager.CreateNotification(2, "a", "b", 60);
    manager.CancelNotification(1);

    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "LocalNotificationsManager: CreateNotification, id=1 failed: notification permission withdrawn"));
    // The first notification was never scheduled, so only the second is recorded.
    ASSERT_EQ(bridge->scheduled.size(), 1u);
    EXPECT_EQ(bridge->scheduled[0].id, 2);
    // Cancelling id 1 still reaches the bridge although its creation failed; the manager does not
    // track which ids exist.
    EXPECT_EQ(bridge->cancelled, std::vector<std::int32_t>{1});
}

}  // namespace
}  // namespace Tavorin::Tessaro::Main::Model::Notifications
