/*
 * Shows one currency's value and animates its changes: a gain as icons that fly to the counter and
 * raise the number step by step, a loss as a count-down. Awake binds the counter to the currency
 * its object is named after; OnChanged then animates a change, writes it or leaves it for
 * OnEnable. An animation starts from the number read back from the text, so one that is cut short
 * goes on from what the player sees. CancelAnimations raises animateIncreaseId_, and icon routines
 * holding an older id quit at their next check.
 */
#include "Main/View/CurrenciesPanel/CurrencyView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <regex>
#include <string>

#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Image.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Tweens/Tween.h"
#include "Main/View/CurrenciesPanel/CurrenciesPanelView.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/MagnetPullComponent.h"
#include "Shared/View/SortingLayers.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::CurrenciesPanel {

using Engine::GameObject;
using Shared::Model::Currencies::Currency;

namespace {

constexpr float kIconFadeInSeconds = 0.2f;
constexpr float kFirstIconDelayPerIcon = 0.03f;
constexpr float kIconDelayStep = 0.02f;
constexpr float kIconInterval = 0.03f;
// The icons' drift, in screen pixels a frame: a slow start to the left that dies away.
constexpr float kDriftMinX = -0.3f, kDriftMaxX = -0.1f, kDriftY = 0.005f;

bool EndsWith(const std::string& text, std::string_view suffix) {
    // The size is compared first, since the unsigned subtraction would wrap for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

namespace {
constexpr std::uint64_t PRESENTATION_SEED = 0x6a09e667f3bcc908ULL;
}  // namespace

// One generator for all counters with a fixed seed: after ResetPresentationRandom the same draws
// give the same icon positions.
Engine::Random& CurrencyView::presentationRandom() {
    static Engine::Random random(PRESENTATION_SEED);
    return random;
}

void CurrencyView::ResetPresentationRandom() { presentationRandom().Seed(PRESENTATION_SEED); }

// Inside a panel the wanted state counts, not the fade: a panel that is fading out is already
// hidden here, so a gain in that time is put off.
bool CurrencyView::visible() const {
    const auto* panel = GetGameObject().GetComponentInParent<CurrenciesPanelView>();
    if (!panel) return GetGameObject().ActiveInHierarchy();
    return panel->visible() && GetGameObject().ActiveSelf();
}

void CurrencyView::Awake() {
    log_ = Shared::Model::Log(typeid(*this));
    static const std::regex pattern(R"(^(\w+)Currency$)");
    const std::string name = GetGameObject().Name();
    std::smatch match;
    // An object named "CoinsCurrency" binds to the currency of that type name. With any other name
    // currency_ stays null, which the methods below allow for.
    if (std::regex_match(name, match, pattern)) {
        currency_ = &Currency::FindOrInitializeByTypeName(match[1].str() + "Currency");
        currency_->Save();
        onChanged_ = currency_->OnChanged().Subscribe([this](Currency& changed) { OnChanged(changed); });
        // The counter keeps the one icon of its own currency.
        const std::string iconName = currency_->name() + Parts::ICON_SUFFIX;
        // Icons of other currencies are switched off. The own one is kept as the template of the
        // flying icons and as their target.
        for (GameObject* child : GetGameObject().Children()) {
            if (!EndsWith(child->Name(), Parts::ICON_SUFFIX)) continue;
            const bool own = child->Name() == iconName;
            child->SetActive(own);
            if (own) iconGameObject_ = child;
        }
    }
    addButtonChild_ = ::Tavorin::Tessaro::Shared::View::OptionalPart(GetGameObject(), Parts::ADD_BUTTON);
    button_ = GetGameObject().GetComponent<Engine::Button>();
    if (!hasButton()) {
        Engine::Destroy(addButtonChild_.Get());
        addButtonChild_.Reset();
        if (button_) button_->SetEnabled(false);
        button_.Reset();
    }
    // Without a label SetValue writes nothing, and GetAnimationStartValue falls back to the
    // model's value without a warning.
    if (showsNumber())
        textCounterText_ = ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::TextLabel>(*this, Parts::TEXT_COUNTER);
}

void CurrencyView::OnDestroy() {
    BaseView::OnDestroy();
    onChanged_.Reset();
    currency_ = nullptr;
}

void CurrencyView::OnEnable() {
    UpdateButtonState();
    if (!valueChangedWhileDisabled_) {
        UpdateValue();
    } else if (dynamic_cast<Shared::Model::Currencies::DiamondsCurrency*>(currency_)) {
        // Diamonds never animate a change made while they were hidden.
        valueChangedWhileDisabled_ = false;
        UpdateValue();
    } else {
        // Catches up on a gain made while hidden. The flag is cleared first, so the next time the
        // counter is shown it just writes the value.
        valueChangedWhileDisabled_ = false;
        AnimateToChangedValue(GetAnimationStartValue(), currency_ ? currency_->value() : 0);
    }
}

void CurrencyView::OnDisable() {
    // Flights and the count-down stop with the counter; shown again, it starts from the model.
    CancelAnimations();
}

void CurrencyView::OnChanged(Currency& changed) {
    const int start = GetAnimationStartValue();
    const int end = changed.value();
    if (visible()) {
        log_.Debug("visible - update now");
        AnimateToChangedValue(start, end);
    } else if (start >= end) {
        // A hidden counter takes a loss at once but keeps its old text for a gain: with 50 shown
        // and 80 in the model, 50 stays, and OnEnable later counts up from it.
        UpdateValue();
    } else {
        log_.Debug("no visible and increasing - update later");
        valueChangedWhileDisabled_ = true;
    }
}

int CurrencyView::GetAnimationStartValue() {
    const std::string text = textCounterText_ ? textCounterText_->text : std::string();
    // Takes the digits before an optional slash: "5/30" gives 5. Other text, or a number too large
    // for int, is logged and replaced by the model's value.
    static const std::regex pattern(R"(^(\d+)(/.*)?$)");
    std::smatch match;
    if (std::regex_match(text, match, pattern)) {
        int shown = 0;
        const std::string digits = match[1].str();
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), shown);
        if (error == std::errc() && end == digits.data() + digits.size()) return shown;
    }
    if (!text.empty()) log_.Warning("Invalid format getting animation start value: '" + text + "'");
    return currency_ ? currency_->value() : 0;
}

