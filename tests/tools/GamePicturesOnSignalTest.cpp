// A script walking through the running game asks for pictures with SIGUSR1; without --frames
// each picture must get a name of its own, numbered by its frame, instead of overwriting the
// last one. The game runs for real on SDL's offscreen video driver.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport/ProgramRun.h"
#include "TestSupport/TempDirectory.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Whether the process has a handler of its own for the signal (SigCgt in /proc/<pid>/status):
// a SIGUSR1 before the game installed its handler would end it.
bool CatchesSignal(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        return (mask >> (signal - 1)) & 1ULL;
    }
    return false;
}

std::set<std::string> PicturesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".png") names.insert(entry.path().filename().string());
    return names;
}

template <typename Condition>
bool WaitFor(Condition condition, std::chrono::seconds limit) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(50ms);
    }
    return condition();
}

// The game, started through the shell's exec so the process id is the game's own.
class RunningGame {
public:
    explicit RunningGame(const std::string& command) {
        const std::string shellCommand = "exec " + command;
        std::vector<char*> arguments{const_cast<char*>("sh"), const_cast<char*>("-c"),
                                     const_cast<char*>(shellCommand.c_str()), nullptr};
        if (posix_spawn(&pid_, "/bin/sh", nullptr, nullptr, arguments.data(), environ) != 0) pid_ = -1;
    }
    ~RunningGame() {
        if (pid_ <= 0 || reaped_) return;
        kill(pid_, SIGTERM);
        int status = 0;
        const bool ended = WaitFor([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, 30s);
        if (!ended) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    pid_t pid() const { return pid_; }
    bool Alive() const {
        if (pid_ <= 0 || reaped_) return false;
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) reaped_ = true;
        return !reaped_;
    }

private:
    pid_t pid_ = -1;
    mutable bool reaped_ = false;
};

TEST(GamePicturesOnSignalTest, eachPictureAskedForIsKeptUnderItsFrameNumber) {
    if (!std::string(TESSARO_PROGRAM_LAUNCHER).empty()) {
        GTEST_SKIP() << "under the emulator the signal reaches the emulator's own handler before the game's";
    }
    TestSupport::TempDirectory data;
    TestSupport::TempDirectory pictures;
    const std::string command = "env TESSARO_DATA_DIR=" + TestSupport::ShellQuote(data.path().string()) +
                                " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                                TestSupport::ProgramCommand(TESSARO_GAME_PROGRAM) + " --screenshot " +
                                TestSupport::ShellQuote((pictures.path() / "walk.png").string()) + " >/dev/null 2>&1";
    RunningGame game(command);
    ASSERT_GT(game.pid(), 0);
    ASSERT_TRUE(WaitFor([&] { return CatchesSignal(game.pid(), SIGUSR1) || !game.Alive(); }, 120s));
    ASSERT_TRUE(game.Alive()) << "the game ended before it took pictures";

    for (std::size_t asked = 1; asked <= 2; ++asked) {
        // One request at a time: two signals within one frame ask for one picture.
        ASSERT_EQ(kill(game.pid(), SIGUSR1), 0);
        ASSERT_TRUE(WaitFor([&] { return PicturesIn(pictures.path()).size() >= asked; }, 60s))
            << "picture " << asked << " never came";
    }
    const auto names = PicturesIn(pictures.path());
    ASSERT_EQ(names.size(), 2u);
    for (const auto& name : names) {
        // walk-<frame>.png, the frame counted from the first one on.
        ASSERT_EQ(name.rfind("walk-", 0), 0u) << name;
        const std::string number = name.substr(5, name.size() - 5 - 4);
        EXPECT_GT(std::stoi(number), 0) << name;
    }
    EXPECT_TRUE(game.Alive()) << "a picture must not stop the game";
}

}  // namespace
