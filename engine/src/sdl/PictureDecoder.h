#pragma once
// Reads picture files into pixels, at a share of their size when asked (large pictures on a
// screen smaller than the art's), either at once or on a worker thread, so that the frames
// that bring a screen's pictures in (the map's sections) do not wait for the PNG decoder.
// Textures are made from the pixels on the drawing thread; nothing here touches a renderer.
#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "SdlHandles.h"

namespace Engine::Sdl {

struct DecodedPicture {
    std::string resourcePath;
    float scale = 1;    // asked for
    SurfacePtr pixels;  // null on failure
    std::string error;
};

// Pictures whose larger side is up to this many pixels are kept whole: they are small and
// often drawn larger than their file on purpose. The tile icons (128 pixels) are over it: a
// board holds dozens of them, each drawn smaller than its file.
inline constexpr int kSmallestScaledSide = 96;

// Reads the file and shrinks it to `scale` (at most 1) when its larger side is over
// kSmallestScaledSide. Safe on any thread.
DecodedPicture DecodePicture(const std::string& resourcePath, const std::filesystem::path& file, float scale);

class PictureDecoder;

// A decoder reading `pictures` (resource paths) at `scale`, for a texture cache made later to
// take over (SdlTextureCache::AdoptDecoder); `queued` names those it found a file for.
std::unique_ptr<PictureDecoder> ReadPicturesAhead(const std::vector<std::string>& pictures, float scale,
                                                  std::vector<std::string>& queued);

// Two workers: a screen's pictures come a few at a time, and the drawing thread needs a core.
inline constexpr int kPictureDecoderWorkers = 2;

class PictureDecoder {
public:
    // How a file becomes pixels: DecodePicture, or a test's stand-in. Called on the workers.
    using Reader = std::function<DecodedPicture(const std::string& resourcePath, const std::filesystem::path& file, float scale)>;

    explicit PictureDecoder(Reader read = DecodePicture, int workers = kPictureDecoderWorkers);
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Asked for again at the same scale while a read of it let go of (Forget) is still under
    // way, that read is kept instead of a second one queued.
    void Queue(std::string resourcePath, std::filesystem::path file, float scale);
    // The picture is no longer wanted: a read no worker has begun leaves the queue, one under
    // way is dropped when done, and one done but not taken yet is dropped. A screen let go of
    // (the map's first sections, passed by the intro) then holds up no picture queued after it.
    void Forget(const std::string& resourcePath);
    // The pictures decoded since the last call, in any order.
    std::vector<DecodedPicture> TakeDecoded();
    // The same, waiting first until at least one is decoded; empty at once when nothing is
    // queued or being read.
    std::vector<DecodedPicture> WaitDecoded();

private:
    struct Job {
        std::string resourcePath;
        std::filesystem::path file;
        float scale;
    };
    struct Reading {
        std::string resourcePath;
        float scale;
        bool forgotten = false;  // dropped when done
    };
    void Work();

    Reader read_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable decoded_;
    std::deque<Job> jobs_;
    std::list<Reading> reading_;  // jobs taken by a worker and not done yet
    std::vector<DecodedPicture> done_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace Engine::Sdl
