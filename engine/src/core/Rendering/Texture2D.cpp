/*
 * Keeps a picture as packed 8-bit RGB rows, or as a bare size when the backend keeps the pixels.
 * PNG encoding and file decoding go through two process-wide function slots, which have to be
 * filled by the setters first: EncodeToPng and DecodePicture throw while their slot is empty.
 */
#include "Engine/Rendering/Texture2D.h"

#include "Engine/Rendering/PictureHeader.h"

#include <atomic>
#include <stdexcept>

namespace Engine {
namespace {

Texture2D::PngEncoder& Encoder() {
    static Texture2D::PngEncoder encoder;
    return encoder;
}

Texture2D::PictureDecoder& Decoder() {
    static Texture2D::PictureDecoder decoder;
    return decoder;
}

std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace

Texture2D::Texture2D(int width, int height, std::vector<std::uint8_t> rgb)
    : width_(width), height_(height), rgb_(std::move(rgb)), id_(NextId()) {
    // The sides are widened before multiplying so the product is not computed in int. A 2 x 3
    // picture needs exactly 18 bytes, and a 0 x 0 one takes an empty vector.
    if (width < 0 || height < 0 || rgb_.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
        throw std::invalid_argument("Texture2D: " + std::to_string(rgb_.size()) + " bytes do not make a " +
                                    std::to_string(width) + " x " + std::to_string(height) + " RGB picture");
}

Texture2D::Texture2D(int width, int height) : width_(width), height_(height), id_(NextId()), heldByBackend_(true) {
    if (width < 0 || height < 0)
        throw std::invalid_argument("Texture2D: no picture is " + std::to_string(width) + " x " + std::to_string(height));
}

std::shared_ptr<const Texture2D> Texture2D::HeldByBackend(int width, int height) {
    return std::shared_ptr<const Texture2D>(new Texture2D(width, height));
}

std::uint32_t Texture2D::RgbAt(int x, int y) const {
    // 0 is also what a black pixel gives, so the result alone does not tell a miss from black.
    if (heldByBackend_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // Rows run one after another: in a picture 4 wide, x = 1 and y = 2 give (2 * 4 + 1) * 3 = 27,
    // so bytes 27 to 29 become 0xRRGGBB.
    const std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * 3;
    return (std::uint32_t{rgb_[at]} << 16) | (std::uint32_t{rgb_[at + 1]} << 8) | rgb_[at + 2];
}

std::vector<std::uint8_t> Texture2D::EncodeToPng() const {
    if (!Encoder()) throw std::runtime_error("No PNG encoder: the backend has not installed one");
    if (heldByBackend_) throw std::runtime_error("The picture's pixels are held by the backend that drew it");
    return Encoder()(width_, height_, rgb_);
}

void Texture2D::SetPngEncoder(PngEncoder encoder) { Encoder() = std::move(encoder); }

// A refused file gives nullptr, while a missing decoder throws.
std::shared_ptr<const Texture2D> Texture2D::DecodePicture(const std::vector<std::uint8_t>& file) {
    if (!Decoder()) throw std::runtime_error("No picture decoder: the backend has not installed one");
    // A small file may still unpack to gigabytes: its header says how large it would be.
    if (file.size() > MAX_PICTURE_FILE_BYTES) return nullptr;
    const auto size = PictureSizeOf(file);
    if (!size || size->width <= 0 || size->height <= 0 || size->width > MAX_PICTURE_SIDE || size->height > MAX_PICTURE_SIDE)
        return nullptr;
    return Decoder()(file);
}

void Texture2D::SetPictureDecoder(PictureDecoder decoder) { Decoder() = std::move(decoder); }

}  // namespace Engine
