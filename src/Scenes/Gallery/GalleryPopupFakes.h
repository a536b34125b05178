#pragma once
// Stand-in inputs for the popups the gallery opens on their own: a popup that its opener
// fills before it opens (a level, a chest, a booster) or that needs a running offer gets a
// fitting one here, so it shows what a player would see instead of an empty frame.
#include <string>

#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Scenes {

class GalleryPopupFakes {
public:
    // Fills the inputs of a popup that needs them; others are left as they are.
    static void Prepare(Main::View::PopupView& popup);
    // Why the popup cannot be shown over stand-ins, or empty when it can: the ranking shows a
    // running competition's group, which the gallery's fresh store has none of.
    static std::string WhyNotShown(const Main::View::PopupView& popup);
};

}  // namespace Tavorin::Tessaro::Scenes
