#pragma once
// The clock of a Time level: the time left as "m:ss", a clock face that fills as the time
// runs out, and the end info from 10 seconds on. The clock's span is fixed by the first
// positive reading after a level load, and again when time arrives after the clock ran out.
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Rendering/Image.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Game/View/Hud/LevelTopPanelModeView.h"

namespace Tavorin::Tessaro::Game::View::Hud {

class LevelTimerView final : public LevelTopPanelModeView {
public:
    // The CLOCK's FILLED_CONTENT runs down with the time.
    struct Parts : LevelTopPanelModeView::Parts {
        static constexpr const char* TEXT = "Text";
        static constexpr const char* CLOCK = "Clock";
        static constexpr const char* FILLED_CONTENT = "FilledContent";
        static constexpr const char* TIME_ADDED = "TimeAdded";
        static constexpr const char* ADD_TEXT = "AddText";
        static constexpr const char* TIMER_END_INFO = "TimerEndInfo";
    };
    static constexpr int END_INFO_SECONDS = 10;  // shown at this many seconds or fewer
    static constexpr float TIME_ADDED_DURATION = 3;

    // An active copy of "TimeAdded" where it stands; it goes after 3 s.
    Engine::GameObject& PlayTimeAddedAnimation();
    // What one frame shows: the text, the fill and the end info of the held level.
    void Refresh();
    // The part of the span that has run out, 0 (an empty clock) while no span is known.
    static float FillAmount(int totalSeconds, int remainingSeconds);

    int remainingSeconds() const { return remainingSeconds_; }
    int totalSeconds() const { return totalSeconds_; }
    Engine::TextLabel* textText() const { return textText_.Get(); }
    Engine::Image* clockFilledContentImage() const { return clockFilledContentImage_.Get(); }
    Engine::GameObject* timerEndInfoChild() const { return timerEndInfoChild_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Changes the label only when the shown text changes, so it is laid out again only then.
    void SetText(const std::string& text);

    Engine::Ref<Engine::TextLabel> textText_;
    Engine::Ref<Engine::Image> clockFilledContentImage_;
    Engine::Ref<Engine::GameObject> timeAddedChild_;
    Engine::Ref<Engine::GameObject> timerEndInfoChild_;
    int remainingSeconds_ = 0;
    int totalSeconds_ = 0;
    Engine::Subscription levelLoaded_;
};

}  // namespace Tavorin::Tessaro::Game::View::Hud
