#include "Map/View/MapShardCloud.h"

#include "Engine/Rendering/RectTransform.h"
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Map::View {

MapShardCloud::MapShardCloud(Engine::GameObject& cloud) : transform_(&cloud) {
    const auto& transform = cloud.GetTransform();
    originalLocalPosition_ = transform.LocalPosition();
    // On the map's canvas the layout places a UI object from its anchored position.
    if (const auto* rect = cloud.GetComponent<Engine::RectTransform>())
        originalLocalPosition_ = {rect->anchoredPosition.x, rect->anchoredPosition.y, originalLocalPosition_.z};
    const float scaleY = transform.LocalScale().y;
    // A flat cloud would move without end; it keeps the base speed.
    speed_ = scaleY != 0 ? BASE_SPEED * 100 / scaleY : BASE_SPEED;
}

void MapShardCloud::Show(bool show) {
    if (auto* cloud = transform_.Get()) cloud->SetActive(show);
}

void MapShardCloud::UpdatePosition(float relativeY) {
    auto* cloud = transform_.Get();
    if (!cloud) return;
    const Engine::Vector3 p = originalLocalPosition_;
    const Engine::Vector3 moved{p.x, p.y * speed_ + (speed_ - 1) * relativeY, p.z};
    if (auto* rect = cloud->GetComponent<Engine::RectTransform>()) rect->anchoredPosition = {moved.x, moved.y};
    else cloud->GetTransform().SetLocalPosition(moved);
}

}  // namespace Tavorin::Tessaro::Map::View
