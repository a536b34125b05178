/*
 * Takes one wheel from idle turning to a delivered prize. Update turns the disc and decides when
 * Spin may be pressed; SpinPressed checks diamonds, network or video and starts SpinCo, which has
 * the model draw the prize, sets the destination and waits. Update then brakes the disc and moves
 * phase_ from Rolling to Landed, on which SpinCo plays the win, delivers the prize and calls the
 * popup's EndSpin. spinning_ is held from the press to the end of that path, unless Reset cuts it
 * short. A separate routine refreshes the descriptions.
 */
#include "Main/View/WheelOfFortunePopup/WheelOfFortuneView.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Main/Model/Shop/InfiniteEnergyShopItem.h"
#include "Main/View/CurrenciesPanel/CurrenciesPanelView.h"
#include "Main/View/MainView.h"
#include "Main/View/WheelOfFortunePopup/WheelOfFortunePopupView.h"
#include "Main/View/WheelOfFortunePopup/WheelSpinLaw.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/DateTimeUtil.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/NetworkUtil.h"
#include "Shared/Model/Trackings/Tracking.h"
#include "Shared/Model/VideoAds/VideoAdsManager.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::WheelOfFortunePopup {

namespace {
const ::Tavorin::Tessaro::Shared::Model::Log& log() {
    return ::Tavorin::Tessaro::Shared::Model::Log::Of<WheelOfFortuneView>();
}
using ::Tavorin::Tessaro::Shared::Model::NetworkUtil;
using ::Tavorin::Tessaro::Shared::Model::Localizations::L10n;
using ::Tavorin::Tessaro::Shared::Model::Trackings::Tracking;
using ::Tavorin::Tessaro::Shared::Model::VideoAds::VideoAdsManager;
using ::Tavorin::Tessaro::Shared::Model::VideoAds::VideoAdsShowReason;
using ::Tavorin::Tessaro::Shared::View::OptionalPart;
using ::Tavorin::Tessaro::Shared::View::RequirePart;

void Show(Engine::GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

// Time-outs of the waits inside a spin, so a routine that never ends cannot hold the popup.
constexpr float kIconFlightLimitSeconds = 5;
}  // namespace

// The object's name picks the model wheel, while freeWheel() goes by the price. If the lookup
// throws, wheelOfFortune_ stays null and Update, SpinPressed and RefreshDescriptions return at
// once.
void WheelOfFortuneView::Awake() {
    const bool free = GetGameObject().Name().find(Parts::FREE) != std::string::npos;
    try {
        wheelOfFortune_ = &WheelOfFortune::FindByMode(free ? WheelOfFortune::Mode::Free : WheelOfFortune::Mode::Premium);
    } catch (const std::exception& e) {
        log().Error(ToString() + ": no wheel - " + e.what());
    }
    popupView_ = GetGameObject().GetComponentInParent<WheelOfFortunePopupView>();
    wheelChild_ = RequirePart(*this, Parts::WHEEL);
    spinButton_ = RequirePart<Engine::Button>(*this, Parts::SPIN);
    spinOfflineChild_ = OptionalPart(GetGameObject(), Parts::SPIN_OFFLINE);
    descriptionChild_ = RequirePart(*this, Parts::DESCRIPTION);
    descriptionOfflineChild_ = OptionalPart(GetGameObject(), Parts::DESCRIPTION_OFFLINE);
    descriptionNextSpinChild_ = OptionalPart(GetGameObject(), Parts::DESCRIPTION_NEXT_SPIN);
    spinPriceText_ = OptionalPart<Engine::TextLabel>(GetGameObject(), {Parts::SPIN, Parts::PRICE, Parts::VALUE});
    if (auto* next = descriptionNextSpinChild_.Get()) descriptionNextSpinText_ = next->GetComponent<Engine::TextLabel>();
    // The order found here is the slice number: Reset gives slice k the k-th prize, and
    // indexOnWheel picks from the same list.
    sliceViews_ = GetGameObject().GetComponentsInChildren<WheelOfFortuneSliceView>(true);
    if (auto* button = spinButton_.Get()) {
        spinClick_ = button->OnClick().Subscribe([this] { SpinPressed(); });
        // Its picture is dimmed while the wheel waits: a spin button without one is a broken build.
        spinImage_ = RequirePart<Engine::Image>(*this, Parts::SPIN);
        if (auto* image = spinImage_.Get()) spinColor_ = image->color;
    }
    // Each wheel draws its landings from its own sequence.
    landingRandom_.Seed(free ? 0x5eed0f1ee7ULL : 0x5eed9a7ULL);
}

void WheelOfFortuneView::OnEnable() {
    StopRoutine(descriptions_);
    descriptions_ = StartRoutine(DescriptionsCo());
}

// StopAllRoutines may end a spin before its prize is delivered, and it ends the description loop
// too, so that loop is started again below. selected_ is left as it was.
void WheelOfFortuneView::Reset() {
    log().Debug("reset spin");
    // A video answer still to come holds the old number, so the callback in SpinPressed drops it.
    ++spinNumber_;
    StopAllRoutines();
    if (wheelOfFortune_) {
        const auto& items = wheelOfFortune_->items();
        for (std::size_t k = 0; k < sliceViews_.size(); ++k) {
            if (k < items.size()) sliceViews_[k]->Initialize(items[k]);
            sliceViews_[k]->SetActive(k == 0);
        }
    }
    // Turned directly and not through SetRotation, so going back to slice 0 makes no click.
    if (auto* disc = wheelChild_.Get()) disc->GetTransform().SetLocalRotation(0);
    if (auto* price = spinPriceText_.Get(); price && wheelOfFortune_)
        price->text = std::to_string(wheelOfFortune_->diamondsPrice());
    spinRotation_ = spinVelocity_ = spinAcceleration_ = 0;
    previousValue_ = 0;
    currentIndex_ = 0;
    spinning_ = videoShowing_ = false;
    phase_ = SpinPhase::None;
    lastSpinPressedAt_ = -1000;
    if (GetGameObject().ActiveInHierarchy()) descriptions_ = StartRoutine(DescriptionsCo());
}

bool WheelOfFortuneView::videoAvailable() const {
    return VideoAdsManager::instance().IsVideoAdAvailable(VideoAdsShowReason::WheelOfFortune);
}

// While a video shows, nothing here runs: the disc stands still but keeps its velocity for the
// spin that follows. Otherwise the disc moves by the old velocity, then the velocity is updated,
// and a rolling spin replaces it with the slow-down law's value.
void WheelOfFortuneView::Update() {
    if (videoShowing_ || !wheelOfFortune_) return;
    const float dt = Engine::Time::DeltaTime();
    const bool available = wheelOfFortune_->available();
    // From rest, 150 degrees per second squared gives the top speed of 120 after 0.8 seconds.
    // During a spin the selected wheel's acceleration is left alone, so the 0 set by SpinCo holds.
    if (selected_) {
        if (available && !spinning_) spinAcceleration_ = SPEED_UP_SPIN_ACCELERATION;
    } else if (spinVelocity_ > 0) {
        spinAcceleration_ = -SPEED_UP_SPIN_ACCELERATION;
    }
    // Needs more than 96 degrees per second (0.8 of 120) and more than 0.5 seconds since the last
    // press, so a refused press cannot be repeated at once.
    const bool spinAllowed = selected_ && !spinning_ && available &&
                             spinVelocity_ > SPIN_ALLOWED_VELOCITY_SHARE * MAX_SPIN_VELOCITY &&
                             Engine::Time::GameTime() - lastSpinPressedAt_ > SPIN_PRESS_PAUSE;
    // The free spin is watched for: its button waits for a video ("Please wait - getting video
    // content."); a video gone between this frame and the press still spins, without it.
    if (auto* button = spinButton_.Get()) button->SetInteractable(spinAllowed && (!freeWheel() || videoAvailable()));
    ShowSpinWaiting(!spinning_ && (!available || (freeWheel() && !videoAvailable())));
    if (spinVelocity_ > 0) {
        spinRotation_ += spinVelocity_ * dt;
        SetRotation(spinRotation_);
    }
    spinVelocity_ = std::clamp(spinVelocity_ + spinAcceleration_ * dt, 0.0f, MAX_SPIN_VELOCITY);
    if (phase_ == SpinPhase::Rolling) SlowDownTowardsDestination();
}

// Scales the colour saved in Awake, not the current one, so repeated waits do not darken it
// further: a red of 0.8 becomes 0.44, then 0.8 again.
void WheelOfFortuneView::ShowSpinWaiting(bool waiting) {
    if (waiting == spinWaiting_) return;
    spinWaiting_ = waiting;
    auto* image = spinImage_.Get();
    if (!image) return;
    const float k = waiting ? WAITING_SPIN_BRIGHTNESS : 1.0f;
    image->color = {spinColor_.r * k, spinColor_.g * k, spinColor_.b * k, spinColor_.a};
}

// A frame can step past the destination, so the angle is put back exactly on it. Testing this
// first also keeps a zero distance out of the division below.
void WheelOfFortuneView::SlowDownTowardsDestination() {
    if (spinRotation_ >= destination_) {
        spinVelocity_ = 0;
        spinRotation_ = destination_;
        SetRotation(destination_);
        phase_ = SpinPhase::Landed;
        return;
    }
    // Share of the way covered: going from 90 to 1170 degrees, an angle of 630 gives 540 / 1080 =
    // 0.5.
    const float t = (spinRotation_ - spinStart_) / (destination_ - spinStart_);
    spinVelocity_ = WheelSpinLaw::SlowDownVelocity(t, startVelocity_);
}

void WheelOfFortuneView::SetRotation(float angle) {
    if (auto* disc = wheelChild_.Get()) disc->GetTransform().SetLocalRotation(angle);
    previousValue_ = angle;
    previousTime_ = Engine::Time::GameTime();
    const int index = WheelSpinLaw::SliceAt(angle, static_cast<int>(sliceViews_.size()));
    // A frame long enough to pass several slices still clicks once, for the slice it ends on.
    if (index == currentIndex_) return;
    currentIndex_ = index;
    for (std::size_t k = 0; k < sliceViews_.size(); ++k) sliceViews_[k]->SetActive(static_cast<int>(k) == index);
    ++needleClicks_;
    if (auto* audio = ::Tavorin::Tessaro::Shared::View::AudioManager::instance(); audio && !needleAudioClip.path.empty())
        audio->PlayEffectSound(needleAudioClip);
    if (auto* popup = popupView_.Get()) popup->PlayNeedle(freeWheel());
}

// spinning_ is set before the checks, so a second press is dropped even while a video shows. Each
// refusal has to clear it again, or the wheel would take no press until a Reset. Refused presses
// are counted by the popup too.
void WheelOfFortuneView::SpinPressed() {
    if (spinning_ || !wheelOfFortune_) return;
    if (auto* popup = popupView_.Get()) popup->CountSpinPress();
    spinning_ = true;
    if (auto* button = spinButton_.Get()) button->SetInteractable(false);
    lastSpinPressedAt_ = Engine::Time::GameTime();
    auto& tracking = Tracking::instance();
    if (!freeWheel()) {
        if (::Tavorin::Tessaro::Shared::Model::Currencies::Currency::diamonds().value() < wheelOfFortune_->diamondsPrice()) {
            if (auto* mainView = MainView::instance()) mainView->OpenShopPopup();
            spinning_ = false;
            return;
        }
        tracking.TrackWheelOfFortune("pay_spin");
        Spin();
        return;
    }
    if (NetworkUtil::offline()) {
        spinning_ = false;
        // Refused where the press was made: an exception here would leave the frame loop.
        log().Warning("No Internet on spin!");
        return;
    }
    if (!videoAvailable()) {
        tracking.TrackWheelOfFortune("free_spin_without_video");
        Spin();
        return;
    }
    // Set before the call: if the answer came inside it, setting the flag afterwards would leave
    // it on and freeze Update.
    videoShowing_ = true;
    const unsigned spin = spinNumber_;
    Engine::Ref<WheelOfFortuneView> self(this);
    tracking.TrackWheelOfFortune("free_spin_with_video");
    // The manager answers every show once, also a refused or a silent one after its time-out.
    VideoAdsManager::instance().ShowVideoAd(VideoAdsShowReason::WheelOfFortune, [self, spin](bool completed) {
        WheelOfFortuneView* view = self.Get();
        // A popup reset or gone since then has nothing left to spin.
        if (!view || view->spinNumber_ != spin) return;
        view->videoShowing_ = false;
        if (completed && view->GetGameObject().ActiveInHierarchy()) {
            view->Spin();
        } else {
            log().Debug("The wheel's video was not watched to its end - no spin");
            view->spinning_ = false;
        }
    });
}

void WheelOfFortuneView::Spin() { StartRoutine(SpinCo()); }

Engine::Routine WheelOfFortuneView::SpinCo() {
    auto* popup = popupView_.Get();
    // Has to be paired with EndSpin, which both exits below call; without it the popup would go on
    // refusing to close.
    if (popup) popup->StartSpin(*this);
    if (auto* button = spinButton_.Get()) button->SetInteractable(false);
    const Model::WheelsOfFortune::WheelOfFortuneItem* item = nullptr;
    try {
        item = &wheelOfFortune_->Spin();
    } catch (const std::exception& e) {
        log().Error(std::string("The wheel did not spin: ") + e.what());
        spinning_ = false;
        if (popup) popup->EndSpin(*this);
        co_return;
    }
    const int slices = static_cast<int>(sliceViews_.size());
    // Dropping full turns leaves the disc where it is and keeps the float small over many spins:
    // 3725 becomes 125.
    spinRotation_ = std::fmod(spinRotation_, 360.0f);
    spinStart_ = spinRotation_;
    const float spread = WheelSpinLaw::MaxLandingOffset(slices);
    // The offset, up to spread either way, only varies where in the slice the needle stops; the
    // model has already fixed the prize.
    destination_ = WheelSpinLaw::Destination(spinStart_, item->indexOnWheel, slices, landingRandom_.Range(-spread, spread));
    startVelocity_ = spinVelocity_;
    spinAcceleration_ = 0;
    phase_ = SpinPhase::Rolling;
    // Landed is set only by SlowDownTowardsDestination, so a wheel that gets no updates waits
    // here.
    co_await Engine::WaitUntil{[this] { return phase_ == SpinPhase::Landed; }};

    if (item->indexOnWheel >= 0 && item->indexOnWheel < slices) sliceViews_[item->indexOnWheel]->PlayWin();
    if (dynamic_cast<const Model::Shop::InfiniteEnergyShopItem*>(item->shopItem())) {
        auto* panel = CurrenciesPanel::CurrenciesPanelView::instance();
        CurrenciesPanel::EnergyCurrencyView* energy = nullptr;
        try {
            if (panel) energy = &panel->GetCurrencyView<CurrenciesPanel::EnergyCurrencyView>();
        } catch (const std::exception& e) {
            log().Warning(std::string("No energy counter to fly the prize into: ") + e.what());
        }
        if (energy && energy->GetGameObject().ActiveInHierarchy()) {
            // The flight runs on the counter's view and is waited for at most 5 game seconds.
            // Delivery follows either way, so a flight that hangs only delays the prize.
            const auto flight = energy->StartRoutine(energy->AnimateInfiniteEnergyIconCo());
            const double giveUpAt = Engine::Time::GameTime() + kIconFlightLimitSeconds;
            // Named: the predicate owns a handle (see the engine's rule on awaited predicates).
            Engine::WaitUntil flightOver{
                [flight, giveUpAt] { return !flight.IsRunning() || Engine::Time::GameTime() >= giveUpAt; }};
            co_await flightOver;
        }
    }
    // Delivered before the premium wheel's rest, so a Reset during those 1.5 seconds comes after
    // the prize was handed over.
    wheelOfFortune_->DeliverPendingItem();
    if (!freeWheel()) co_await Engine::WaitForSeconds{PREMIUM_REST_SECONDS};
    phase_ = SpinPhase::None;
    // Cleared before EndSpin, so popup code that asks spinning() there finds this wheel at rest.
    spinning_ = false;
    if (popup) popup->EndSpin(*this);
}

// Has no exit of its own: it runs until OnEnable or Reset stops it. Refreshing before the first
// wait sets the texts without delay.
Engine::Routine WheelOfFortuneView::DescriptionsCo() {
    while (true) {
        RefreshDescriptions();
        co_await Engine::WaitForSeconds{DESCRIPTION_REFRESH_SECONDS};
    }
}

void WheelOfFortuneView::RefreshDescriptions() {
    if (!wheelOfFortune_) return;
    using ::Tavorin::Tessaro::Shared::Model::DateTimeUtil;
    const bool available = wheelOfFortune_->available();
    if (descriptionNextSpinChild_) {
        const bool video = videoAvailable();
        const bool ready = video && available;
        Show(descriptionChild_.Get(), ready && !spinning_);
        Show(descriptionNextSpinChild_.Get(), !ready && !spinning_);
        if (auto* label = descriptionNextSpinText_.Get()) {
            // The time is tested first: with neither a spin nor a video ready, the label shows the
            // countdown. With both ready the old text stays, as the label is hidden then.
            if (!available)
                label->text = L10n::GetString("Your next free spin is available in:\n{0}",
                                              DateTimeUtil::UntilString(wheelOfFortune_->nextSpinAt(), true));
            else if (!video)
                label->text = L10n::GetString("Please wait - getting video content.");
        }
    }
    // Comes last because being offline overrides the block above: descriptions it has just shown
    // are hidden again in the same pass.
    if (spinOfflineChild_) {
        const bool offline = NetworkUtil::offline();
        Show(spinOfflineChild_.Get(), offline);
        Show(descriptionOfflineChild_.Get(), offline);
        if (auto* button = spinButton_.Get()) Show(&button->GetGameObject(), !offline);
        if (offline) {
            Show(descriptionChild_.Get(), false);
            Show(descriptionNextSpinChild_.Get(), false);
        }
    }
}

}  // namespace Tavorin::Tessaro::Main::View::WheelOfFortunePopup
