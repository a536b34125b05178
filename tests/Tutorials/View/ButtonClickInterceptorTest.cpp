// A tutorial script takes a real button's click and gives it back: the player's tap reaches
// only the script, Reset gives the button its own listeners back once however often it is
// called, Invoke then clicks the button as the player would, and a button destroyed with its
// popup is skipped rather than written to.
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Button.h"
#include "Tutorials/View/ButtonClickInterceptor.h"

namespace Tavorin::Tessaro::Tutorials::View {
namespace {

class ButtonClickInterceptorTest : public ::testing::Test {
protected:
    ButtonClickInterceptorTest() { clicks = button.OnClick().Subscribe([this] { ++own; }); }

    Engine::Headless::TestApp app;
    Engine::GameObject& object = Engine::GameObject::Create("Play");
    Engine::Button& button = object.AddComponent<Engine::Button>();
    Engine::Subscription clicks;
    int own = 0;
    int intercepted = 0;
};

TEST_F(ButtonClickInterceptorTest, aClickReachesTheScriptAloneUntilResetThenTheButtonsOwnOnce) {
    ButtonClickInterceptor interceptor(button, [this](ButtonClickInterceptor&) { ++intercepted; });
    button.Click();
    interceptor.Invoke();  // while intercepted a click is the script's again
    EXPECT_EQ(intercepted, 2);
    EXPECT_EQ(own, 0);

    interceptor.Reset();
    interceptor.Reset();
    EXPECT_FALSE(button.HasClickInterceptor());
    interceptor.Invoke();
    EXPECT_EQ(own, 1);
    EXPECT_EQ(intercepted, 2);
}

// The pattern of the scripts: on the click, reset and fire, so the button's own action follows.
TEST_F(ButtonClickInterceptorTest, resetAndInvokeFromTheHandlerRunsTheButtonsActionOnce) {
    ButtonClickInterceptor interceptor(button, [this](ButtonClickInterceptor& self) {
        ++intercepted;
        self.ResetAndInvoke();
    });
    button.Click();
    button.Click();
    EXPECT_EQ(intercepted, 1);
    EXPECT_EQ(own, 2);
}

TEST_F(ButtonClickInterceptorTest, interceptorsOnOneButtonGiveBackInAnyOrderWithoutAStaleHandler) {
    int second = 0;
    auto first = std::make_unique<ButtonClickInterceptor>(button, [this](ButtonClickInterceptor&) { ++intercepted; });
    auto later = std::make_unique<ButtonClickInterceptor>(button, [&](ButtonClickInterceptor&) { ++second; });
    button.Click();
    EXPECT_EQ(second, 1);
    // The first goes before the later one: the later one gives back the handler of a gone
    // interceptor, which must not call into freed memory but hand the click to the button.
    first.reset();
    later.reset();
    button.Click();
    button.Click();
    EXPECT_EQ(intercepted, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(own, 2);
    EXPECT_FALSE(button.HasClickInterceptor());
}

TEST_F(ButtonClickInterceptorTest, aButtonDestroyedWithItsPopupIsSkipped) {
    ButtonClickInterceptor interceptor(button, [this](ButtonClickInterceptor&) { ++intercepted; });
    Engine::Destroy(&object);
    app.RunFrames(1);
    EXPECT_EQ(interceptor.button(), nullptr);
    interceptor.Reset();
    interceptor.Invoke();
    EXPECT_FALSE(interceptor.intercepting());
    EXPECT_EQ(intercepted, 0);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Tutorials::View
