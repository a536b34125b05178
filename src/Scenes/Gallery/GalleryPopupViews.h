#pragma once
// The sample popups of the popup gallery, one per shared layout: a message, a price offer, a
// scrolling list and a panel of progress bars.
#include "Main/View/PopupView.h"
#include "Main/View/Shared/BoosterProgressBarView.h"
#include "Scenes/Popups/Layouts/ScrollingListPopupLayout.h"

namespace Tavorin::Tessaro::Scenes {

class GalleryMessagePopupView final : public Main::View::PopupView {};

class GalleryPriceOfferPopupView final : public Main::View::PopupView {};

// A hundred rows, made when the popup wakes.
class GalleryListPopupView final : public Main::View::PopupView {
public:
    static constexpr int ROWS = 100;

protected:
    void Awake() override;
};

// Bars at 0/10, 7/10 and 12/10; the middle one counts up to its value as the popup opens.
class GalleryBarsPopupView final : public Main::View::PopupView {
public:
    void Open() override;
};

}  // namespace Tavorin::Tessaro::Scenes
