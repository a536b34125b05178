#pragma once
// A cloud over a map section. It moves faster than the map as the map scrolls, the more the
// smaller it is drawn (its vertical scale), which gives the map its depth.
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Vector.h"

namespace Engine {
class GameObject;
}

namespace Tavorin::Tessaro::Map::View {

class MapShardCloud {
public:
    static constexpr float BASE_SPEED = 1.2f;

    explicit MapShardCloud(Engine::GameObject& cloud);

    float speed() const { return speed_; }
    Engine::Vector3 originalLocalPosition() const { return originalLocalPosition_; }
    Engine::GameObject* gameObject() const { return transform_.Get(); }

    void Show(bool show);
    // Moves the cloud (on a canvas: its anchored position). `relativeY` is the section's height over the map's visible bottom less the load margin.
    void UpdatePosition(float relativeY);

private:
    Engine::Ref<Engine::GameObject> transform_;
    Engine::Vector3 originalLocalPosition_;
    float speed_ = BASE_SPEED;
};

}  // namespace Tavorin::Tessaro::Map::View
