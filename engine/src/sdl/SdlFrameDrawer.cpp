#include "SdlFrameDrawer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include "Engine/Backends/PictureRenderer.h"
#include "Engine/Rendering/SpriteGeometry.h"
#include "Engine/Rendering/SpriteLibrary.h"
#include "Engine/Services/Services.h"

namespace Engine::Sdl {
namespace {

// Text and pictures made at run time not drawn for this many frames are let go.
constexpr std::uint64_t kKeepFrames = 120;
// Picture files are kept as long (kUnusedPictureFrames): a popup opened again soon after it
// closed still finds its pictures.

Uint8 ColourByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

// World to SDL's pixels (origin top-left, y down).
struct ScreenMap {
    const CameraView& view;
    int width, height;
    SDL_FPoint operator()(Vector2 world) const {
        const Vector2 p = view.WorldToScreen({world.x, world.y, 0}, width, height);
        return {p.x, static_cast<float>(height) - p.y};
    }
};

// Whether a triangle has an edge that lies along a screen axis while its picture runs along the
// other axis: the picture is turned by a quarter turn on the screen.
bool TurnsAQuarter(const SDL_Vertex& a, const SDL_Vertex& b) {
    constexpr float kFlat = 1e-3f;
    const float dx = std::abs(a.position.x - b.position.x), dy = std::abs(a.position.y - b.position.y);
    const float du = std::abs(a.tex_coord.x - b.tex_coord.x), dv = std::abs(a.tex_coord.y - b.tex_coord.y);
    return (dy < kFlat && dx >= kFlat && du < kFlat && dv >= kFlat) || (dx < kFlat && dy >= kFlat && dv < kFlat && du >= kFlat);
}

bool TurnsAQuarter(const SDL_Vertex* vertices, const int* indices, std::size_t indexCount) {
    for (std::size_t i = 0; i + 2 < indexCount; i += 3)
        for (int edge = 0; edge < 3; ++edge)
            if (TurnsAQuarter(vertices[static_cast<std::size_t>(indices[i + edge])],
                              vertices[static_cast<std::size_t>(indices[i + (edge + 1) % 3])]))
                return true;
    return false;
}

std::string TextKey(const TextDrawing& text, float scale) {
    std::ostringstream key;
    key << scale << '|' << text.options.width << '|' << text.options.height << '|' << text.options.wrap << '|'
        << static_cast<int>(text.options.horizontal) << static_cast<int>(text.options.vertical);
    for (const TextRun& run : text.runs)
        key << '|' << run.style.size << ',' << run.style.bold << ',' << run.style.color.r << ',' << run.style.color.g << ','
            << run.style.color.b << ',' << run.style.color.a << ':' << run.text.size() << ':' << run.text;
    return key.str();
}

}  // namespace

SdlFrameDrawer::SdlFrameDrawer(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer) {}

void SdlFrameDrawer::Draw(const DrawList& frame, int width, int height, Color background) {
    ++frame_;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, ColourByte(background.r), ColourByte(background.g), ColourByte(background.b), 255);
    SDL_RenderClear(renderer_);
    const CameraView view = frame.camera.value_or(CameraView{});
    draws_.clear();
    vertices_.clear();
    indices_.clear();
    planner_.Clear();
    submitted_ = {};
    for (const Engine::DrawItem& item : frame.items) PrepareItem(item, view, width, height);
    if (batching_) {
        for (const std::uint32_t index : planner_.Plan()) Submit(draws_[index]);
    } else {
        for (const PreparedDraw& draw : draws_) Submit(draw);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    DropUnused();
}

void SdlFrameDrawer::PrepareItem(const Engine::DrawItem& item, const CameraView& view, int width, int height) {
    if (item.color.a <= 0) return;
    const ScreenMap map{view, width, height};
    std::optional<SDL_Rect> clip;
    if (item.clip) {
        const SDL_FPoint a = map({item.clip->x, item.clip->y});
        const SDL_FPoint b = map({item.clip->xMax(), item.clip->yMax()});
        clip = SDL_Rect{static_cast<int>(std::floor(std::min(a.x, b.x))), static_cast<int>(std::floor(std::min(a.y, b.y))),
                        static_cast<int>(std::ceil(std::abs(b.x - a.x))), static_cast<int>(std::ceil(std::abs(b.y - a.y)))};
        if (clip->w <= 0 || clip->h <= 0) return;
    }

    if (item.text) {
        PrepareText(item, view, width, height, clip);
        return;
    }
    const Sprite* sprite = item.sprite.empty() ? nullptr : SpriteLibrary::Shared().Find(item.sprite);
    SDL_Texture* texture = nullptr;
    if (item.pixels)
        texture = RuntimeTexture(*item.pixels);
    else if (!item.texture.empty())
        texture = textures_.Get(item.texture, frame_);
    else if (sprite)
        texture = textures_.Get(sprite->texture, frame_);

    if (item.mesh) {
        AddDraw(texture, *item.mesh, item.color, view, width, height, clip);
        return;
    }
    if (!sprite) {
        if (!item.sprite.empty() && missingSprites_.insert(item.sprite).second)
            Services::Log().Error("Sprite not found: " + item.sprite + " (drawn by " + item.objectPath + ")");
        return;
    }
    quad_.Clear();
    BuildSpriteQuad(item, *sprite, quad_);
    AddDraw(texture, quad_, item.color, view, width, height, clip);
}

void SdlFrameDrawer::AddDraw(SDL_Texture* texture, const Mesh& mesh, Color tint, const CameraView& view, int width, int height,
                             const std::optional<SDL_Rect>& clip) {
    if (mesh.indices.empty()) return;
    const ScreenMap map{view, width, height};
    PreparedDraw draw;
    draw.texture = texture;
    draw.clip = clip;
    draw.firstVertex = vertices_.size();
    draw.firstIndex = indices_.size();
    PixelBounds bounds{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                       std::numeric_limits<float>::lowest()};
    bool finite = true;
    for (const Vertex& v : mesh.vertices) {
        const SDL_FPoint at = map(v.position);
        finite = finite && std::isfinite(at.x) && std::isfinite(at.y);
        bounds.left = std::min(bounds.left, at.x);
        bounds.right = std::max(bounds.right, at.x);
        bounds.top = std::min(bounds.top, at.y);
        bounds.bottom = std::max(bounds.bottom, at.y);
        vertices_.push_back(SDL_Vertex{at,
                                       SDL_Color{ColourByte(v.color.r * tint.r), ColourByte(v.color.g * tint.g), ColourByte(v.color.b * tint.b),
                                                 ColourByte(v.color.a * tint.a)},
                                       SDL_FPoint{v.uv.x, v.uv.y}});
    }
    indices_.insert(indices_.end(), mesh.indices.begin(), mesh.indices.end());
    draw.vertexCount = mesh.vertices.size();
    draw.indexCount = mesh.indices.size();
    // SDL's software renderer draws two triangles that make an upright rectangle as one copy of
    // the picture, which it can flip but not turn: a quarter-turned picture came out mirrored.
    // Such a mesh goes one triangle at a time, which that shortcut never takes.
    draw.triangleByTriangle = texture && TurnsAQuarter(vertices_.data() + draw.firstVertex, indices_.data() + draw.firstIndex, draw.indexCount);

    // Whole pixels, so that rounding in any rasterizer stays inside; a draw whose corners are
    // not numbers may touch anything.
    if (finite) {
        bounds = {std::floor(bounds.left), std::floor(bounds.top), std::ceil(bounds.right), std::ceil(bounds.bottom)};
    } else {
        const float far = std::numeric_limits<float>::max();
        bounds = {-far, -far, far, far};
    }
    BatchKey key;
    key.texture = texture;
    if (clip) {
        key.clipped = true;
        key.clipX = clip->x;
        key.clipY = clip->y;
        key.clipW = clip->w;
        key.clipH = clip->h;
        bounds.left = std::max(bounds.left, static_cast<float>(clip->x));
        bounds.top = std::max(bounds.top, static_cast<float>(clip->y));
        bounds.right = std::min(bounds.right, static_cast<float>(clip->x + clip->w));
        bounds.bottom = std::min(bounds.bottom, static_cast<float>(clip->y + clip->h));
    }
    planner_.Add(key, bounds);
    draws_.push_back(draw);
}

void SdlFrameDrawer::Submit(const PreparedDraw& draw) {
    SDL_RenderSetClipRect(renderer_, draw.clip ? &*draw.clip : nullptr);
    const SDL_Vertex* vertices = vertices_.data() + draw.firstVertex;
    const int* indices = indices_.data() + draw.firstIndex;
    const int count = static_cast<int>(draw.vertexCount);
    if (submitted_.geometryCalls > 0 && draw.texture != lastTexture_) ++submitted_.textureChanges;
    lastTexture_ = draw.texture;
    if (draw.triangleByTriangle) {
        for (std::size_t i = 0; i + 2 < draw.indexCount; i += 3) SDL_RenderGeometry(renderer_, draw.texture, vertices, count, indices + i, 3);
        submitted_.geometryCalls += draw.indexCount / 3;
        return;
    }
    ++submitted_.geometryCalls;
    SDL_RenderGeometry(renderer_, draw.texture, vertices, count, indices, static_cast<int>(draw.indexCount));
}

void SdlFrameDrawer::PrepareText(const Engine::DrawItem& item, const CameraView& view, int width, int height,
                                 const std::optional<SDL_Rect>& clip) {
    if (fontsFailed_) return;
    if (!fonts_) {
        try {
            fonts_ = std::make_unique<SdlFonts>();
        } catch (const std::exception& e) {
            fontsFailed_ = true;
            Services::Log().Error(std::string("Text cannot be drawn: ") + e.what());
            return;
        }
    }
    fonts_->SetFrame(frame_);
    const TextDrawing& text = *item.text;
    const Affine2D& m = text.toWorld;
    // Pixels per unit of the label's own space: its world scale times the camera's.
    const float scale = std::sqrt(m.a * m.a + m.b * m.b) * view.PixelsPerUnit(height);
    if (!(scale > 0) || text.runs.empty()) return;

    const std::string key = TextKey(text, scale);
    ForgetReplacedText(item, key);
    auto found = texts_.find(key);
    if (found == texts_.end()) {
        std::vector<TextRun> runs = text.runs;
        for (TextRun& run : runs) run.style.size *= scale;
        TextLayoutOptions options = text.options;
        options.width *= scale;
        options.height *= scale;
        const TextLayoutResult layout = LayOutText(runs, *fonts_, options);
        SdlFonts::Picture picture = fonts_->Draw(layout);
        TextEntry entry;
        entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, picture.surface.get()));
        if (!entry.texture) return;
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        entry.width = picture.surface->w;
        entry.height = picture.surface->h;
        entry.x = picture.x;
        entry.top = picture.top;
        found = texts_.emplace(key, std::move(entry)).first;
    }
    TextEntry& entry = found->second;
    entry.lastFrame = frame_;

    // The picture's corners in the label's space: its top left lies (x, top) pixels into the box.
    const float left = text.box.x + entry.x / scale, right = left + entry.width / scale;
    const float top = text.box.yMax() - entry.top / scale, bottom = top - entry.height / scale;
    auto world = [&](float x, float y) {
        const Vector3 p = m.Apply({x, y, 0});
        return Vector2{p.x, p.y};
    };
    const Color white{1, 1, 1, 1};
    quad_.Clear();
    quad_.AddQuad(Vertex{world(left, bottom), {0, 1}, white}, Vertex{world(right, bottom), {1, 1}, white},
                 Vertex{world(right, top), {1, 0}, white}, Vertex{world(left, top), {0, 0}, white});
    AddDraw(entry.texture.get(), quad_, item.color, view, width, height, clip);
}

