#pragma once
// The platform log: lines at info, warning, error and exception level. Listeners see every
// line with its level (the remote log subscribes); the console writer can be switched off.
#include <exception>
#include <mutex>
#include <string>
#include <string_view>

#include "Engine/Core/Event.h"

namespace Engine {

enum class LogLevel { Info, Warning, Error, Exception };
const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string message;
    std::string stackTrace;  // may be empty
};

class LogSink {
public:
    void Write(LogLevel level, std::string_view message);
    // The same with a line the caller built and gives away, which is not copied again.
    void WriteOwned(LogLevel level, std::string message);
    // The line "<tag>: <message>", put together in a buffer each thread keeps for it instead
    // of a string of its own per line: a move writes several.
    void WriteTagged(LogLevel level, std::string_view tag, std::string_view message);
    void Info(std::string_view message) { Write(LogLevel::Info, message); }
    void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    void Error(std::string_view message) { Write(LogLevel::Error, message); }
    // Logs an exception as "<type>: <message>" at exception level.
    void WriteException(const std::exception& e);

    void SetConsoleOutput(bool enabled) { console_ = enabled; }
    Event<const LogLine&>& OnLine() { return onLine_; }

private:
    void Emit(const LogLine& line);

    bool console_ = true;
    std::mutex consoleMutex_;
    Event<const LogLine&> onLine_;
};

// "<demangled type>: <what()>"
std::string DescribeException(const std::exception& e);

}  // namespace Engine
