/*
 * Converts between packed RGB bytes and picture files, with SDL surfaces as the step in between.
 * Encoding wraps the caller's bytes in a surface and lets SDL_image write the PNG into a growing
 * vector. Both decoders, from a path or from memory, hand their loaded surface to one helper that
 * converts it and strips row padding. Failures surface as exceptions carrying SDL's error text.
 */
#include "SdlPng.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <stdexcept>

#include "SdlHandles.h"

namespace Engine::Sdl {
namespace {

// An SDL_RWops that appends everything written to a byte vector.
SDL_RWops* VectorWriter(std::vector<std::uint8_t>& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        // PNG writing only asks where it is; the stream is append-only.
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? static_cast<Sint64>(bytes->size()) : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), p, p + size * count);
        // SDL expects the number of objects written, not bytes; a smaller number would be read as
        // a failed write.
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

std::vector<std::uint8_t> EncodePngRgb(int width, int height, const std::vector<std::uint8_t>& rgb) {
    // The cast makes the product std::size_t, so a large picture does not overflow int. A 2 x 2
    // picture must bring exactly 12 bytes.
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * height * 3)
        throw std::runtime_error("EncodePng: the picture's bytes do not match its size");
    // The surface borrows the bytes of `rgb` without copying or owning them, so `rgb` must outlive
    // it; saving only reads them, which is why the const_cast does no harm.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgb.data()), width, height, 24,
                                                          width * 3, SDL_PIXELFORMAT_RGB24));
    if (!surface) throw std::runtime_error(std::string("EncodePng: ") + SDL_GetError());
    std::vector<std::uint8_t> out;
    SDL_RWops* writer = VectorWriter(out);
    // The last argument makes SDL_image close the writer, which frees the SDL_RWops; the vector it
    // filled stays with this function.
    if (!writer || IMG_SavePNG_RW(surface.get(), writer, 1) != 0)
        throw std::runtime_error(std::string("EncodePng: ") + IMG_GetError());
    return out;
}

namespace {

// Takes ownership of the loaded surface, and a null one means the load failed. `width` and
// `height` are set only once the conversion has succeeded.
std::vector<std::uint8_t> RgbOf(SurfacePtr loaded, const std::string& name, int& width, int& height) {
    if (!loaded) throw std::runtime_error("DecodePng: " + name + ": " + IMG_GetError());
    SurfacePtr rgbSurface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!rgbSurface) throw std::runtime_error("DecodePng: " + name + ": " + SDL_GetError());
    width = rgbSurface->w;
    height = rgbSurface->h;
    const auto rowBytes = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> rgb(rowBytes * static_cast<std::size_t>(height));
    // Surface rows may be padded: copy them one by one.
    const auto* pixels = static_cast<const std::uint8_t*>(rgbSurface->pixels);
    // At width 5 a row has 15 bytes of pixels but typically a pitch of 16: row 2 is then read from
    // byte 32 and written to byte 30.
    for (int y = 0; y < height; ++y)
        std::memcpy(rgb.data() + rowBytes * static_cast<std::size_t>(y), pixels + static_cast<std::ptrdiff_t>(y) * rgbSurface->pitch, rowBytes);
    return rgb;
}

}  // namespace

std::vector<std::uint8_t> DecodePngRgb(const std::string& path, int& width, int& height) {
    return RgbOf(SurfacePtr(IMG_Load(path.c_str())), path, width, height);
}

std::vector<std::uint8_t> DecodePictureRgb(const std::vector<std::uint8_t>& file, int& width, int& height) {
    // The stream reads `file` in place, so the bytes must stay put until IMG_Load_RW returns. That
    // call also closes the stream; a stream that could not be made becomes a null surface, and
    // RgbOf throws.
    SDL_RWops* memory = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    return RgbOf(SurfacePtr(memory ? IMG_Load_RW(memory, 1) : nullptr), "picture in memory", width, height);
}

}  // namespace Engine::Sdl
