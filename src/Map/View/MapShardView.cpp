/*
 * Loads and releases one background picture as the map scrolls. Update notices a changed scroll
 * position or visible height and calls Check, which decides whether the section is near and loads
 * or unloads accordingly. A load only requests the texture; PollTexture then runs each frame until
 * it is ready or has failed, and the image is drawn only after that. The sprite path in the image
 * doubles as the loaded flag, so it must change together with the held texture, as LoadPicture and
 * UnloadPicture do.
 */
#include "Map/View/MapShardView.h"

#include <stdexcept>

#include "Engine/Rendering/SpriteLibrary.h"
#include "Engine/Rendering/TextureResidency.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Time/Time.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Map::View {

namespace {
const Shared::Model::Log& log() {
    static const Shared::Model::Log instance = Shared::Model::Log::For<MapShardView>();
    return instance;
}
}  // namespace

void MapShardView::Awake() {
    Engine::GameObject& self = GetGameObject();
    Engine::GameObject* parent = self.Parent();
    // The content is expected two levels above the section, and the container that shows it one
    // level above the content.
    contentParent_ = parent ? parent->Parent() : nullptr;
    if (auto* content = contentParent_.Get()) {
        contentRect_ = content->GetComponent<Engine::RectTransform>();
        if (auto* container = content->Parent()) containerRect_ = container->GetComponent<Engine::RectTransform>();
    }
    containerHeight_ = ReadContainerHeight();
    image_ = self.GetComponent<Engine::Image>();
    // A picture set in the scene would make loaded() true with no texture held for it, so such a
    // section is refused: its object is destroyed shortly after and Awake throws.
    if (image_ && !image_->sprite.empty()) {
        Engine::Destroy(&self, 0.1f);
        throw std::logic_error(self.Name() + " already contains a sprite!");
    }
    if (auto* image = image_.Get()) image->SetEnabled(false);
    for (auto* child : self.Children())
        if (child->Name().starts_with("Cloud")) {
            mapShardClouds_.push_back(std::make_unique<MapShardCloud>(*child));
            mapShardClouds_.back()->Show(false);
        }
}

void MapShardView::Start() { GetTransform().SetLocalScale({1, 1, 1}); }

void MapShardView::OnDestroy() {
    // The picture goes with the map scene.
    if (!texture_.empty()) Engine::TextureResidency::Shared().Release(texture_);
    texture_.clear();
    BaseView::OnDestroy();
}

float MapShardView::ReadContainerHeight() const {
    const auto* container = containerRect_.Get();
    return container ? container->Rect().height : 0;
}

void MapShardView::Update() {
    // Polled before the early return below, so a texture that arrives while the map stands still
    // is noticed.
    if (texturePending_) PollTexture();
    const auto* content = contentRect_.Get();
    if (!content) return;
    const float p = content->anchoredPosition.y;
    const float height = ReadContainerHeight();
    // checked_ forces the first check: content resting at 0 with an unchanged height would equal
    // the initial values, and nothing would load until the map moved.
    if (checked_ && p == previousContentParentY_ && height == containerHeight_) return;
    checked_ = true;
    previousContentParentY_ = p;
    containerHeight_ = height;
    Check(p);
}

void MapShardView::Check(float contentY) {
    // With the content at 3000, a container 1000 tall and the section at -3500, y is 500, which is
    // near because it lies between -750 and 1750. With the content at 1500, y is -1000 and the
    // picture is let go.
    const float y = contentY + containerHeight_ + GetTransform().LocalPosition().y;
    const bool near = IsNear(y, containerHeight_);
    // Kept for PollTexture, which may have to enable the image between two checks.
    near_ = near;
    if (near) {
        // failed_ stops further attempts, so a bad picture is not tried and logged on every scroll
        // step.
        if (!loaded() && !failed_) LoadPicture();
        if (loaded())
            for (auto& cloud : mapShardClouds_) cloud->UpdatePosition(y - LOGICAL_SIZE);
    } else if (loaded()) {
        UnloadPicture();
    }
    // Drawn only once its texture is ready: drawn before, the window would read the picture on
    // the spot while a worker reads it too, and the map's first frame waited for both.
    if (auto* image = image_.Get()) image->SetEnabled(near && textureReady());
}

void MapShardView::LoadPicture() {
    auto* image = image_.Get();
    if (!image) return;
    const std::string path = picturePath();
    const Engine::Sprite* sprite = Engine::SpriteLibrary::Shared().Find(path);
    if (!sprite) {
        // Logged once: the section stays empty rather than showing a plain rectangle.
        failed_ = true;
        log().Error("Cannot load map picture " + path);
        return;
    }
    // The name is kept here so that Release gets the same texture as Load, whatever happens to the
    // image's sprite.
    texture_ = sprite->texture;
    Engine::TextureResidency::Shared().Load(texture_);
    // From here loaded() is true although the texture may still be on its way; textureReady()
    // tells the two apart.
    image->sprite = path;
    texturePending_ = true;
    log().Debug("Loaded " + GetGameObject().Name());
    for (auto& cloud : mapShardClouds_) cloud->Show(true);
}

void MapShardView::PollTexture() {
    auto& residency = Engine::TextureResidency::Shared();
    if (residency.IsReady(texture_)) {
        texturePending_ = false;
        if (auto* image = image_.Get()) image->SetEnabled(near_);
    } else if (residency.HasFailed(texture_)) {
        // The backend could not read the file: the section goes back to empty, once.
        log().Error("Cannot load map picture texture " + texture_);
        // Has to follow the log message, because it clears texture_.
        UnloadPicture();
        failed_ = true;
        if (auto* image = image_.Get()) image->SetEnabled(false);
    }
}

void MapShardView::UnloadPicture() {
    texturePending_ = false;
    if (auto* image = image_.Get()) image->sprite.clear();
    if (!texture_.empty()) Engine::TextureResidency::Shared().Release(texture_);
    texture_.clear();
    log().Debug("Unloaded " + GetGameObject().Name());
    for (auto& cloud : mapShardClouds_) cloud->Show(false);
}

Engine::Routine MapShardView::WaitLoadedCo(std::optional<double> deadline) {
    // The section may be destroyed while the routine is suspended, so the Ref is tested again
    // after each frame.
    Engine::Ref<MapShardView> self(this);
    const double until = deadline.value_or(Engine::Time::RealTime() + LOAD_WAIT_SECONDS);
    bool warned = false;
    while (self && self->loaded()) {
        if (self->texturePending_) self->PollTexture();
        // A failure ends the wait as well, since UnloadPicture clears the pending flag.
        if (!self->texturePending_) co_return;
        if (Engine::Time::RealTime() >= until) {
            log().Warning(self->GetGameObject().Name() + " shard texture not ready in time - going on");
            co_return;
        }
        if (!warned) {
            warned = true;
            log().Debug(self->GetGameObject().Name() + " shard texture is null");
        }
        co_await Engine::NextFrame{};
    }
}

}  // namespace Tavorin::Tessaro::Map::View
