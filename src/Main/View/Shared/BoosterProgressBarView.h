#pragma once
// The booster card bar of a booster treasure and of the booster details popup: its users set
// the three progress values themselves.
#include "Main/View/Shared/ProgressBarBaseView.h"

namespace Tavorin::Tessaro::Main::View::Shared {

class BoosterProgressBarView final : public ProgressBarBaseView {};

}  // namespace Tavorin::Tessaro::Main::View::Shared
