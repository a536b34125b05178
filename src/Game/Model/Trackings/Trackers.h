#pragma once
// Registers the five trackers under the names the tracking manager creates them by. Called
// from the game's start-up registration, so the linker keeps them.
namespace Tavorin::Tessaro::Game::Model::Trackings {

void RegisterTrackers();

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
