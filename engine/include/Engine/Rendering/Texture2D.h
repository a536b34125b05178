#pragma once
// A picture made at run time, such as a capture of the drawn screen: 24-bit RGB, rows from
// the top. Images show it through a RawImage; EncodeToPng gives the bytes of a PNG file
// (the running backend provides the encoder); DecodePicture reads a PNG or JPEG file's bytes
// into one (a picture sent by a server).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Texture2D {
public:
    using PngEncoder = std::function<std::vector<std::uint8_t>(int width, int height, const std::vector<std::uint8_t>& rgb)>;

    // Throws std::invalid_argument when `rgb` does not hold width x height x 3 bytes.
    Texture2D(int width, int height, std::vector<std::uint8_t> rgb);
    // A picture whose pixels stay with the backend that drew it (a window's capture kept on
    // the GPU, drawn behind a popup and never read): it draws like any other, but there are
    // no pixels here (Rgb() is empty, RgbAt 0, EncodeToPng throws).
    static std::shared_ptr<const Texture2D> HeldByBackend(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Rgb() const { return rgb_; }
    bool HasPixels() const { return !heldByBackend_; }
    // Distinct for every texture made in this run, so backends can cache uploads.
    std::uint64_t Id() const { return id_; }
    // The colour at (x, y), y from the top; 0 outside the picture.
    std::uint32_t RgbAt(int x, int y) const;

    // Throws std::runtime_error when no backend installed an encoder, or the pixels are held by
    // the backend.
    std::vector<std::uint8_t> EncodeToPng() const;
    static void SetPngEncoder(PngEncoder encoder);

    // Null when the bytes are not a picture the decoder reads, or are more than
    // MAX_PICTURE_FILE_BYTES, or the header says more than MAX_PICTURE_SIDE pixels a side:
    // those are refused before the decoder sees them. Throws std::runtime_error when no
    // backend installed a decoder.
    static constexpr std::size_t MAX_PICTURE_FILE_BYTES = 4 * 1024 * 1024;
    static constexpr int MAX_PICTURE_SIDE = 2048;
    using PictureDecoder = std::function<std::shared_ptr<const Texture2D>(const std::vector<std::uint8_t>& file)>;
    static std::shared_ptr<const Texture2D> DecodePicture(const std::vector<std::uint8_t>& file);
    static void SetPictureDecoder(PictureDecoder decoder);

private:
    Texture2D(int width, int height);

    int width_;
    int height_;
    std::vector<std::uint8_t> rgb_;
    std::uint64_t id_;
    bool heldByBackend_ = false;
};

}  // namespace Engine
