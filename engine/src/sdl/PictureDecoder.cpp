#include "PictureDecoder.h"

#include <SDL_image.h>
#include <SDL_thread.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "Engine/Services/Services.h"

namespace Engine::Sdl {
namespace {

// The picture at `scale` of its size, halved as often as that takes and then stretched the
// rest of the way: each step reads at most two source pixels a side, so no pixel is skipped.
// Stretching reads four bytes a pixel: a picture of another layout is converted first.
SurfacePtr Shrunk(SDL_Surface* picture, float scale) {
    SurfacePtr converted;
    if (picture->format->BytesPerPixel != 4) {
        converted.reset(SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) return nullptr;
    }
    SDL_Surface* current = converted ? converted.get() : picture;
    const Uint32 format = current->format->format;
    const int width = std::max(1, static_cast<int>(std::ceil(static_cast<float>(picture->w) * scale)));
    const int height = std::max(1, static_cast<int>(std::ceil(static_cast<float>(picture->h) * scale)));
    SurfacePtr result;
    while (current->w != width || current->h != height) {
        const int stepWidth = std::max(width, (current->w + 1) / 2),
                  stepHeight = std::max(height, (current->h + 1) / 2);
        SurfacePtr step(SDL_CreateRGBSurfaceWithFormat(0, stepWidth, stepHeight, 32, format));
        if (!step || SDL_SoftStretchLinear(current, nullptr, step.get(), nullptr) != 0) return nullptr;
        result = std::move(step);
        current = result.get();
    }
    return result;
}

}  // namespace

DecodedPicture DecodePicture(const std::string& resourcePath, const std::filesystem::path& file, float scale) {
    DecodedPicture decoded{resourcePath, scale, nullptr, {}};
    decoded.pixels.reset(IMG_Load(file.string().c_str()));
    if (!decoded.pixels) {
        decoded.error = IMG_GetError();
        return decoded;
    }
    if (scale < 1 && std::max(decoded.pixels->w, decoded.pixels->h) > kSmallestScaledSide) {
        if (SurfacePtr shrunk = Shrunk(decoded.pixels.get(), scale)) decoded.pixels = std::move(shrunk);
    }
    return decoded;
}

std::unique_ptr<PictureDecoder> ReadPicturesAhead(const std::vector<std::string>& pictures, float scale,
                                                  std::vector<std::string>& queued) {
    auto decoder = std::make_unique<PictureDecoder>();
    for (const auto& picture : pictures) {
        // A missing file is left to the first frame that draws it, which names it.
        if (const auto file = Services::Resources().FindFile(picture)) {
            decoder->Queue(picture, *file, scale);
            queued.push_back(picture);
        }
    }
    return decoder;
}

PictureDecoder::PictureDecoder(Reader read, int workers) : read_(std::move(read)) {
    IMG_Init(IMG_INIT_PNG);  // once here, not raced by the first two pictures
    for (int i = 0; i < std::max(1, workers); ++i) workers_.emplace_back([this] { Work(); });
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void PictureDecoder::Queue(std::string resourcePath, std::filesystem::path file, float scale) {
    {
        std::lock_guard lock(mutex_);
        for (Reading& reading : reading_)
            if (reading.forgotten && reading.resourcePath == resourcePath && reading.scale == scale) {
                reading.forgotten = false;
                return;
            }
        jobs_.push_back(Job{std::move(resourcePath), std::move(file), scale});
    }
    wake_.notify_one();
}

void PictureDecoder::Forget(const std::string& resourcePath) {
    {
        std::lock_guard lock(mutex_);
        std::erase_if(jobs_, [&](const Job& job) { return job.resourcePath == resourcePath; });
        for (Reading& reading : reading_)
            if (reading.resourcePath == resourcePath) reading.forgotten = true;
        std::erase_if(done_, [&](const DecodedPicture& picture) { return picture.resourcePath == resourcePath; });
    }
    decoded_.notify_all();  // a wait for the last queued picture may be over
}

std::vector<DecodedPicture> PictureDecoder::TakeDecoded() {
    std::lock_guard lock(mutex_);
    return std::exchange(done_, {});
}

std::vector<DecodedPicture> PictureDecoder::WaitDecoded() {
    std::unique_lock lock(mutex_);
    decoded_.wait(lock, [this] { return !done_.empty() || (jobs_.empty() && reading_.empty()); });
    return std::exchange(done_, {});
}

void PictureDecoder::Work() {
    // A picture that fails to decode leaves SDL's error text in this thread's storage, which
    // SDL frees only for threads of its own making.
    struct ThreadStorageCleanup {
        ~ThreadStorageCleanup() { SDL_TLSCleanup(); }
    } cleanup;
    for (;;) {
        Job job;
        std::list<Reading>::iterator reading;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            reading = reading_.insert(reading_.end(), Reading{job.resourcePath, job.scale});
        }
        DecodedPicture decoded = read_(job.resourcePath, job.file, job.scale);
        {
            std::lock_guard lock(mutex_);
            if (!reading->forgotten) done_.push_back(std::move(decoded));
            reading_.erase(reading);
        }
        decoded_.notify_all();
    }
}

}  // namespace Engine::Sdl
