// What a player sees and hears of a popup built as the game's scenes build one: the frozen
// backdrop picture behind it, its open and close sounds, and its close button, which takes
// no tap while the popup opens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/SilentAudioDevice.h"
#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/RawImage.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/EventSystem.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/CoroutineQueueComponent.h"
#include "Shared/View/SortingLayers.h"
#include "TestSupport/MainViewStandIn.h"

namespace Tavorin::Tessaro::Main::View {
namespace {

using Engine::GameObject;
using Scenes::SceneBuilding;

// Adds nothing to PopupView, so the tests see the base behaviour; the type of its own is what
// OpenPopup is asked for.
class SamplePopupView final : public PopupView {};

// SetUp builds the popup scene inside app. Each test then opens the popup through manager, lets
// frames pass, and reads the outcome from backdrop, popup and the clips that device has recorded.
class PopupPresentationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Goes in before any audio object is made; the device it replaces is kept for TearDown.
        previous = Engine::Audio::SetDevice(device);
        GameObject& events = GameObject::Create("EventSystem");
        events.AddComponent<Engine::EventSystem>();
        events.AddComponent<Engine::StandaloneInputModule>();
        GameObject& audio = GameObject::Create("AudioManager");
        // Stays inactive until its four source children and the AudioManager component are in
        // place, so activation meets a complete object.
        audio.SetActive(false);
        for (const char* role : {"Effects", "LoopingEffect", "MapBackground", "GameBackground"})
            GameObject::Create(role, &audio).AddComponent<Engine::AudioSource>();
        audio.AddComponent<Shared::View::AudioManager>();
        audio.SetActive(true);
        TestSupport::AddMainViewStandIn();

        GameObject& managerObject = GameObject::Create("PopupManager");
        SceneBuilding::AddCanvas(managerObject, Shared::View::SortingLayers::POPUPS, 0);
        // Shares the game object with PopupManager, added below; the popup itself is a child of
        // that object.
        backdrop = &managerObject.AddComponent<Engine::RawImage>();
        managerObject.AddComponent<Shared::View::CoroutineQueueComponent>();
        popup = &SceneBuilding::AddPopup<SamplePopupView>(managerObject, "SamplePopup", [](GameObject& content) {
            SceneBuilding::AddCloseButton(content, {300, 300});
        });
        // Added last, once the canvas, backdrop, coroutine queue and popup exist. Both sounds are
        // set before the first frame runs.
        manager = &managerObject.AddComponent<PopupManager>();
        manager->openSound = {"Audio/Open"};
        manager->closeSound = {"Audio/Close"};
        app.RunFrames(1);
    }
    // Runs before the fixture's members are destroyed, so the earlier device is back while app is
    // still alive.
    void TearDown() override { Engine::Audio::SetDevice(previous); }

    // Lists the whole history in playing order. Nothing clears it between steps, so a later check
    // has to name the earlier sounds too.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> paths;
        for (const auto& played : device->Played()) paths.push_back(played.clip.path);
        return paths;
    }
    // The path follows the names given in SetUp, with the content object named after the popup
    // plus "Content". Renaming the popup there means changing this path as well.
    void TapCloseButton() { app.TapObject("PopupManager/SamplePopup/SamplePopupContent/CloseButton"); }

    // Declared first, so it is built before the other members and destroyed after them.
    Engine::Headless::TestApp app;
    std::shared_ptr<Engine::SilentAudioDevice> device = std::make_shared<Engine::SilentAudioDevice>();
    std::shared_ptr<Engine::IAudioDevice> previous;
    // This pointer and the two below are borrowed: the components belong to their game objects,
    // and SetUp fills the pointers in.
    Engine::RawImage* backdrop = nullptr;
    SamplePopupView* popup = nullptr;
    PopupManager* manager = nullptr;
};

TEST_F(PopupPresentationTest, theBackdropShowsTheCapturedFrameUntilTheLastPopupHasClosedAndThenLetsItGo) {
    EXPECT_FALSE(backdrop->Enabled());
    manager->OpenPopup<SamplePopupView>();
    // Opening takes some frames, so the test waits for the popup object to turn active, for 10
    // frames at most.
    ASSERT_TRUE(app.RunUntil([&] { return popup->popupObject().ActiveSelf(); }, 10));
    EXPECT_TRUE(backdrop->Enabled());
    ASSERT_NE(backdrop->pixels, nullptr);
    // Compares addresses: the image must show the manager's own texture, not a copy of it.
    EXPECT_EQ(backdrop->pixels.get(), manager->screenshotTexture());
    EXPECT_EQ(backdrop->pixels->Width(), 1080);
    EXPECT_EQ(backdrop->pixels->Height(), 1920);
    EXPECT_FLOAT_EQ(backdrop->color.a, 1);

    ASSERT_TRUE(app.RunUntil([&] { return !popup->opening(); }, 60));
    popup->Close();
    // The close animation, then the backdrop fades out over 0.3 s and is taken down.
    ASSERT_TRUE(app.RunUntil([&] { return !popup->isClosing(); }, 30));
    // Only a value strictly between 0 and 1 passes, so a backdrop that jumped from opaque to gone
    // would fail here.
    ASSERT_TRUE(app.RunUntil([&] { return backdrop->color.a < 1 && backdrop->color.a > 0; }, 10));
    ASSERT_TRUE(app.RunUntil([&] { return !manager->backdropShown(); }, 30));
    EXPECT_FALSE(backdrop->Enabled());
    // The image and the manager must both drop the picture; if either kept it, the texture would
    // stay in memory after the popup is gone.
    EXPECT_EQ(backdrop->pixels, nullptr);
    EXPECT_EQ(manager->screenshotTexture(), nullptr);
}

TEST_F(PopupPresentationTest, theCloseButtonTakesNoTapWhileThePopupOpensAndAfterwardsClosesItWithTheCloseSound) {
    manager->OpenPopup<SamplePopupView>();
    ASSERT_TRUE(app.RunUntil([&] { return popup->popupObject().ActiveSelf(); }, 10));
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Audio/Open"});
    ASSERT_NE(popup->closeButtonButton(), nullptr);
    // The button is already active during the opening, so the ignored tap below cannot be
    // explained by a hidden button.
    EXPECT_TRUE(popup->closeButtonActive());

    app.RunFrames(3);
    // Guards the tap that follows: had the opening ended within these three frames, the test would
    // be tapping in the wrong phase.
    ASSERT_TRUE(popup->opening());
    TapCloseButton();
    EXPECT_TRUE(popup->isOpen());

    ASSERT_TRUE(app.RunUntil([&] { return !popup->opening(); }, 60));
    TapCloseButton();
    EXPECT_FALSE(popup->isOpen());
    // Exactly two entries, so the tap made during the opening played no close sound either.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Audio/Open", "Audio/Close"}));
    // isOpen turns false at the tap, but the object stays active until the closing is over, hence
    // the separate wait.
    ASSERT_TRUE(app.RunUntil([&] { return !popup->popupObject().ActiveSelf(); }, 60));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Main::View
