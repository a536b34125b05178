/*
 * Finds the chest title when the view wakes and switches it on or off in Initialize. Awake has to
 * run first, because without the title Initialize does nothing.
 */
#include "Main/View/Common/ChestsAvailableEndView.h"

#include "Main/View/Common/LevelEndPopupViewBase.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::Common {

void ChestsAvailableEndView::Awake() {
    chestTitleChild_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, LevelEndPopupViewBase::Parts::CHEST_TITLE);
}

void ChestsAvailableEndView::Initialize(bool chestAvailable) {
    if (auto* title = chestTitleChild_.Get()) title->SetActive(chestAvailable);
}

}  // namespace Tavorin::Tessaro::Main::View::Common
