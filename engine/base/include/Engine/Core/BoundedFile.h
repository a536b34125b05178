#pragma once
// Reading a file named from outside (an environment variable, a flag) whole, but never more
// than its caller's limit: a path to an endless device or a huge file ends in a clear answer
// instead of taking the memory. A file that is not there differs from one that cannot be read.
#include <cstddef>
#include <filesystem>
#include <string>

namespace Engine {

struct BoundedFile {
    enum class Status { Read, Absent, Unreadable, TooLarge };
    Status status = Status::Absent;
    std::string text;  // the whole file when Read
    // "cannot be read", "holds more than the 1048576 bytes it may hold": for a message after the path.
    std::string Problem(std::size_t maxBytes) const;
};

BoundedFile ReadFileAtMost(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace Engine
