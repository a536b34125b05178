#include "Engine/Services/LogSink.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <utility>

#include "Engine/Core/TypeName.h"
#include "Engine/Services/HeldConsole.h"
#include "Engine/Services/Services.h"

namespace Engine {
namespace {

// Past this many held bytes the lines go out at once rather than wait for the frame's flush.
constexpr std::size_t HELD_LIMIT = 64 * 1024;

struct Held {
    std::mutex mutex;
    std::atomic<bool> on{false};
    bool flushPosted = false;
    std::string lines;
};

Held& held() {
    // Never destroyed: a fatal signal or an exit handler may still read it after static
    // destruction has begun.
    static Held* state = new Held;
    return *state;
}

void FlushHeldLocked(Held& h) {
    // A flush posted earlier and dropped with the dispatcher's queue must not stop the next
    // line from posting one.
    h.flushPosted = false;
    if (h.lines.empty()) return;
    std::cout.write(h.lines.data(), static_cast<std::streamsize>(h.lines.size()));
    std::cout.flush();
    h.lines.clear();
}

// The held lines are what a developer reads last before a crash: a fatal signal writes them
// out before the signal's earlier action (the default's core dump, a sanitizer's report) runs.
constexpr int FATAL_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction earlierActions[std::size(FATAL_SIGNALS)];
std::atomic<bool> crashWriteDone{false};

// Reads the held text without its lock: the process is dying, and a line half appended is
// better than none. Only write(2), which is safe in a signal handler, touches the system.
void WriteHeldOnFatalSignal(int signal, siginfo_t* info, void*) {
    if (!crashWriteDone.exchange(true)) {
        const std::string& lines = held().lines;
        std::size_t written = 0;
        while (written < lines.size()) {
            const ssize_t n = ::write(STDOUT_FILENO, lines.data() + written, lines.size() - written);
            if (n <= 0) break;
            written += static_cast<std::size_t>(n);
        }
    }
    for (std::size_t i = 0; i < std::size(FATAL_SIGNALS); ++i) {
        if (FATAL_SIGNALS[i] != signal) continue;
        sigaction(signal, &earlierActions[i], nullptr);
        // A fault happens again at the same instruction once this returns, now with the
        // earlier action; a signal sent (abort, kill) is sent again, delivered on return.
        if (info && info->si_code <= 0) std::raise(signal);
    }
}

// Once a process, so that the earlier actions handed on to are never these handlers.
void InstallExitAndCrashFlush() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        std::atexit([] { HeldConsole::Flush(); });
        struct sigaction action {};
        action.sa_sigaction = WriteHeldOnFatalSignal;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(FATAL_SIGNALS); ++i) sigaction(FATAL_SIGNALS[i], &action, &earlierActions[i]);
    });
}

}  // namespace

namespace HeldConsole {

void Hold(bool on) {
    Held& h = held();
    std::lock_guard lock(h.mutex);
    if (!on) FlushHeldLocked(h);
    h.on = on;
    if (on) InstallExitAndCrashFlush();
}

bool IsHeld() { return held().on; }

void Flush() {
    Held& h = held();
    std::lock_guard lock(h.mutex);
    FlushHeldLocked(h);
}

}  // namespace HeldConsole

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
        case LogLevel::Exception: return "Exception";
    }
    return "Info";
}

std::string DescribeException(const std::exception& e) { return FullTypeName(typeid(e)) + ": " + e.what(); }

void LogSink::Write(LogLevel level, std::string_view message) { WriteOwned(level, std::string(message)); }

void LogSink::WriteOwned(LogLevel level, std::string message) { Emit(LogLine{level, std::move(message), {}}); }

void LogSink::WriteTagged(LogLevel level, std::string_view tag, std::string_view message) {
    thread_local LogLine kept{LogLevel::Info, {}, {}};
    thread_local bool inUse = false;
    const auto compose = [&](std::string& text) {
        text.reserve(tag.size() + 2 + message.size());
        text.assign(tag);
        text += ": ";
        text += message;
    };
    if (inUse) {
        // A listener that logs while it hears a line must not overwrite the line it reads.
        std::string text;
        compose(text);
        WriteOwned(level, std::move(text));
        return;
    }
    struct Release {
        bool& inUse;
        ~Release() { inUse = false; }
    } release{inUse};
    inUse = true;
    kept.level = level;
    compose(kept.message);
    Emit(kept);
}

void LogSink::Emit(const LogLine& line) {
    const LogLevel level = line.level;
    if (console_) {
        Held& h = held();
        const bool holding = h.on && this == &Services::Log();
        if (holding && level == LogLevel::Info) {
            std::lock_guard lock(h.mutex);
            h.lines += line.message;
            h.lines += '\n';
            if (h.lines.size() >= HELD_LIMIT) {
                FlushHeldLocked(h);
            } else if (!h.flushPosted) {
                h.flushPosted = true;
                Services::Dispatcher().Post([] { HeldConsole::Flush(); });
            }
        } else {
            if (holding) HeldConsole::Flush();
            std::lock_guard lock(consoleMutex_);
            auto& out = level == LogLevel::Info ? std::cout : std::cerr;
            if (level != LogLevel::Info) out << '[' << LogLevelName(level) << "] ";
            out << line.message << '\n';
            out.flush();
        }
    }
    onLine_.Invoke(line);
}

void LogSink::WriteException(const std::exception& e) { Write(LogLevel::Exception, DescribeException(e)); }

}  // namespace Engine
