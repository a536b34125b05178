#include "Shared/Model/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "Engine/Services/Services.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Shared::Model {
namespace {

class MapSync {};

struct CapturedLines {
    std::vector<Engine::LogLine> lines;
    Engine::Subscription subscription = Engine::Services::Log().OnLine().Subscribe(
        [this](const Engine::LogLine& line) { lines.push_back(line); });
};

TEST(LogTest, errorWritesTagColonMessageAtErrorLevelOnly) {
    TestSupport::ExpectedErrorLog expectedErrors;
    CapturedLines captured;
    Log::For<MapSync>().Error("x");
    ASSERT_EQ(captured.lines.size(), 1u);
    EXPECT_EQ(captured.lines[0].message, "MapSync: x");
    EXPECT_EQ(captured.lines[0].level, Engine::LogLevel::Error);
}

TEST(LogTest, exceptionIsLoggedWithoutTagAtExceptionLevel) {
    TestSupport::ExpectedErrorLog expectedErrors;
    CapturedLines captured;
    Log::For<MapSync>().Exception(std::runtime_error("boom"));
    ASSERT_EQ(captured.lines.size(), 1u);
    EXPECT_EQ(captured.lines[0].level, Engine::LogLevel::Exception);
    EXPECT_EQ(captured.lines[0].message.find("MapSync"), std::string::npos);
    EXPECT_NE(captured.lines[0].message.find("runtime_error: boom"), std::string::npos);
}

TEST(LogTest, emptyMessageLeavesTagAndSeparator) {
    CapturedLines captured;
    Log("PopupManager").Debug("");
    ASSERT_EQ(captured.lines.size(), 1u);
    EXPECT_EQ(captured.lines[0].message, "PopupManager: ");
    EXPECT_EQ(captured.lines[0].level, Engine::LogLevel::Info);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model