// Leaves the text at the last step written. Icons in flight are not removed here; their timed
// Destroy takes them away.
void CurrencyView::CancelAnimations() {
    if (valueTweenerId_ != 0) Engine::Tween::Cancel(valueTweenerId_);
    valueTweenerId_ = 0;
    animating_ = false;
    ++animateIncreaseId_;
}

void CurrencyView::AnimateToChangedValue(int startValue, int endValue) {
    log_.Debug("AnimateToChangedValue: animate to " + std::to_string(currency_ ? currency_->value() : endValue));
    // Comes before the new animation, so that steps of the old one cannot overwrite its numbers.
    CancelAnimations();
    animating_ = true;
    if (startValue == endValue) {
        log_.Debug("AnimateToChangedValue: already at " + std::to_string(endValue));
        // Nothing runs that would end the animation, so it ends here.
        animating_ = false;
        return;
    }
    if (!GetGameObject().ActiveInHierarchy()) {
        // No routine or tween can run on a hidden counter: show the value as it is.
        UpdateValue();
        animating_ = false;
        return;
    }
    if (startValue < endValue) {
        StartRoutine(AnimateToIncreasedValueCo(startValue, endValue));
    } else {
        AnimateToValue(startValue);
    }
}

void CurrencyView::AnimateToValue(int startValue) {
    valueTweenerUpdateCount_ = 0;
    const Engine::Ref<CurrencyView> self(this);
    // Counts to the model's current value, which is why no end value is passed in.
    const float endValue = currency_ ? static_cast<float>(currency_->value()) : 0.0f;
    auto tween = Engine::Tween::Value(GetGameObject(), static_cast<float>(startValue), endValue, COUNT_DOWN_SECONDS,
                                      [self](float value) {
                                          if (!self) return;
                                          // The count starts at 0, so the first update writes and
                                          // then one in every COUNT_DOWN_WRITE_EVERY. The final
                                          // UpdateValue makes up for skipped updates and for float
                                          // rounding of large values.
                                          if (self->valueTweenerUpdateCount_ % COUNT_DOWN_WRITE_EVERY == 0)
                                              self->SetValue(static_cast<int>(std::lround(value)));
                                          ++self->valueTweenerUpdateCount_;
                                      });
    tween.SetEase(Engine::Ease::OutCubic).OnComplete([self] {
        if (!self) return;
        self->valueTweenerId_ = 0;
        // The model may have moved on while the number counted down.
        self->UpdateValue();
        self->animating_ = false;
    });
    valueTweenerId_ = tween.Id();
}

