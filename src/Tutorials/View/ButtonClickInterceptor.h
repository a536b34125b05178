#pragma once
// Takes over a real button's click for a tutorial script: from construction on, a click reaches
// only `clickHandler`; Reset gives the button its own click back, Invoke clicks it as the player
// would. The interceptor holds the button by handle, so a button destroyed with its popup is
// skipped, and its destruction gives the click back, so no path leaves a button taken.
#include <functional>
#include <memory>

#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"

namespace Tavorin::Tessaro::Tutorials::View {

class ButtonClickInterceptor {
public:
    using ClickHandler = std::function<void(ButtonClickInterceptor&)>;

    ButtonClickInterceptor(Engine::Button& button, ClickHandler clickHandler);
    ~ButtonClickInterceptor();
    ButtonClickInterceptor(const ButtonClickInterceptor&) = delete;
    ButtonClickInterceptor& operator=(const ButtonClickInterceptor&) = delete;

    // Gives the button back what it had before; later calls do nothing.
    void Reset();
    // Clicks the button as a tap would: while intercepted that reaches the handler again. A
    // button switched off (by a script's UI disabling) runs its own listeners all the same.
    void Invoke();
    void ResetAndInvoke();

    Engine::Button* button() const { return button_.Get(); }
    bool intercepting() const { return intercepting_; }

private:
    Engine::Ref<Engine::Button> button_;
    ClickHandler clickHandler_;
    Engine::Button::ClickInterceptor oldInterceptor_;
    bool intercepting_ = false;
    std::shared_ptr<ButtonClickInterceptor*> self_;
};

}  // namespace Tavorin::Tessaro::Tutorials::View
