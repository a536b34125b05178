#pragma once
// The size a PNG or JPEG file says its picture has, read from its header alone, so a picture
// from a server can be refused for its bytes or its size before anything decodes it.
#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// Nothing when the bytes are neither PNG nor JPEG, or the header is cut short.
std::optional<PictureSize> PictureSizeOf(const std::vector<std::uint8_t>& file);

}  // namespace Engine