Engine::Routine CurrencyView::AnimateToIncreasedValueCo(int startValue, int endValue) {
    const std::int32_t id = animateIncreaseId_;
    co_await Engine::NextFrame{};
    // A cancel during the frame's wait, such as a second change, ends this routine before its
    // sound and icons.
    if (id != animateIncreaseId_) co_return;
    if (auto* audio = Shared::View::AudioManager::instance()) audio->PlayEffectSound(valueIncreaseSound);
    // In 64 bits: diff times the step number leaves the int range for gains of a few hundred million.
    const std::int64_t diff = static_cast<std::int64_t>(endValue) - startValue;
    const int n = static_cast<int>(std::min<std::int64_t>(diff, MAX_FLYING_ICONS));
    for (int i = 0; i < n; ++i) {
        if (id != animateIncreaseId_) co_return;
        // The steps share the gain out evenly and the last is exactly endValue. If
        // MAX_FLYING_ICONS were 4, a gain from 100 to 110 would show 102, 105, 107 and 110.
        const auto step = static_cast<int>(startValue + diff * (i + 1) / n);
        // Each icon waits longer than the one before. With three icons the delays are 0.09, 0.11
        // and 0.13 s; spawned 0.03 s apart, they set off at about 0.09, 0.14 and 0.19 s, so they
        // land one by one in step order.
        const float delay = kFirstIconDelayPerIcon * n + kIconDelayStep * i;
        StartRoutine(SpawnAndAnimateIconCo(iconGameObject_, step, delay, id, i == n - 1));
        co_await Engine::WaitForSeconds{kIconInterval};
    }
}

GameObject* CurrencyView::SpawnParent() const {
    // An override left behind by a popup that closed without clearing it would hide the icons.
    if (GameObject* override = spawnTargetOverride.Get(); override && override->ActiveInHierarchy()) return override;
    // May be empty; the number then steps up without icons.
    return spawnTarget.Get();
}

// Builds a bare object that takes over only the template's picture and size: a 50 x 80 icon gets
// the scale 0.5, 0.8. It is no raycast target, so a flying icon does not catch presses meant for
// what lies under it.
GameObject& CurrencyView::CloneIcon(const GameObject& iconTemplate, GameObject& parent) {
    GameObject& clone = GameObject::Create(iconTemplate.Name(), &parent);
    auto& image = clone.AddComponent<Engine::Image>();
    image.raycastTarget = false;
    if (const auto* source = iconTemplate.GetComponent<Engine::Image>()) {
        image.sprite = source->sprite;
        image.type = source->type;
        image.preserveAspect = source->preserveAspect;
        image.color = source->color;
    }
    // Without a rectangle an image draws 100 x 100 units about its object: scale it to the icon's size.
    if (const auto* rect = iconTemplate.GetComponent<Engine::RectTransform>())
        clone.GetTransform().SetLocalScale({rect->Rect().width / 100, rect->Rect().height / 100, 1});
    return clone;
}

