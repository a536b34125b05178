// Turns an error logged during a test into a failure of that test, unless the test holds an
// ExpectedErrorLog (see ExpectedErrorLog.h).
#include <gtest/gtest.h>

#include "Engine/Services/Services.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace {

class ErrorLogFailsTests : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        subscription_ = Engine::Services::Log().OnLine().Subscribe([](const Engine::LogLine& line) {
            if (line.level != Engine::LogLevel::Error && line.level != Engine::LogLevel::Exception) return;
            if (TestSupport::ExpectedErrorLog::Active()) return;
            ADD_FAILURE() << "Unexpected " << Engine::LogLevelName(line.level) << " in the log: " << line.message;
        });
    }
    void OnTestEnd(const ::testing::TestInfo&) override { subscription_.Reset(); }

    Engine::Subscription subscription_;
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ErrorLogFailsTests);
    return true;
}();

}  // namespace