void SdlFrameDrawer::ForgetReplacedText(const Engine::DrawItem& item, const std::string& key) {
    const Handle handle = item.object.GetHandle();
    if (handle.index == 0) return;
    LabelShown& shown = labels_[(static_cast<std::uint64_t>(handle.index) << 32) | handle.generation];
    shown.lastFrame = frame_;
    if (shown.key == key) return;
    // Another label may show the same text this frame; then it stays.
    if (const auto old = texts_.find(shown.key); old != texts_.end() && old->second.lastFrame != frame_)
        texts_.erase(old);
    shown.key = key;
}

std::shared_ptr<const Texture2D> SdlFrameDrawer::KeepDrawn(const DrawList& frame, int width, int height, Color background) {
    // A texture still shown by its picture (the last frame may draw the previous backdrop) is
    // never drawn into: that would draw it into itself.
    auto slot = std::find_if(kept_.begin(), kept_.end(), [&](const KeptFrame& kept) {
        return kept.picture.expired() && kept.width == width && kept.height == height;
    });
    if (slot == kept_.end()) {
        TexturePtr texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
        if (!texture) return nullptr;
        // Drawn opaque, as a picture of the screen read back and made a texture of its RGB is.
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
        slot = kept_.insert(kept_.end(), KeptFrame{std::move(texture), width, height, {}, 0, 0});
    }
    SDL_Texture* const target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, slot->texture.get()) != 0) return nullptr;
    auto picture = Texture2D::HeldByBackend(width, height);
    slot->picture = picture;
    slot->id = picture->Id();
    // The draw may free other kept frames (and move this one in the list), never this one.
    Draw(frame, width, height, background);
    KeptTexture(*picture);
    SDL_SetRenderTarget(renderer_, target);
    return picture;
}