Engine::Routine CurrencyView::SpawnAndAnimateIconCo(Engine::Ref<GameObject> iconTemplate, int updatedValue,
                                                    float initialDelay, std::int32_t id, bool lastAnimation) {
    if (id != animateIncreaseId_) co_return;
    GameObject* parent = SpawnParent();
    if (!parent || !iconTemplate) {
        // Nowhere to fly from: the step is shown at once.
        if (updatedValue >= 0) SetValue(updatedValue);
        // The last step has to end the animation on this path too, as no landing will.
        if (lastAnimation) animating_ = false;
        co_return;
    }
    GameObject& clone = CloneIcon(*iconTemplate, *parent);
    const Engine::Ref<GameObject> flying(&clone);
    // Scheduled before the first wait, so the clone goes away even when a cancel makes this
    // routine return early.
    Engine::Destroy(&clone, initialDelay + FLIGHT_SECONDS + TRAIL_SECONDS);
    if (const auto* canvas = parent->GetComponentInParent<Engine::Canvas>())
        Shared::View::SortingLayers::Set(clone, canvas->sortingLayerName, canvas->sortingOrder);

    Engine::Random& random = presentationRandom();
    const float x = static_cast<float>(random.Range(140, 150));
    const float y = static_cast<float>(random.Range(-60, 60));
    clone.GetTransform().SetLocalPosition({x, y, 0});
    auto* image = clone.GetComponent<Engine::Image>();
    // Starts transparent, replacing the colour CloneIcon copied, and the tween fades it in.
    image->color = Engine::Color{1, 1, 1, 0};
    Engine::Tween::Alpha(clone, 1, kIconFadeInSeconds);

    const auto* camera = Engine::Camera::Main();
    // Turns the drift from pixels into world units; without a camera one pixel counts as one unit.
    const float worldPerPixel = camera ? camera->WorldUnitsPerPixel() : 1;
    auto& magnet = clone.AddComponent<Shared::View::MagnetPullComponent>();
    magnet.velocity = Engine::Vector3{random.Range(kDriftMinX, kDriftMaxX), kDriftY, 0} * worldPerPixel;
    // Worked out anew for each pull, so the flight aims at where the counter's icon is when it
    // sets off. Without an icon the counter's own position serves.
    const auto target = [this] {
        return iconGameObject_ ? iconGameObject_->GetTransform().Position() : GetTransform().Position();
    };
    // Drifts and slows down while the icons before it appear...
    magnet.PullTo(target(), 0, 0.95f, 10);
    co_await Engine::WaitForSeconds{initialDelay};
    if (id != animateIncreaseId_ || !flying) co_return;
    // ...then lands on the counter icon.
    magnet.PullTo(target(), 0.00001f, 1, FLIGHT_SECONDS);
    co_await Engine::WaitForSeconds{FLIGHT_SECONDS};
    if (id != animateIncreaseId_ || !flying) co_return;

    // Only the picture goes on landing; the object lives on for TRAIL_SECONDS until its timed
    // Destroy.
    image->SetEnabled(false);
    if (updatedValue >= 0) {
        SetValue(updatedValue);
        if (lastAnimation) animating_ = false;
    }
}

// The panel sets hideButton and then calls this. The button component follows that flag alone,
// while the add sign also needs offersMore().
void CurrencyView::UpdateButtonState() {
    if (!hasButton()) return;
    if (button_) button_->SetEnabled(!hideButton);
    if (addButtonChild_) addButtonChild_->SetActive(!hideButton && offersMore());
}

void CurrencyView::UpdateValue() {
    // Without a currency the text stays as it is.
    if (currency_) SetValue(currency_->value());
}

void CurrencyView::SetValue(int value) {
    if (textCounterText_) textCounterText_->text = std::to_string(value);
}

}  // namespace Tavorin::Tessaro::Main::View::CurrenciesPanel
