#include "Tutorials/View/TutorialsView.h"

#include <stdexcept>

#include "Engine/Core/TypeName.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Button.h"
#include "Game/View/LevelView.h"
#include "Shared/Model/Log.h"
#include "Shared/View/Utils/GameObjectUtil.h"
#include "Shared/View/ViewParts.h"
#include "Tutorials/View/TutorialView.h"

namespace Tavorin::Tessaro::Tutorials::View {
namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<TutorialsView>(); }
}  // namespace

void TutorialsView::Awake() {
    SingletonBaseView::Awake();
    if (!Enabled()) return;
    if (auto* button = Shared::View::RequirePart<Engine::Button>(*this, Parts::CLICK_COVER)) {
        clickCover_ = &button->GetGameObject();
        coverClick_ = button->OnClick().Subscribe([this] { ClickCoverPressed(); });
    }
    for (auto* child : Shared::View::Utils::GameObjectUtil::GetChildren(GetGameObject())) {
        child->SetActive(false);
        TutorialName name{};
        if (!Shared::Model::EnumUtil::TryParse(child->Name(), name)) continue;
        // A child named after a tutorial but without a script maps to nothing.
        if (auto* view = child->GetComponent<TutorialView>()) tutorialViewsByName_[name] = view;
    }
    Tutorial::SetRunningTutorialLookup([] () -> const Tutorial* {
        const auto* overlay = instance();
        const auto* view = overlay ? overlay->currentTutorialView() : nullptr;
        return view ? view->tutorial : nullptr;
    });
}

void TutorialsView::Start() {
    SetClickCoverActive(false);
    for (auto& [name, view] : tutorialViewsByName_) {
        if (!view) continue;
        // Showing the object wakes the view, which finds its steps; then it shows none.
        view->GetGameObject().SetActive(true);
        view->currentStepNumber = 0;
        view->ActivateCurrentStep();
    }
}

void TutorialsView::OnDestroy() {
    if (auto* view = currentTutorialView()) view->Cancel("the overlay is destroyed");
    coverBlock_.Release();
    SingletonBaseView::OnDestroy();
}

TutorialView* TutorialsView::currentTutorialView() const { return currentTutorialView_.Get(); }

TutorialView* TutorialsView::FindView(TutorialName name) const {
    const auto it = tutorialViewsByName_.find(name);
    return it == tutorialViewsByName_.end() ? nullptr : it->second.Get();
}

bool TutorialsView::StartTutorial(Tutorial& tutorial, TutorialTrigger trigger, Tutorial::Parameters tutorialParameters) {
    const std::string name = tutorial.nameText();
    if (const auto* running = currentTutorialView()) {
        const std::string runningName = running->tutorial ? running->tutorial->nameText() : running->GetGameObject().Name();
        log().Error("Cannot start " + name + " tutorial because " + runningName + " tutorial is still active!");
        return false;
    }
    TutorialView* view = FindView(tutorial.name());
    if (!view) {
        log().Error("Cannot start tutorial " + name + ": View doesn't exist");
        return false;
    }
    currentTutorialView_ = view;
    view->currentStepNumber = 1;
    view->tutorial = &tutorial;
    view->trigger = trigger;
    view->tutorialParameters = std::move(tutorialParameters);
    bool started = false;
    try {
        started = view->StartTutorial();
    } catch (const std::exception& e) {
        // A script that throws half way must not stay current: that would hold the back key,
        // freeze the hint and refuse every later tutorial for the run.
        log().Error(name + " tutorial failed to start: " + e.what());
        view->Cancel("its start failed");
        return false;
    }
    if (!started) {
        if (currentTutorialView() == view) currentTutorialView_.Reset();
        view->tutorial = nullptr;
    }
    return started;
}

void TutorialsView::Finished(const TutorialView& tutorialView) {
    if (currentTutorialView() != &tutorialView) throw std::logic_error(Engine::FullTypeName(typeid(tutorialView)) + " not active!");
    currentTutorialView_.Reset();
}

void TutorialsView::Release(const TutorialView& tutorialView) {
    if (currentTutorialView() == &tutorialView) currentTutorialView_.Reset();
}

void TutorialsView::SetClickCoverActive(bool active) {
    if (auto* cover = clickCover_.Get()) cover->SetActive(active);
    if (!active) {
        coverBlock_.Release();
        coverBlockLevel_.Reset();
        return;
    }
    // Once per showing, and only over a level that is there to block; a block of a level that
    // has gone meanwhile went with it.
    if (coverBlock_.held() && !coverBlockLevel_) coverBlock_.Release();
    auto* levelView = Game::View::LevelView::instance();
    if (!coverBlock_.held() && levelView && levelView->level()) {
        coverBlock_ = Game::View::InputBlock(*levelView);
        coverBlockLevel_ = Game::View::LevelHandle::Of(levelView->level());
    }
}

bool TutorialsView::clickCoverActive() const {
    const auto* cover = clickCover_.Get();
    return cover && cover->ActiveSelf();
}

void TutorialsView::ClickCoverPressed() {
    TutorialView* view = currentTutorialView();
    if (!view) return;
    // Frame times add up in float steps, so the frame that lands on the debounce counts as on it.
    constexpr double FRAME_SUM_SLACK = 1e-4;
    if (Engine::Time::GameTime() - view->lastStepActivationAt() <= CLICK_COVER_DEBOUNCE + FRAME_SUM_SLACK) return;
    view->ClickCoverPressed();
}

void TutorialsView::Reset() {
    if (auto* view = currentTutorialView()) view->Cancel("the level was given up");
}

}  // namespace Tavorin::Tessaro::Tutorials::View