SDL_Texture* SdlFrameDrawer::KeptTexture(const Texture2D& picture) {
    for (KeptFrame& kept : kept_)
        if (kept.id == picture.Id()) {
            kept.lastFrame = frame_;
            return kept.texture.get();
        }
    return nullptr;  // kept by another drawer
}

SDL_Texture* SdlFrameDrawer::RuntimeTexture(const Texture2D& pixels) {
    if (!pixels.HasPixels()) return KeptTexture(pixels);
    auto& slot = runtime_[pixels.Id()];
    slot.second = frame_;
    if (!slot.first && pixels.Width() > 0 && pixels.Height() > 0) {
        slot.first.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STATIC, pixels.Width(),
                                           pixels.Height()));
        if (slot.first) SDL_UpdateTexture(slot.first.get(), nullptr, pixels.Rgb().data(), pixels.Width() * 3);
    }
    return slot.first.get();
}

TextureMemory SdlFrameDrawer::Memory() const {
    TextureMemory memory;
    memory.pictures = textures_.Count();
    memory.pictureBytes = textures_.Bytes();
    memory.texts = texts_.size();
    for (const auto& [key, entry] : texts_)
        memory.textBytes += static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height) * 4;
    memory.runtime = runtime_.size();
    for (const auto& [id, slot] : runtime_) {
        int width = 0, height = 0;
        if (slot.first) SDL_QueryTexture(slot.first.get(), nullptr, nullptr, &width, &height);
        memory.runtimeBytes += static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }
    memory.runtime += kept_.size();
    for (const KeptFrame& kept : kept_)
        memory.runtimeBytes += static_cast<std::size_t>(kept.width) * static_cast<std::size_t>(kept.height) * 4;
    return memory;
}

void SdlFrameDrawer::DropUnused() {
    // A size kept as long as a picture: a label that changes now and then (a clock, a counter)
    // finds its font still open, while the sizes a growing banner passed through go.
    if (fonts_) fonts_->DropUnused(kUnusedPictureFrames);
    std::erase_if(texts_, [&](const auto& entry) { return frame_ - entry.second.lastFrame > kKeepFrames; });
    std::erase_if(labels_, [&](const auto& entry) { return frame_ - entry.second.lastFrame > kKeepFrames; });
    std::erase_if(runtime_, [&](const auto& entry) { return frame_ - entry.second.second > kKeepFrames; });
    // Kept for a popup opened again soon after, as the frozen screen's picture was.
    std::erase_if(kept_, [&](const KeptFrame& kept) { return kept.picture.expired() && frame_ - kept.lastFrame > kKeepFrames; });
    droppedPictures_ += textures_.DropUnused(frame_, kUnusedPictureFrames);
}

}  // namespace Engine::Sdl
