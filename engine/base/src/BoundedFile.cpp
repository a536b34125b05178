/*
 * Reads a whole file into memory up to a byte limit and reports how it went as a status, which
 * Problem words as the end of a sentence. The text is kept only when the status is Read.
 */
#include "Engine/Core/BoundedFile.h"

#include <fstream>
#include <system_error>

namespace Engine {

BoundedFile ReadFileAtMost(const std::filesystem::path& file, std::size_t maxBytes) {
    BoundedFile result;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        // exists answers false both for a missing file and for a failed query; only the error code
        // tells them apart.
        result.status = ec ? BoundedFile::Status::Unreadable : BoundedFile::Status::Absent;
        return result;
    }
    std::ifstream in(file, std::ios::binary);
    // On Linux a directory can be opened like a file, so the stream alone does not rule one out.
    if (!in || std::filesystem::is_directory(file, ec)) {
        result.status = BoundedFile::Status::Unreadable;
        return result;
    }
    // Read by pieces up to one byte past the limit: a device has no size to ask first.
    char piece[64 * 1024];
    while (in) {
        in.read(piece, sizeof piece);
        // The last piece usually falls short and fails the stream, yet its bytes count. With a
        // limit of 10, a file of 10 bytes passes and one of 11 is too large.
        result.text.append(piece, static_cast<std::size_t>(in.gcount()));
        if (result.text.size() > maxBytes) {
            result.text.clear();
            result.status = BoundedFile::Status::TooLarge;
            return result;
        }
    }
    // Reaching the end also sets the fail state, so only bad() marks a real read error.
    if (in.bad()) {
        result.text.clear();
        result.status = BoundedFile::Status::Unreadable;
        return result;
    }
    result.status = BoundedFile::Status::Read;
    return result;
}

std::string BoundedFile::Problem(std::size_t maxBytes) const {
    switch (status) {
        case Status::Read: return "";
        case Status::Absent: return "is not there";
        case Status::Unreadable: return "cannot be read";
        case Status::TooLarge: return "holds more than the " + std::to_string(maxBytes) + " bytes it may hold";
    }
    return "";
}

}  // namespace Engine
