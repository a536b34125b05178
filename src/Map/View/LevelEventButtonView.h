#pragma once
// The map's level-event button: shown while the player's level event runs (or its map is
// still being played) once its intro was seen, with the time left; a tap opens its map.
#include "Map/View/MapFeatureButtonView.h"

namespace Tavorin::Tessaro::Map::View {

class LevelEventButtonView final : public MapFeatureButtonView {
public:
    void PeriodicUpdate() override;
    void ButtonPressed() override;

protected:
    void Start() override;
    void OnEnable() override { StartPeriodicUpdate(); }
    void OnDisable() override { StopPeriodicUpdate(); }
};

}  // namespace Tavorin::Tessaro::Map::View
