#pragma once
// The tutorial overlay: it runs one tutorial view at a time, and the rest of the game asks it
// whether a tutorial is running before it acts on its own.
#include "Engine/Scene/Ref.h"
#include "Shared/View/SingletonBaseView.h"

namespace Tavorin::Tessaro::Tutorials::View {

class TutorialsView final : public Shared::View::SingletonBaseView<TutorialsView> {
public:
    // A tutorial view is running.
    bool tutorialActive() const { return static_cast<bool>(currentTutorialView_); }
    // The running tutorial view, or null.
    Shared::View::BaseView* currentTutorialView() const { return currentTutorialView_.Get(); }
    void SetCurrentTutorialView(Shared::View::BaseView* view) { currentTutorialView_ = view; }
    // Forgets the running tutorial view (a level given up).
    void Reset() { currentTutorialView_.Reset(); }

private:
    Engine::Ref<Shared::View::BaseView> currentTutorialView_;
};

}  // namespace Tavorin::Tessaro::Tutorials::View
