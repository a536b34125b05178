// The online test as the desktop backend answers it: reachable while an interface other than
// loopback is up with an address, read afresh at every question; and the links it opens.
#include "Shared/Model/NetworkUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Backends/SdlAppInfo.h"
#include "Engine/Services/Services.h"
#include "Shared/Model/CapturedLog.h"

namespace Tavorin::Tessaro::Shared::Model {
namespace {

using Engine::NetworkInterface;

struct ReachabilityCase {
    std::string name;
    std::vector<NetworkInterface> interfaces;
    bool online;
};

// GoogleTest finds this by argument-dependent lookup, so a failure shows the case name instead of
// the raw bytes of the struct.
void PrintTo(const ReachabilityCase& c, std::ostream* out) { *out << c.name; }

// The fields run name, up, loopback, hasAddress. Loopback is up and has an address here, so only
// its loopback flag can keep it from counting as online.
const NetworkInterface LOOPBACK{"lo", true, true, true};
const NetworkInterface WIRED{"eth0", true, false, true};

class NetworkUtilTest : public ::testing::TestWithParam<ReachabilityCase> {};

TEST_P(NetworkUtilTest, isOnlineExactlyWhileAnInterfaceBesidesLoopbackIsUpWithAnAddress) {
    // Shared with the lister below, so a later change to this vector shows in the next list it
    // returns.
    auto interfaces = std::make_shared<std::vector<NetworkInterface>>(GetParam().interfaces);
    Engine::Services::SetApp(std::make_shared<Engine::SdlAppInfo>(
        std::make_shared<Engine::AppInfo>(), [](const std::string&) { return true; }, [interfaces] { return *interfaces; }));
    EXPECT_EQ(NetworkUtil::online(), GetParam().online);
    EXPECT_EQ(NetworkUtil::offline(), !GetParam().online);
    // The cable is pulled: the next question reads the interfaces again.
    for (auto& i : *interfaces) i.up = false;
    // With each interface down, even the "wired" row must now answer offline. An answer remembered
    // from the first question would fail here.
    EXPECT_FALSE(NetworkUtil::online());
}

INSTANTIATE_TEST_SUITE_P(
    Interfaces, NetworkUtilTest,
    ::testing::Values(ReachabilityCase{"none", {}, false}, ReachabilityCase{"loopbackOnly", {LOOPBACK}, false},
                      ReachabilityCase{"wired", {LOOPBACK, WIRED}, true},
                      ReachabilityCase{"wiredDown", {LOOPBACK, {"eth0", false, false, true}}, false},
                      ReachabilityCase{"wirelessWithoutAddress", {LOOPBACK, {"wlan0", true, false, false}}, false},
                      ReachabilityCase{"secondInterfaceUp", {{"eth0", false, false, true}, {"wlan0", true, false, true}}, true}),
    [](const auto& info) { return info.param.name; });

TEST(NetworkInterfacesTest, theSystemListsItsLoopbackInterfaceAsLoopbackAndUp) {
    const auto interfaces = Engine::ListNetworkInterfaces();
    const auto loopback = std::find_if(interfaces.begin(), interfaces.end(), [](const NetworkInterface& i) { return i.loopback; });
    // Must be an ASSERT: the lines below dereference the iterator, which is not allowed for end().
    ASSERT_NE(loopback, interfaces.end()) << "every machine that runs the tests has one";
    EXPECT_TRUE(loopback->up);
    EXPECT_TRUE(loopback->hasAddress);
    // Names are unique: an interface with several addresses is one entry.
    for (const auto& i : interfaces)
        EXPECT_EQ(std::count_if(interfaces.begin(), interfaces.end(), [&](const NetworkInterface& o) { return o.name == i.name; }), 1)
            << i.name;
}

TEST(SdlAppInfoTest, linksGoToTheSystemAndARefusedOneIsLoggedWithoutItsContents) {
    // The opener lambda holds references to these two locals, so they are declared before the app
    // that keeps the lambda.
    std::vector<std::string> opened;
    bool accept = true;
    auto values = std::make_shared<Engine::AppInfo>();
    values->version = "1.2.3";
    Engine::SdlAppInfo app(
        values,
        [&](const std::string& url) {
            opened.push_back(url);
            return accept;
        },
        [] { return std::vector<NetworkInterface>{}; });
    EXPECT_EQ(app.Version(), "1.2.3");
    CapturedLog log;
    app.OpenURL("https://example.org/privacy");
    // The opener reads this flag at each call, so the next link is recorded and then refused.
    accept = false;
    app.OpenURL("mailto:support@example.org?subject=Hi&body=My%20user%20ID%3A%20u-123");
    // Both links arrive unchanged, percent escapes included. The refused one is in the list too,
    // because the opener records before it answers.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy",
                                                "mailto:support@example.org?subject=Hi&body=My%20user%20ID%3A%20u-123"}));
    EXPECT_TRUE(values->openedUrls.empty()) << "the plain values only record links in the headless backend";
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Cannot open mailto link: the system has no handler for it"));
    // The mail body carries a user ID, so the warning may name only the scheme, "mailto", and no
    // part of the address.
    EXPECT_EQ(log.CountContaining("u-123"), 0);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model
