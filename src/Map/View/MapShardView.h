#pragma once
// One section of the map's background. Its picture is not part of the scene: the section
// loads it while it lies within LOGICAL_SIZE units of the visible part of the map and lets
// go of it when it leaves, so only a few of the map's pictures are held at a time. Its clouds
// show while it is loaded and move faster than the map as it scrolls.
//
// The check runs in the first frame after the start whatever the content's position, and
// again whenever the content moves or the visible area changes size (a resized window, a
// tablet turned). A picture that cannot be loaded is logged once and the section stays empty.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Rendering/Image.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Map/View/MapShardCloud.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Map::View {

class MapShardView final : public Shared::View::BaseView {
public:
    static constexpr float LOGICAL_SIZE = 750;
    static constexpr const char* PICTURES_PATH = "Map/Images/Map/";
    // The longest the map entry waits for a picture's texture.
    static constexpr double LOAD_WAIT_SECONDS = 2.0;

    // Whether a section at height `y` over the visible area's bottom is near a visible area
    // `containerHeight` tall (both bounds inclusive).
    MapShardView() = default;
    // A copy holds no picture and finds its own clouds when it wakes.
    MapShardView(const MapShardView& other) : BaseView(other) {}

    static bool IsNear(float y, float containerHeight) { return y + LOGICAL_SIZE >= 0 && containerHeight >= y - LOGICAL_SIZE; }

    bool loaded() const { return image_ && !image_->sprite.empty(); }
    bool failed() const { return failed_; }
    bool textureReady() const { return loaded() && !texturePending_; }
    float containerHeight() const { return containerHeight_; }
    std::string picturePath() const { return PICTURES_PATH + GetGameObject().Name(); }
    const std::vector<std::unique_ptr<MapShardCloud>>& mapShardClouds() const { return mapShardClouds_; }
    Engine::Image* image() const { return image_.Get(); }

    // Ends when the loaded picture's texture is ready, at once without a picture, and at the
    // real time `deadline` at the latest (with one warning; none: LOAD_WAIT_SECONDS from now).
    Engine::Routine WaitLoadedCo(std::optional<double> deadline = std::nullopt);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Check(float contentY);
    void LoadPicture();
    void UnloadPicture();
    // A loaded picture's texture became ready or failed.
    void PollTexture();
    float ReadContainerHeight() const;

    Engine::Ref<Engine::GameObject> contentParent_;
    Engine::Ref<Engine::RectTransform> contentRect_;
    Engine::Ref<Engine::RectTransform> containerRect_;
    Engine::Ref<Engine::Image> image_;
    std::vector<std::unique_ptr<MapShardCloud>> mapShardClouds_;
    float containerHeight_ = 0;
    float previousContentParentY_ = 0;
    bool checked_ = false;
    bool failed_ = false;
    bool near_ = false;  // at the last check
    bool texturePending_ = false;
    std::string texture_;  // the loaded picture's texture, held through TextureResidency
};

}  // namespace Tavorin::Tessaro::Map::View
