// A button's click sound and its double-click guard: a second tap within 0.5 s does nothing,
// the guard lifts on its own or when the component is disabled, and a button the game made
// non-interactable afterwards stays so when the component is disabled later.
#include <gtest/gtest.h>

#include "Engine/Audio/SilentAudioDevice.h"
#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Button.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/UI/ButtonSound.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Shared::View::UI {
namespace {

using Engine::GameObject;

// Most tests press a Button that carries a ButtonSound and compare two counts: clicks that reached
// a subscriber and sounds recorded by a silent device. The guard works by making the button
// non-interactable, so a blocked click adds to neither count. SetUp must build the AudioManager
// before the button and then run a frame, because the sound is hooked to the click only in Start.
// Game time is moved by hand to land before or after the guard's end. The later tests cover the
// pair of objects that mirrors the button's state, and a component with no button beside it.
class ButtonSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The audio device is global, so the former one is kept for TearDown to put back.
        previous = Engine::Audio::SetDevice(device);
        auto& audio = GameObject::Create("Audio");
        // Held inactive until its four child sources exist, so the manager does not wake before
        // they are there.
        audio.SetActive(false);
        for (const char* child : {"Effects", "LoopingEffect", "MapBackground", "GameBackground"})
            GameObject::Create(child, &audio).AddComponent<Engine::AudioSource>();
        audio.AddComponent<AudioManager>();
        audio.SetActive(true);

        auto& object = GameObject::Create("Play");
        button = &object.AddComponent<Engine::Button>();
        sound = &object.AddComponent<ButtonSound>();
        sound->clickSound = {"Audio/Click"};
        clicks = button->OnClick().Subscribe([this] { ++clickCount; });
        app.RunFrames(1);  // Start hooks the click
    }
    void TearDown() override { Engine::Audio::SetDevice(previous); }
    std::size_t SoundsPlayed() const { return device->Played().size(); }

    Engine::Headless::TestApp app;
    std::shared_ptr<Engine::SilentAudioDevice> device = std::make_shared<Engine::SilentAudioDevice>();
    std::shared_ptr<Engine::IAudioDevice> previous;
    Engine::Button* button = nullptr;
    ButtonSound* sound = nullptr;
    int clickCount = 0;
    // The callback writes to clickCount through `this`. As the last member, the subscription is
    // destroyed first, before the counter it uses.
    Engine::Subscription clicks;
};

TEST_F(ButtonSoundTest, aSecondClickWithinHalfASecondDoesNothingAndOneAfterItWorks) {
    button->Click();
    EXPECT_EQ(clickCount, 1);
    ASSERT_EQ(SoundsPlayed(), 1u);
    EXPECT_EQ(device->Played()[0].clip.path, "Audio/Click");
    EXPECT_FALSE(button->Interactable());
    app.AdvanceGameSeconds(0.3f);
    button->Click();
    EXPECT_EQ(clickCount, 1);
    EXPECT_EQ(SoundsPlayed(), 1u);
    // Now 0.6 s after the first click. The blocked click at 0.3 s must not restart the guard: if
    // it did, the button would stay blocked until 0.8 s and the next check would fail.
    app.AdvanceGameSeconds(0.3f);
    EXPECT_TRUE(button->Interactable());
    EXPECT_FALSE(sound->InteractableDisabledDueToClick());
    button->Click();
    EXPECT_EQ(clickCount, 2);
    EXPECT_EQ(SoundsPlayed(), 2u);
}

TEST_F(ButtonSoundTest, disablingTheComponentDuringTheGuardMakesTheButtonInteractableAtOnce) {
    button->Click();
    // Disabling has to lift the guard itself, or the button could be left blocked. The next click
    // therefore counts, but the sound count stays at 1.
    sound->SetEnabled(false);
    EXPECT_TRUE(button->Interactable());
    button->Click();
    EXPECT_EQ(clickCount, 2);
    EXPECT_EQ(SoundsPlayed(), 1u) << "a disabled component plays no sound";
}

TEST_F(ButtonSoundTest, aButtonTheGameMadeNonInteractableAfterTheGuardStaysSoWhenTheComponentIsDisabled) {
    button->Click();
    // 0.6 s is past the 0.5 s guard, so the component no longer owns the non-interactable state
    // and has nothing to undo when it is disabled.
    app.AdvanceGameSeconds(0.6f);
    button->SetInteractable(false);  // the game's own reason, after the guard had lifted
    sound->SetEnabled(false);
    EXPECT_FALSE(button->Interactable());
}

TEST_F(ButtonSoundTest, withoutTheGuardEveryClickSounds) {
    // Changed after Start has hooked the click, so this works only if the flag is read later than
    // that, when a click comes in.
    sound->preventDoubleClicks = false;
    button->Click();
    button->Click();
    EXPECT_EQ(clickCount, 2);
    EXPECT_EQ(SoundsPlayed(), 2u);
}

TEST_F(ButtonSoundTest, thePairShowsWhetherTheButtonCanBePressedAndOneObjectAloneNeverSwitches) {
    auto& object = GameObject::Create("Buy");
    // Inactive while it is put together, so the component wakes with both objects of the pair
    // assigned.
    object.SetActive(false);
    auto& buy = object.AddComponent<Engine::Button>();
    auto& pairSound = object.AddComponent<ButtonSound>();
    auto& on = GameObject::Create("On", &object);
    auto& off = GameObject::Create("Off", &object);
    pairSound.activeGameObject = Engine::Ref<GameObject>(on);
    pairSound.inactiveGameObject = Engine::Ref<GameObject>(off);
    object.SetActive(true);
    app.RunFrames(1);
    EXPECT_TRUE(on.ActiveSelf());
    EXPECT_FALSE(off.ActiveSelf());
    buy.SetInteractable(false);
    // The pair is not expected to switch inside SetInteractable; it follows on the next frame.
    app.RunFrames(1);
    EXPECT_FALSE(on.ActiveSelf());
    EXPECT_TRUE(off.ActiveSelf());

    auto& single = GameObject::Create("Single");
    single.SetActive(false);
    auto& singleButton = single.AddComponent<Engine::Button>();
    auto& singleSound = single.AddComponent<ButtonSound>();
    auto& only = GameObject::Create("Only", &single);
    singleSound.activeGameObject = Engine::Ref<GameObject>(only);
    single.SetActive(true);
    // With no inactive counterpart, hiding the only object would leave nothing in view, so it
    // stays on even when the button cannot be pressed.
    singleButton.SetInteractable(false);
    app.RunFrames(2);
    EXPECT_TRUE(only.ActiveSelf());
}

TEST_F(ButtonSoundTest, withoutAButtonItDisablesItselfAndSaysWhere) {
    TestSupport::ExpectedErrorLog expectedErrors;
    std::string exception;
    auto token = Engine::Services::Log().OnLine().Subscribe([&](const Engine::LogLine& line) {
        if (line.level == Engine::LogLevel::Exception) exception = line.message;
    });
    // Console output is off just around AddComponent, where the expected exception is logged; the
    // subscription above still receives the line. The component is returned all the same, already
    // disabled.
    Engine::Services::Log().SetConsoleOutput(false);
    auto& lonely = GameObject::Create("Lonely").AddComponent<ButtonSound>();
    Engine::Services::Log().SetConsoleOutput(true);
    EXPECT_FALSE(lonely.Enabled());
    EXPECT_NE(exception.find("ButtonSound without Button in Lonely"), std::string::npos) << exception;
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::View::UI
