/*
 * Serves textures by path, either loading them on the spot or collecting pictures that a decoder
 * read in the background. Background requests are noted in `decoding_` (to be held) or `ahead_`
 * (to be kept as if drawn), and finished reads become entries of `textures_` when a later call
 * takes them in. Textures are therefore made in the caller's thread, which must be the renderer's.
 * `bytes_` stays the sum of the entries' sizes: whatever replaces or removes an entry must adjust
 * it.
 */
#include "SdlTextureCache.h"

#include <algorithm>

#include "Engine/Services/Services.h"

namespace Engine::Sdl {

TexturePtr SdlTextureCache::Load(const std::string& resourcePath) const {
    const auto file = Services::Resources().FindFile(resourcePath);
    if (!file) {
        Services::Log().Error("Picture not found: " + resourcePath);
        return nullptr;
    }
    return MakeTexture(DecodePicture(resourcePath, *file, scale_));
}

// Shared by direct loads and background reads, so a decoding error is logged here for both. The
// texture gets its own copy of the pixels, and the decoded surface may go afterwards.
TexturePtr SdlTextureCache::MakeTexture(const DecodedPicture& decoded) const {
    if (!decoded.pixels) {
        Services::Log().Error("Cannot load picture " + decoded.resourcePath + ": " + decoded.error);
        return nullptr;
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, decoded.pixels.get()));
    if (!texture) Services::Log().Error("Cannot load picture " + decoded.resourcePath + ": " + SDL_GetError());
    return texture;
}

SdlTextureCache::Readiness SdlTextureCache::Prepare(const std::string& resourcePath, std::uint64_t frame) {
    // Finished reads are taken in first, so a picture that has just arrived is answered as Ready
    // in this same call.
    TakeDecoded();
    if (const auto it = textures_.find(resourcePath); it != textures_.end()) {
        it->second.held = true;
        it->second.lastFrame = frame;
        return it->second.texture ? Readiness::Ready : Readiness::Failed;
    }
    if (decoding_.contains(resourcePath)) return Readiness::Loading;
    if (ahead_.erase(resourcePath)) {
        // Already being read: held once it is in, without a second read.
        decoding_.insert(resourcePath);
        return Readiness::Loading;
    }
    const auto file = Services::Resources().FindFile(resourcePath);
    if (!file) {
        Services::Log().Error("Picture not found: " + resourcePath);
        // The empty entry records the miss: later calls find it and answer Failed without
        // searching or logging again.
        Entry& miss = textures_.emplace(resourcePath, Entry{}).first->second;
        miss.held = true;
        return Readiness::Failed;
    }
    if (!decoder_) decoder_ = std::make_unique<PictureDecoder>();
    decoding_.insert(resourcePath);
    decoder_->Queue(resourcePath, *file, scale_);
    return Readiness::Loading;
}

void SdlTextureCache::AdoptDecoder(std::unique_ptr<PictureDecoder> decoder, const std::vector<std::string>& queued) {
    if (!decoder) return;
    // Results of the decoder used so far are collected before it is replaced.
    TakeDecoded();
    decoder_ = std::move(decoder);
    // Without a note in `ahead_` the results would be thrown away on arrival. Frame 0 makes an
    // undrawn picture count as unused since the start.
    for (const std::string& picture : queued) ahead_.emplace(picture, 0);
}

void SdlTextureCache::ReadAhead(const std::vector<std::string>& resourcePaths, std::uint64_t frame) {
    TakeDecoded();
    for (const std::string& picture : resourcePaths) {
        if (textures_.contains(picture) || decoding_.contains(picture) || ahead_.contains(picture)) continue;
        const auto file = Services::Resources().FindFile(picture);
        if (!file) continue;
        if (!decoder_) decoder_ = std::make_unique<PictureDecoder>();
        decoder_->Queue(picture, *file, scale_);
        ahead_.emplace(picture, frame);
    }
}

void SdlTextureCache::TakeDecoded() {
    if (!decoder_ || (decoding_.empty() && ahead_.empty())) return;
    for (const DecodedPicture& decoded : decoder_->TakeDecoded()) Take(decoded);
}

void SdlTextureCache::Take(const DecodedPicture& decoded) {
    // A picture read ahead of its first draw, at the scale the screen has now, is kept as if
    // drawn; one at another scale is read again when drawn.
    if (const auto ahead = ahead_.find(decoded.resourcePath); ahead != ahead_.end()) {
        const std::uint64_t askedIn = ahead->second;
        ahead_.erase(ahead);
        if (decoded.scale == scale_) {
            auto [it, added] = textures_.try_emplace(decoded.resourcePath);
            if (added) {
                Keep(it->second, MakeTexture(decoded));
                // Its age runs from the request, not from its arrival, so a slow read does not
                // lengthen the stay of a picture that is not drawn.
                it->second.lastFrame = askedIn;
            }
        }
    }
    const auto pending = decoding_.find(decoded.resourcePath);
    if (pending == decoding_.end()) return;  // let go of while it was read, or read ahead only
    if (decoded.scale != scale_) {
        // The screen changed meanwhile: read again at its scale.
        if (const auto file = Services::Resources().FindFile(decoded.resourcePath)) {
            // The path stays in `decoding_`, so Prepare goes on answering Loading until the second
            // read arrives. If the file is no longer found, the picture is kept at the scale it
            // was read at.
            decoder_->Queue(decoded.resourcePath, *file, scale_);
            return;
        }
    }
    decoding_.erase(pending);
    auto [it, added] = textures_.try_emplace(decoded.resourcePath);
    if (added) Keep(it->second, MakeTexture(decoded));  // else drawn, and so loaded, meanwhile
    // Set even when a draw loaded the picture first, because Prepare promised to hold it.
    it->second.held = true;
}

