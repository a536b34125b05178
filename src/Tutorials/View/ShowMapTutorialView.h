#pragma once
// The map's introduction for a new player: on the first map entry of a run, until map level 1
// is won, the map scrolls from further up its path down to the first level. No step shows and
// no input is held; the tutorial is over as the scroll starts.
#include "Tutorials/View/TutorialView.h"

namespace Tavorin::Tessaro::Tutorials::View {

class ShowMapTutorialView final : public TutorialView {
public:
    bool StartTutorial() override;
};

}  // namespace Tavorin::Tessaro::Tutorials::View
