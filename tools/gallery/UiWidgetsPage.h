#pragma once
// The gallery's UI widgets, to try by hand: a button that clicks with the game's click sound
// (and shows its double-click guard), pages in a scroll view that snap to the nearest one,
// an input field that takes letters, digits and spaces, and a skewed pointer that leans.
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Tools::Gallery {

// Adds the event system, a raycaster on the canvas, the game's audio manager and the widgets.
void BuildUiWidgets(Engine::GameObject& canvas);

}  // namespace Tavorin::Tessaro::Tools::Gallery