// Blocks until Take has removed the path from `ahead_`. Other pictures that arrive in the meantime
// are taken in too, so their results are not lost.
void SdlTextureCache::WaitForAhead(const std::string& resourcePath) {
    while (decoder_ && ahead_.contains(resourcePath)) {
        const auto decoded = decoder_->WaitDecoded();
        if (decoded.empty()) {
            // Removing the path ends the wait for good; Find then falls back to reading the file
            // itself.
            ahead_.erase(resourcePath);  // nothing left to wait for
            return;
        }
        for (const DecodedPicture& picture : decoded) Take(picture);
    }
}

// Replaces the entry's texture and its share of `bytes_` together. The old size is subtracted
// first, so a reload is not counted twice, and a null texture leaves the entry as a miss of 0
// bytes.
void SdlTextureCache::Keep(Entry& entry, TexturePtr texture) {
    bytes_ -= entry.bytes;
    entry.bytes = 0;
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        int width = 0, height = 0;
        SDL_QueryTexture(texture.get(), nullptr, nullptr, &width, &height);
        // Four bytes a pixel: a 512 x 256 texture counts as 524288 bytes.
        entry.bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
        bytes_ += entry.bytes;
    }
    entry.texture = std::move(texture);
}

SdlTextureCache::Entry& SdlTextureCache::Find(const std::string& resourcePath) {
    if (const auto it = textures_.find(resourcePath); it != textures_.end()) return it->second;
    if (ahead_.contains(resourcePath)) {
        WaitForAhead(resourcePath);
        // Looked up again because the wait may leave no entry, as when the picture was read at
        // another scale; it is then loaded directly below.
        if (const auto it = textures_.find(resourcePath); it != textures_.end()) return it->second;
    }
    Entry& entry = textures_.emplace(resourcePath, Entry{}).first->second;
    Keep(entry, Load(resourcePath));
    return entry;
}

void SdlTextureCache::SetPictureScale(float scale) {
    scale = std::clamp(scale, 0.01f, 1.0f);
    // Compared after clamping, so 1.5 on a cache already at 1 changes nothing. The window backend
    // calls this for each presented frame, and without this return the held pictures would be
    // reloaded each time.
    if (scale == scale_) return;
    // Must be set before the loop, since Load reads it. Reads still under way carry the old scale
    // and are sorted out in Take.
    scale_ = scale;
    for (auto it = textures_.begin(); it != textures_.end();) {
        Entry& entry = it->second;
        if (!entry.texture) {
            ++it;  // a known miss stays one
        } else if (entry.held) {
            Keep(entry, Load(it->first));
            ++it;
        } else {
            bytes_ -= entry.bytes;
            it = textures_.erase(it);
        }
    }
}

// The cache keeps ownership: the pointer is good only until the entry is erased, dropped or
// reloaded at a new scale.
SDL_Texture* SdlTextureCache::Get(const std::string& resourcePath, std::uint64_t frame) {
    Entry& entry = Find(resourcePath);
    entry.lastFrame = frame;
    return entry.texture.get();
}

bool SdlTextureCache::Hold(const std::string& resourcePath, std::uint64_t frame) {
    Entry& entry = Find(resourcePath);
    entry.lastFrame = frame;
    entry.held = true;
    return entry.texture != nullptr;
}

void SdlTextureCache::Erase(const std::string& resourcePath) {
    // Its read, if still queued, would hold up every picture asked for after it.
    const bool reading = decoding_.erase(resourcePath) + ahead_.erase(resourcePath) > 0;
    // Called only when a read was noted, and before the early return below, because a picture
    // still being read usually has no entry yet.
    if (reading && decoder_) decoder_->Forget(resourcePath);
    const auto it = textures_.find(resourcePath);
    if (it == textures_.end()) return;
    bytes_ -= it->second.bytes;
    textures_.erase(it);
}

std::size_t SdlTextureCache::DropUnused(std::uint64_t frame, std::uint64_t keepFrames) {
    // Pictures read ahead that no frame has drawn yet are counted, and freed, like drawn ones.
    TakeDecoded();
    std::size_t dropped = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        const Entry& entry = it->second;
        // With `keepFrames` 60, a picture last used in frame 100 stays through frame 160 and goes
        // in frame 161. The subtraction is unsigned, so `frame` must not be lower than an entry's
        // last frame.
        if (entry.held || !entry.texture || frame - entry.lastFrame <= keepFrames) {
            ++it;
            continue;
        }
        bytes_ -= entry.bytes;
        it = textures_.erase(it);
        ++dropped;
    }
    return dropped;
}

}  // namespace Engine::Sdl
