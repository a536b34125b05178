#include "Tutorials/View/ButtonClickInterceptor.h"

namespace Tavorin::Tessaro::Tutorials::View {

ButtonClickInterceptor::ButtonClickInterceptor(Engine::Button& button, ClickHandler clickHandler)
    : button_(&button), clickHandler_(std::move(clickHandler)), self_(std::make_shared<ButtonClickInterceptor*>(this)) {
    // Interceptors on one button that are not reset last-in first-out can leave this handler on
    // the button after the interceptor has gone: it then steps aside and the click is the
    // button's own again.
    oldInterceptor_ = button.SwapClickInterceptor([weak = std::weak_ptr<ButtonClickInterceptor*>(self_),
                                                   owner = Engine::Ref<Engine::Button>(&button)] {
        const auto self = weak.lock();
        if (!self) {
            if (Engine::Button* gone = owner.Get()) {
                gone->SwapClickInterceptor({});
                gone->OnClick().Invoke();
            }
            return;
        }
        // A copy: the handler may reset and drop this interceptor.
        const ClickHandler handler = (*self)->clickHandler_;
        if (handler) handler(**self);
    });
    intercepting_ = true;
}

ButtonClickInterceptor::~ButtonClickInterceptor() {
    Reset();
    self_.reset();
}

void ButtonClickInterceptor::Reset() {
    if (!intercepting_) return;
    intercepting_ = false;
    // A button gone with its popup has nothing to give back.
    if (Engine::Button* button = button_.Get()) button->SwapClickInterceptor(std::move(oldInterceptor_));
    oldInterceptor_ = nullptr;
}

void ButtonClickInterceptor::Invoke() {
    Engine::Button* button = button_.Get();
    if (!button) return;
    if (button->Interactable() && button->IsActiveAndEnabled()) {
        button->Click();
        return;
    }
    // The script switched the button off with the rest of the UI while its step faded; the
    // press it passes on still does what the button does.
    button->OnClick().Invoke();
}

void ButtonClickInterceptor::ResetAndInvoke() {
    Reset();
    Invoke();
}

}  // namespace Tavorin::Tessaro::Tutorials::View
