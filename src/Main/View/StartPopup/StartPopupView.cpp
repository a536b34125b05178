#include "Main/View/StartPopup/StartPopupView.h"

#include "Engine/Scene/GameObject.h"
#include "Main/View/MainView.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::StartPopup {

void StartPopupView::Awake() {
    PopupView::Awake();
    // The title screen shows no counters.
    SetVisibleCurrencyViewTypes(nullptr);
    playButton_ = ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::Button>(*this, Parts::PLAY);
    if (auto* button = playButton_.Get()) playClick_ = button->OnClick().Subscribe([this] { PlayPressed(); });
}

void StartPopupView::OpenFinished() {
    PopupView::OpenFinished();
    if (auto* audio = Shared::View::AudioManager::instance()) audio->PlayMapMusic();
}

void StartPopupView::PlayPressed() {
    if (auto* mainView = MainView::instance()) mainView->OpenMenuMap();
}

}  // namespace Tavorin::Tessaro::Main::View::StartPopup
