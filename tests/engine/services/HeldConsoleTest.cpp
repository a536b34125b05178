#include "Engine/Services/HeldConsole.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Services/Services.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace {

// The platform log's console held, stdout and stderr into one text so that the order of the
// lines across the two shows; the dispatcher's queue drained as a frame would.
class HeldConsoleTest : public ::testing::Test {
protected:
    HeldConsoleTest() : outBefore_(std::cout.rdbuf(console_.rdbuf())), errBefore_(std::cerr.rdbuf(console_.rdbuf())) {
        Engine::Services::Dispatcher().DiscardPending();
        Engine::Services::Log().SetConsoleOutput(true);
        Engine::HeldConsole::Hold(true);
    }
    ~HeldConsoleTest() override {
        Engine::HeldConsole::Hold(false);
        Engine::Services::Dispatcher().DiscardPending();
        std::cout.rdbuf(outBefore_);
        std::cerr.rdbuf(errBefore_);
    }
    std::string Console() const { return console_.str(); }
    static void NextFrame() { Engine::Services::Dispatcher().RunPending(); }
    static Engine::LogSink& log() { return Engine::Services::Log(); }

    std::ostringstream console_;
    std::streambuf* outBefore_;
    std::streambuf* errBefore_;
};

TEST_F(HeldConsoleTest, infoLinesReachTheConsoleInOrderAtTheNextFrameWhileListenersHearEachAtOnce) {
    std::vector<std::string> heard;
    auto listening = log().OnLine().Subscribe([&](const Engine::LogLine& line) { heard.push_back(line.message); });

    log().Info("Tile: Solving a");
    log().Info("Tile: Solving b");
    EXPECT_EQ(Console(), "");
    EXPECT_EQ(heard, (std::vector<std::string>{"Tile: Solving a", "Tile: Solving b"}));

    NextFrame();
    EXPECT_EQ(Console(), "Tile: Solving a\nTile: Solving b\n");
    log().Info("Tile: Solving c");
    NextFrame();
    EXPECT_EQ(Console(), "Tile: Solving a\nTile: Solving b\nTile: Solving c\n");
}

TEST_F(HeldConsoleTest, aConsoleNotHeldWritesEachLineAtOnce) {
    Engine::HeldConsole::Hold(false);
    log().Info("one");
    EXPECT_EQ(Console(), "one\n");
    EXPECT_FALSE(Engine::Services::Dispatcher().HasPending());
}

// A sink of its own (a tool's, a test's) is never held: only the game's console is.
TEST_F(HeldConsoleTest, anotherSinkWritesEachLineAtOnce) {
    Engine::LogSink sink;
    sink.Info("own");
    EXPECT_EQ(Console(), "own\n");
}

// Whatever makes the held console write now keeps the lines in the order they were written.
TEST_F(HeldConsoleTest, theHeldLinesGoOutFirstWhenALineCannotWaitOrTheHoldEnds) {
    TestSupport::ExpectedErrorLog expectedErrors;
    struct Case {
        const char* name;
        void (*after)();
        const char* console;
    };
    const Case cases[] = {
        {"a warning", [] { log().Warning("late"); }, "early\n[Warning] late\n"},
        {"an error", [] { log().Error("late"); }, "early\n[Error] late\n"},
        {"an exception", [] { log().WriteException(std::runtime_error("late")); }, "early\n[Exception] std::runtime_error: late\n"},
        {"no longer held", [] { Engine::HeldConsole::Hold(false); }, "early\n"},
        {"a flush asked for", [] { Engine::HeldConsole::Flush(); }, "early\n"},
        {"the services reset", [] { Engine::Services::ResetToDefaults(); }, "early\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        console_.str("");
        Engine::HeldConsole::Hold(true);
        log().Info("early");
        c.after();
        EXPECT_EQ(Console(), c.console);
        NextFrame();
        EXPECT_EQ(Console(), c.console) << "written twice";
    }
}

TEST_F(HeldConsoleTest, manyHeldLinesGoOutBeforeTheFrame) {
    const std::string line(99, 'x');
    int written = 0;
    while (Console().empty() && written < 10000) {
        log().Info(line);
        ++written;
    }
    EXPECT_LT(written, 10000) << "nothing reached the console without a frame";
    EXPECT_EQ(Console().size() % (line.size() + 1), 0u) << "a line was cut";
}

// A flush posted and dropped with the queue (as the services reset between tests drops it)
// must not leave the lines after it waiting for good.
TEST_F(HeldConsoleTest, aFlushDroppedWithTheQueueDoesNotStopTheNextOne) {
    log().Info("first");
    Engine::Services::Dispatcher().DiscardPending();
    Engine::Services::ResetToDefaults();
    log().Info("second");
    NextFrame();
    EXPECT_EQ(Console(), "first\nsecond\n");
}

// What the developer reads last before a crash is what the process held. The dying child's
// stdout is its stderr, which the death test reads.
TEST(HeldConsoleDeathTest, theHeldLinesReachTheConsoleWhenTheProcessDiesOfASignal) {
    // Forked, not re-executed: the arm64 run under user-mode emulation cannot exec the test binary.
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const int signal : {SIGABRT, SIGSEGV, SIGFPE}) {
        SCOPED_TRACE(signal);
        EXPECT_DEATH(
            {
                dup2(STDERR_FILENO, STDOUT_FILENO);
                Engine::Services::Log().SetConsoleOutput(true);
                Engine::HeldConsole::Hold(true);
                Engine::Services::Log().Info("held before the crash");
                std::raise(signal);
            },
            "held before the crash");
    }
}

}  // namespace
