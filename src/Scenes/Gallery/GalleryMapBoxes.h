#pragma once
// The boxes the unlock popups announce, built as the map builds them, each beside its level's
// button, and kept out of sight: the gallery hands one to its popup as the map's unlock sequence
// does, so the popup shows the booster or gives the power-up a player meets there.
#include "Engine/Scene/Scene.h"
#include "Map/View/BoosterBoxView.h"
#include "Map/View/PowerUpBoxView.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Shared::Model::PowerUps {
class PowerUp;
}

namespace Tavorin::Tessaro::Scenes {

class GalleryMapBoxes final : public Shared::View::BaseView {
public:
    static constexpr const char* ROOT = "GalleryMapBoxes";

    static void Build(Engine::Scene& scene);

    // The gift after the one whose power-up was shown last, in map order: level 12's hammers,
    // then level 38's rockets, then level 12's again (the first one when nothing was shown yet).
    static Map::View::PowerUpBoxView* PowerUpBoxAfter(const Shared::Model::PowerUps::PowerUp* shown);
    // The cage a new player opens first: the one of the lowest unlock level.
    static Map::View::BoosterBoxView* FirstBoosterBox();

protected:
    // Every box and button has woken and knows what it holds: out of sight from here on.
    void Start() override;
};

}  // namespace Tavorin::Tessaro::Scenes
