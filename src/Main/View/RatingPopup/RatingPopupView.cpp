/*
 * Leads the player from a first question to one of two follow-up pages, with at most one page
 * object active at a time. The six buttons are bound on waking. Answers to the first question only
 * switch the page, while the four answers of the follow-up pages meet in Done, which records the
 * answer, closes the popup and opens the map.
 */
#include "Main/View/RatingPopup/RatingPopupView.h"

#include "Engine/Scene/GameObject.h"
#include "Main/View/MainView.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/Settings.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::RatingPopup {

using ::Tavorin::Tessaro::Shared::Model::RatingRequest;
using ::Tavorin::Tessaro::Shared::Model::Settings;
using ::Tavorin::Tessaro::Shared::Model::Localizations::L10n;
using ::Tavorin::Tessaro::Shared::View::RequirePart;

Engine::Subscription RatingPopupView::Bind(Engine::GameObject* page, const char* button,
                                           void (RatingPopupView::*handler)()) {
    // The search is limited to the given page, since both button names occur on all three pages. A
    // missing page or button yields an empty subscription.
    auto* found = page ? RequirePart<Engine::Button>(*this, *page, {Parts::BUTTONS, button}) : nullptr;
    return found ? found->OnClick().Subscribe([this, handler] { (this->*handler)(); }) : Engine::Subscription{};
}

void RatingPopupView::Awake() {
    PopupView::Awake();
    SetVisibleCurrencyViewTypes(nullptr);
    enjoy_ = RequirePart(*this, Parts::ENJOY);
    rate_ = RequirePart(*this, Parts::RATE);
    feedback_ = RequirePart(*this, Parts::FEEDBACK);
    clicks_[0] = Bind(enjoy_.Get(), Parts::YES_BUTTON, &RatingPopupView::EnjoyPressed);
    clicks_[1] = Bind(enjoy_.Get(), Parts::NO_BUTTON, &RatingPopupView::NoEnjoyButtonPressed);
    clicks_[2] = Bind(rate_.Get(), Parts::YES_BUTTON, &RatingPopupView::RateButtonPressed);
    clicks_[3] = Bind(rate_.Get(), Parts::NO_BUTTON, &RatingPopupView::NoRateButtonPressed);
    clicks_[4] = Bind(feedback_.Get(), Parts::YES_BUTTON, &RatingPopupView::FeedbackButtonPressed);
    clicks_[5] = Bind(feedback_.Get(), Parts::NO_BUTTON, &RatingPopupView::NoFeedbackButtonPressed);
}

void RatingPopupView::Start() {
    auto* page = rate_.Get();
    if (auto* info = page ? RequirePart<Engine::TextLabel>(*this, *page, Parts::INFO) : nullptr)
        info->text = L10n::GetString(RATE_INFO);
}

void RatingPopupView::Open() {
    PopupView::Open();
    ShowPage(enjoy_.Get());
}

void RatingPopupView::ShowPage(Engine::GameObject* page) {
    for (auto* each : {enjoy_.Get(), rate_.Get(), feedback_.Get()})
        if (each) each->SetActive(each == page);
}

void RatingPopupView::EnjoyPressed() {
    PlayAnimationClip(openPopupAnimationClipName);
    ShowPage(rate_.Get());
}

void RatingPopupView::NoEnjoyButtonPressed() {
    PlayAnimationClip(openPopupAnimationClipName);
    ShowPage(feedback_.Get());
}

void RatingPopupView::RateButtonPressed() {
    // Checked before the store opens, so a tap on a closing popup does not open it again. ActOnce
    // would not do here, because it uses the press up and Done would then refuse to go on.
    if (!canAct()) return;
    if (auto* mainView = MainView::instance()) mainView->OpenStoreURL();
    Done(State::RATE);
}

void RatingPopupView::NoRateButtonPressed() { Done(State::NO_RATE); }

void RatingPopupView::FeedbackButtonPressed() {
    if (!canAct()) return;
    Settings::instance().SendEmail(L10n::GetString(FEEDBACK_SUBJECT), L10n::GetString(FEEDBACK_TEXT));
    Done(State::FEEDBACK);
}

void RatingPopupView::NoFeedbackButtonPressed() { Done(State::NO_FEEDBACK); }

void RatingPopupView::Done(State state) {
    // Lets one answer through per opening, so a second tap neither sends nor navigates again. The
    // plain close button goes to ClosePressed directly and sends no answer.
    if (!ActOnce()) return;
    RatingRequest::instance().Send(state);
    ClosePressed();
    if (auto* mainView = MainView::instance()) mainView->OpenMenuMap();
}

}  // namespace Tavorin::Tessaro::Main::View::RatingPopup
