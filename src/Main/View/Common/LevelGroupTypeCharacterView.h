#pragma once
// The character that stands for the running level's kind: one child per level group type
// ("Map", "LevelEvent", "Unknown"), of which the running level's shows.
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Main::View::Common {

class LevelGroupTypeCharacterView final : public ::Tavorin::Tessaro::Shared::View::BaseView {
public:
    void Show(bool show) { GetGameObject().SetActive(show); }
    void UpdateState();

protected:
    void OnEnable() override { UpdateState(); }
};

}  // namespace Tavorin::Tessaro::Main::View::Common
