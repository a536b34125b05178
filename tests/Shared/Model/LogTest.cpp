/*
 * Checks what Log hands to the listeners of the shared log service: the text, its tag and its
 * level. A tag comes either from a type, through Log::For, or from a string. Each test subscribes
 * first, then logs and looks at the lines caught, so delivery has to happen during the logging
 * call itself.
 */
#include "Shared/Model/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Services/Services.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Shared::Model {
namespace {

class MapSync {};

struct CapturedLines {
    std::vector<Engine::LogLine> lines;
    // The callback writes into lines through this, so the object must stay where it was built.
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
    // Searches for a part of the message only, which leaves room for a namespace before the type
    // name.
    EXPECT_NE(captured.lines[0].message.find("runtime_error: boom"), std::string::npos);
}

TEST(LogTest, emptyMessageLeavesTagAndSeparator) {
    CapturedLines captured;
    Log("PopupManager").Debug("");
    ASSERT_EQ(captured.lines.size(), 1u);
    EXPECT_EQ(captured.lines[0].message, "PopupManager: ");
    // Debug messages arrive at the Info level.
    EXPECT_EQ(captured.lines[0].level, Engine::LogLevel::Info);
}

TEST(LogTest, aListenerThatLogsWhileHearingALineLeavesThatLineWhole) {
    // Lines are put together in a buffer the sink keeps; a line written from inside a
    // listener must get one of its own, or the line still being heard would change under it.
    CapturedLines captured;
    std::vector<std::string> heardAfterTheInnerLine;
    bool inner = false;
    auto echo = Engine::Services::Log().OnLine().Subscribe([&](const Engine::LogLine& line) {
        // Without this check the echo would answer its own line and never stop.
        if (inner) return;
        inner = true;
        Log("Echo").Debug("heard a line of " + std::to_string(line.message.size()) + " characters");
        inner = false;
        // Reads the outer line only after the inner one was written, when a shared buffer would
        // already have been overwritten.
        heardAfterTheInnerLine.push_back(line.message);
    });
    Log::For<MapSync>().Debug("first");
    Log::For<MapSync>().Debug("second, longer");
    EXPECT_EQ(heardAfterTheInnerLine, (std::vector<std::string>{"MapSync: first", "MapSync: second, longer"}));
    std::vector<std::string> messages;
    for (const auto& line : captured.lines) messages.push_back(line.message);
    // "MapSync: " has 9 characters, so the lines measure 9 + 5 = 14 and 9 + 14 = 23. captured
    // subscribed before echo and so lists each line ahead of its answer.
    EXPECT_EQ(messages, (std::vector<std::string>{"MapSync: first", "Echo: heard a line of 14 characters", "MapSync: second, longer",
                                                  "Echo: heard a line of 23 characters"}));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model
