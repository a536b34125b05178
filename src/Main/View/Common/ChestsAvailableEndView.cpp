#include "Main/View/Common/ChestsAvailableEndView.h"

namespace Tavorin::Tessaro::Main::View::Common {

void ChestsAvailableEndView::Awake() { chestTitleChild_ = GetGameObject().Find("ChestTitle"); }

void ChestsAvailableEndView::Initialize(bool chestAvailable) {
    if (auto* title = chestTitleChild_.Get()) title->SetActive(chestAvailable);
}

}  // namespace Tavorin::Tessaro::Main::View::Common
