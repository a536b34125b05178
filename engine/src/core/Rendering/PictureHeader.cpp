/*
 * Reads a picture's width and height from its leading bytes without decoding the image.
 * PictureSizeOf tries the PNG reader first, then walks JPEG segments until a frame header turns
 * up. Both readers check the file's length before passing offsets to HeaderNumber, and data that
 * fits neither format gives nullopt.
 */
#include "Engine/Rendering/PictureHeader.h"

#include <array>
#include <cstddef>

namespace Engine {
namespace {

// Reads big-endian, so bytes 01 02 give 258. The caller must have checked that at + count lies
// within bytes.
int HeaderNumber(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
    long long value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    // Four bytes can reach 0xFFFFFFFF, so larger values are capped rather than turned negative by
    // the cast.
    return value > 0x7fffffff ? 0x7fffffff : static_cast<int>(value);
}

std::optional<PictureSize> PngSizeOf(const std::vector<std::uint8_t>& file) {
    // The signature, then the IHDR chunk: length, "IHDR", width and height.
    static constexpr std::array<std::uint8_t, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 8 signature bytes, 4 of length, 4 of type and 4 each for width and height make 24.
    if (file.size() < 24) return std::nullopt;
    for (std::size_t i = 0; i < signature.size(); ++i)
        if (file[i] != signature[i]) return std::nullopt;
    if (file[12] != 'I' || file[13] != 'H' || file[14] != 'D' || file[15] != 'R') return std::nullopt;
    return PictureSize{HeaderNumber(file, 16, 4), HeaderNumber(file, 20, 4)};
}

// The frame header of the first start-of-frame segment.
std::optional<PictureSize> JpegSizeOf(const std::vector<std::uint8_t>& file) {
    if (file.size() < 4 || file[0] != 0xFF || file[1] != 0xD8) return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= file.size()) {
        if (file[at] != 0xFF) return std::nullopt;
        const std::uint8_t marker = file[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // no length follows
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // the image data before any frame
        const auto length = static_cast<std::size_t>(HeaderNumber(file, at + 2, 2));
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // The length counts its own 2 bytes, then 1 of precision, 2 of height and 2 of width,
            // hence 7; height comes first.
            if (at + 9 > file.size() || length < 7) return std::nullopt;
            return PictureSize{HeaderNumber(file, at + 7, 2), HeaderNumber(file, at + 5, 2)};
        }
        if (length < 2) return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> PictureSizeOf(const std::vector<std::uint8_t>& file) {
    if (auto png = PngSizeOf(file)) return png;
    return JpegSizeOf(file);
}

}  // namespace Engine
