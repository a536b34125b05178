#pragma once
// Textures of one SDL renderer by resource path, loaded on first use. A picture that is
// missing or unreadable is logged once and drawn as nothing. Pictures the game holds on
// purpose (TextureResidency) stay until it lets go of them; any other picture that has not
// been drawn for a while is freed (a closed popup's, a left screen's) and loaded again when it
// is drawn again. On a screen smaller than the one the art is drawn for, a large picture is
// kept at the screen's size (SetPictureScale): the pixels it had beyond that never reached the
// screen, and they were most of what the window's pictures held.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "PictureDecoder.h"
#include "SdlHandles.h"

namespace Engine::Sdl {

class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The pictures' size on this screen against their files', at most 1; pictures loaded from
    // now on are kept at that size when their larger side is over kSmallestScaledSide pixels.
    // A new scale frees the pictures not held and loads the held ones again.
    void SetPictureScale(float scale);
    float PictureScale() const { return scale_; }

    // Null when the picture cannot be loaded. `frame` is the drawing's frame number.
    SDL_Texture* Get(const std::string& resourcePath, std::uint64_t frame);
    // Loads the picture and keeps it until Erase, drawn or not; false when it cannot be loaded.
    bool Hold(const std::string& resourcePath, std::uint64_t frame);
    // The same without waiting: the file is read on a worker thread and the texture made by a
    // later call, which answers Ready (or Failed) from then on. Ask again each frame.
    enum class Readiness { Loading, Ready, Failed };
    Readiness Prepare(const std::string& resourcePath, std::uint64_t frame);
    // Takes over a decoder that was given `queued` pictures before this cache was made (the
    // first frames' pictures, read while the window opened): the first Get of one waits for it
    // instead of reading the file again, and one read at another scale is read again. Kept
    // like a drawn picture, it is freed if no frame draws it.
    void AdoptDecoder(std::unique_ptr<PictureDecoder> decoder, const std::vector<std::string>& queued);
    // Begins reading on the workers the pictures not loaded or being read yet, the same way:
    // the first Get of one waits for its read instead of reading the file again, and one no
    // frame draws is freed as if it had been drawn in `frame`. A missing file is left for the
    // first Get to report.
    void ReadAhead(const std::vector<std::string>& resourcePaths, std::uint64_t frame);
    void Clear() {
        textures_.clear();
        decoding_.clear();
        ahead_.clear();
        bytes_ = 0;
    }
    // Frees the picture's texture, or takes back its read (PictureDecoder::Forget); the next
    // Get or Prepare loads it again.
    void Erase(const std::string& resourcePath);
    // Frees the textures not held and not asked for in the last `keepFrames` frames before
    // `frame`; how many were freed. Known misses stay known.
    std::size_t DropUnused(std::uint64_t frame, std::uint64_t keepFrames);
    // Textures held, known misses included.
    std::size_t Count() const { return textures_.size(); }
    // The pixels the held textures take, four bytes each.
    std::size_t Bytes() const { return bytes_; }

private:
    struct Entry {
        TexturePtr texture;  // null: a known miss
        std::size_t bytes = 0;
        std::uint64_t lastFrame = 0;
        bool held = false;
    };

    Entry& Find(const std::string& resourcePath);
    TexturePtr Load(const std::string& resourcePath) const;
    TexturePtr MakeTexture(const DecodedPicture& decoded) const;
    void TakeDecoded();
    void Take(const DecodedPicture& decoded);
    // Until the picture read ahead is in (or its read is gone).
    void WaitForAhead(const std::string& resourcePath);
    void Keep(Entry& entry, TexturePtr texture);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> textures_;
    std::size_t bytes_ = 0;
    float scale_ = 1;
    std::unordered_set<std::string> decoding_;  // asked for through Prepare, being read
    // Read ahead of their first draw (AdoptDecoder, ReadAhead), with the frame that asked.
    std::unordered_map<std::string, std::uint64_t> ahead_;
    std::unique_ptr<PictureDecoder> decoder_;   // started by the first Prepare
};

}  // namespace Engine::Sdl
