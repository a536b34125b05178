#pragma once
// Draws a frame's sorted draw list with an SDL renderer: sprites, meshes, runtime pictures
// and text, each clipped when it asks to be. The same code serves the window and the
// software renderer of picture tests, so what tests see is what players see.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "BatchPlanner.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/Rendering/Mesh.h"
#include "SdlFonts.h"
#include "SdlHandles.h"
#include "SdlTextureCache.h"

namespace Engine::Sdl {

// What the drawer's textures hold, four bytes a pixel.
struct TextureMemory {
    std::size_t pictures = 0, pictureBytes = 0;  // picture files, known misses counted
    std::size_t texts = 0, textBytes = 0;        // laid-out labels
    std::size_t runtime = 0, runtimeBytes = 0;   // pictures made at run time (the frozen screen, avatars)
                                                 // and frames kept drawn (KeepDrawn)
    std::size_t Bytes() const { return pictureBytes + textBytes + runtimeBytes; }
};

// What the last frame asked of SDL: each geometry call, and each between two textures that
// differ, which SDL cannot merge into the one before.
struct SubmitCounts {
    std::size_t geometryCalls = 0, textureChanges = 0;
};

class SdlFrameDrawer {
public:
    explicit SdlFrameDrawer(SDL_Renderer* renderer);

    // Clears to `background` and draws the list onto the renderer's current target, of
    // `width` x `height` pixels. Does not present.
    void Draw(const DrawList& frame, int width, int height, Color background);
    // Draws the list into a texture that stays with the renderer and returns the picture that
    // shows it: a popup's frozen backdrop is only drawn, so its pixels need not come back from
    // the GPU nor go up again. The texture is reused for the next one of that size once the
    // picture is let go of; null when the renderer cannot draw into a texture.
    std::shared_ptr<const Texture2D> KeepDrawn(const DrawList& frame, int width, int height, Color background);
    // Pictures loaded ahead of drawing and let go of on request (TextureResidency).
    bool LoadTexture(const std::string& resourcePath) { return textures_.Hold(resourcePath, frame_); }
    // The same, read on a worker thread: ask again each frame until it is not Loading.
    SdlTextureCache::Readiness PrepareTexture(const std::string& resourcePath) {
        return textures_.Prepare(resourcePath, frame_);
    }
    void FreeTexture(const std::string& resourcePath) { textures_.Erase(resourcePath); }
    // Pictures the next frames will draw, read on worker threads meanwhile (SdlTextureCache::ReadAhead).
    void ReadAhead(const std::vector<std::string>& resourcePaths) { textures_.ReadAhead(resourcePaths, frame_); }
    // Pictures read before the drawer was made (SdlTextureCache::AdoptDecoder).
    void AdoptDecoder(std::unique_ptr<PictureDecoder> decoder, const std::vector<std::string>& queued) {
        textures_.AdoptDecoder(std::move(decoder), queued);
    }
    std::size_t TextureCount() const { return textures_.Count(); }
    // Large pictures are kept at this share of their size (SdlTextureCache::SetPictureScale).
    void SetPictureScale(float scale) { textures_.SetPictureScale(scale); }
    TextureMemory Memory() const;
    // Pictures freed so far for not being drawn; each is loaded again when it is drawn again.
    std::size_t DroppedPictures() const { return droppedPictures_; }
    std::size_t FontSizesOpen() const { return fonts_ ? fonts_->OpenSizes() : 0; }
    // Off: every item is drawn in the list's order, as a check that the order planned for
    // fewer texture changes (BatchPlanner) draws the same picture.
    void SetBatching(bool on) { batching_ = on; }
    SubmitCounts LastSubmitted() const { return submitted_; }

private:
    struct TextEntry {
        TexturePtr texture;
        int width = 0, height = 0;
        float x = 0, top = 0;  // of the picture in the label's box, pixels
        std::uint64_t lastFrame = 0;
    };

    // One item's triangles in screen pixels, ready to submit.
    struct PreparedDraw {
        SDL_Texture* texture = nullptr;
        std::optional<SDL_Rect> clip;
        std::size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  // in vertices_, indices_
        bool triangleByTriangle = false;
    };

    // Items are prepared in the list's order (textures made, text laid out), then submitted in
    // the planner's.
    void PrepareItem(const Engine::DrawItem& item, const CameraView& view, int width, int height);
    void PrepareText(const Engine::DrawItem& item, const CameraView& view, int width, int height, const std::optional<SDL_Rect>& clip);
    void AddDraw(SDL_Texture* texture, const Mesh& mesh, Color tint, const CameraView& view, int width, int height,
                 const std::optional<SDL_Rect>& clip);
    void Submit(const PreparedDraw& draw);
    // A label that shows other text now (a counter, a clock, a banner growing through its
    // sizes) seldom shows its last text again: that picture goes at once, not after kKeepFrames.
    void ForgetReplacedText(const Engine::DrawItem& item, const std::string& key);
    SDL_Texture* RuntimeTexture(const Texture2D& pixels);
    SDL_Texture* KeptTexture(const Texture2D& picture);
    void DropUnused();

    SDL_Renderer* renderer_;
    SdlTextureCache textures_;
    std::unique_ptr<SdlFonts> fonts_;
    bool fontsFailed_ = false;
    std::unordered_map<std::string, TextEntry> texts_;
    struct LabelShown {
        std::string key;  // of texts_
        std::uint64_t lastFrame = 0;
    };
    std::unordered_map<std::uint64_t, LabelShown> labels_;                             // by the label object's handle
    std::unordered_map<std::uint64_t, std::pair<TexturePtr, std::uint64_t>> runtime_;  // by Texture2D id
    struct KeptFrame {
        TexturePtr texture;
        int width = 0, height = 0;
        std::weak_ptr<const Texture2D> picture;  // expired: free for the next frame kept
        std::uint64_t id = 0;                    // the picture's
        std::uint64_t lastFrame = 0;
    };
    std::vector<KeptFrame> kept_;
    std::unordered_set<std::string> missingSprites_;  // logged once each
    std::uint64_t frame_ = 0;
    std::size_t droppedPictures_ = 0;
    // The frame being drawn, kept between frames for their storage.
    std::vector<PreparedDraw> draws_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    Mesh quad_;
    BatchPlanner planner_;
    bool batching_ = true;
    SubmitCounts submitted_;
    SDL_Texture* lastTexture_ = nullptr;
};

}  // namespace Engine::Sdl
