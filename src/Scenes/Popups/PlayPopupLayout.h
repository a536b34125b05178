#pragma once
// The level-start popup: the level's number on the ribbon over a light or (hard levels) dark
// background, its name, the picture of its mode, the hero block with one block per booster
// (or "NoBooster"), the competition's time, the power-up strip and Play.
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class PlayPopupLayout {
public:
    static constexpr float PANEL_HEIGHT = 1320;

    static void Build(Engine::GameObject& popupManager);
    // The panel every level-start popup shares: backgrounds, mode, heroes, and in
    // "ContentHolder" the title, level name, power-up strip, Play and the close button.
    static void FillPanel(Engine::GameObject& content);
    // The strip of power-up buttons and placeholders, with its class on it.
    static Engine::GameObject& AddPowerUpStrip(Engine::GameObject& parent, Engine::Vector2 position);
};

}  // namespace Tavorin::Tessaro::Scenes
