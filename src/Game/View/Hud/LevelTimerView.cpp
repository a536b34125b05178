/*
 * Polls the held level once a frame and turns its remaining seconds into label text, a fill amount
 * and the end info. Start hides the two occasional children and subscribes to level loads; from
 * then on Update drives everything through Refresh. The last reading is kept between frames,
 * because a step from zero to a positive one is what fixes the span.
 */
#include "Game/View/Hud/LevelTimerView.h"

#include <algorithm>

#include "Game/Model/Levels/Level.h"
#include "Game/View/Hud/HudChildren.h"
#include "Game/View/LevelViewEvents.h"
#include "Shared/Model/DateTimeUtil.h"

namespace Tavorin::Tessaro::Game::View::Hud {

void LevelTimerView::Awake() {
    textText_ = &RequiredChildComponent<Engine::TextLabel>(*this, Parts::TEXT);
    clockFilledContentImage_ =
        &RequiredChildComponent<Engine::Image>(*this, std::string(Parts::CLOCK) + "/" + Parts::FILLED_CONTENT);
    timeAddedChild_ = &RequiredChild(*this, Parts::TIME_ADDED);
    timerEndInfoChild_ = &RequiredChild(*this, Parts::TIMER_END_INFO);
}

void LevelTimerView::Start() {
    timeAddedChild_->SetActive(false);
    timerEndInfoChild_->SetActive(false);
    // Zeroing both numbers makes the next positive reading start a new span; otherwise the fill
    // would be measured against the previous level's time.
    levelLoaded_ = LevelViewEvents::instance().OnLevelLoaded.Subscribe([this](Level& level) {
        SetLevel(&level);
        remainingSeconds_ = 0;
        totalSeconds_ = 0;
    });
}

void LevelTimerView::OnDestroy() {
    levelLoaded_.Reset();
    LevelTopPanelModeView::OnDestroy();
}

void LevelTimerView::Update() { Refresh(); }

void LevelTimerView::Refresh() {
    const Level* level = this->level();
    if (!level) {
        SetText("");
        clockFilledContentImage_->fillAmount = 0;
        timerEndInfoChild_->SetActive(false);
        return;
    }
    const int reading = level->remainingSeconds();
    // Must run before the stored reading is overwritten. After a load a first reading of 90 sets
    // the span to 90 and 89 leaves it; if the clock hits 0 and 15 seconds arrive, the span becomes
    // 15.
    if (remainingSeconds_ == 0 && reading > 0) totalSeconds_ = reading;
    remainingSeconds_ = reading;
    SetText(Shared::Model::DateTimeUtil::UntilString(static_cast<std::int64_t>(remainingSeconds_), false));
    clockFilledContentImage_->fillAmount = FillAmount(totalSeconds_, remainingSeconds_);
    const bool endInfo = remainingSeconds_ <= END_INFO_SECONDS;
    if (timerEndInfoChild_->ActiveSelf() != endInfo) timerEndInfoChild_->SetActive(endInfo);
}

float LevelTimerView::FillAmount(int totalSeconds, int remainingSeconds) {
    if (totalSeconds <= 0) return 0;
    // With 60 in total and 45 left this is 15 / 60 = 0.25; the casts prevent integer division.
    const float fill = static_cast<float>(totalSeconds - remainingSeconds) / static_cast<float>(totalSeconds);
    // Time added while the clock runs can take the reading above the span.
    return std::clamp(fill, 0.0f, 1.0f);
}

void LevelTimerView::SetText(const std::string& text) {
    if (textText_->text != text) textText_->text = text;
}

Engine::GameObject& LevelTimerView::PlayTimeAddedAnimation() {
    // The template stays inactive, so each call gets its own copy and several can overlap.
    Engine::GameObject& copy = Engine::Instantiate(*timeAddedChild_, &GetGameObject(), true);
    copy.SetActive(true);
    Engine::Destroy(&copy, TIME_ADDED_DURATION);
    return copy;
}

}  // namespace Tavorin::Tessaro::Game::View::Hud
