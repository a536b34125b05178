#include "Engine/Services/LogSink.h"

#include <iostream>
#include <utility>

#include "Engine/Core/TypeName.h"

namespace Engine {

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

void LogSink::WriteOwned(LogLevel level, std::string message) {
    const LogLine line{level, std::move(message), {}};
    if (console_) {
        std::lock_guard lock(consoleMutex_);
        auto& out = level == LogLevel::Info ? std::cout : std::cerr;
        if (level != LogLevel::Info) out << '[' << LogLevelName(level) << "] ";
        out << line.message << '\n';
        out.flush();
    }
    onLine_.Invoke(line);
}

void LogSink::WriteException(const std::exception& e) { Write(LogLevel::Exception, DescribeException(e)); }

}  // namespace Engine
