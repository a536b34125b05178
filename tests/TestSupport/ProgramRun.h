#pragma once
// Runs a program through the shell and keeps its exit status and what it printed.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace TestSupport {

struct ProgramRun {
    int status = -1;  // the exit status, -1 when the program did not exit by itself (a signal)
    std::string output;
};

// `text` in single quotes for the shell.
inline std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The shell words that start one of our programs: the program itself natively, under the
// emulator in a cross-build.
inline std::string ProgramCommand(const std::string& program) {
    const std::string launcher = TESSARO_PROGRAM_LAUNCHER;
    return (launcher.empty() ? "" : launcher + " ") + ShellQuote(program);
}

// The command's standard output (add 2>&1 to the command for its errors too).
inline ProgramRun RunProgram(const std::string& command) {
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    std::size_t read;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), read);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace TestSupport
