// The popup manager's scenarios: the full cycle with its events and tutorial triggers, touches
// and presses once a close has begun, the queue, reopening while closing, the backdrop and the time scale, layer orders, and the
// set-up errors found when the manager wakes.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/SortingGroup.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Main/View/DeactivateOnPopup.h"
#include "Main/View/HideCanvasOnPopup.h"
#include "Main/View/InfoHintView.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Tutorials/OpenPopupTutorialParameters.h"
#include "Shared/Model/Tutorials/Tutorial.h"
#include "Tutorials/Model/TutorialClasses.h"
#include "Shared/Model/TypeFactory.h"
#include "Shared/View/CoroutineQueueComponent.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/MainViewStandIn.h"

namespace Tavorin::Tessaro::Main::View {
namespace {

using Engine::GameObject;
using Engine::LogLevel;
using Scenes::SceneBuilding;
using Shared::Model::Tutorials::OpenPopupTutorialParameters;
using Shared::Model::Tutorials::Tutorial;
using Shared::Model::Tutorials::TutorialName;
using Shared::Model::Tutorials::TutorialTrigger;

// These views add nothing to the base; they exist because the manager keeps its popups by type. An
// object has to be named after its class, as APopup for APopupView. WrongPopupView is never put
// below a manager, so looking it up must fail.
class APopupView final : public PopupView {};
class BPopupView final : public PopupView {};
class CPopupView final : public PopupView {};
class WrongPopupView final : public PopupView {};
// A Close that forgets the base step: the popup would stay open.
class StubbornPopupView final : public PopupView {
public:
    void Close() override { ++closeCalls; }
    int closeCalls = 0;
};

// A popup with a pay button that closes it, as the continue offers have.
class PayPopupView final : public PopupView {
public:
    int paid = 0;

protected:
    // The base step runs first, because it finds the parts that the opening needs later, such as
    // the raycaster. The Pay child and its button must already exist by then, which is why the
    // fixture adds them in the popup's build callback.
    void Awake() override {
        PopupView::Awake();
        payClick_ = GetGameObject().FindChild("Pay")->GetComponent<Engine::Button>()->OnClick().Subscribe([this] { Pay(); });
    }

private:
    // ActOnce() lets one press through for each opening and refuses once a close has begun. It has
    // to come before the payment is counted, or a second tap during the fade would pay again.
    void Pay() {
        if (!ActOnce()) return;
        ++paid;
        Close();
    }
    Engine::Subscription payClick_;
};

// A tutorial that listens to every popup opening and closing and notes what it was told. It
// stands in for the first tutorial a trigger asks, so it hears every trigger.
class PopupTutorial final : public Tutorial {
public:
    // Keeps a reference to the list, which must outlive the tutorial. The list belongs to the
    // fixture, and the factory below hands it over for each tutorial it makes.
    PopupTutorial(TutorialName name, std::vector<std::string>& trace) : Tutorial(name), trace_(trace) {
        AddTrigger(TutorialTrigger::OpenPopup);
        AddTrigger(TutorialTrigger::ClosePopup);
    }
    // The base check filters out triggers this tutorial did not ask for. The answer is false in
    // each case, so it listens without ever becoming active. The parameters tell the two triggers
    // apart: the cast finds a popup's name only for an opening.
    bool GetsActivatedBy(TutorialTrigger trigger, const Parameters& parameters) const override {
        if (!Tutorial::GetsActivatedBy(trigger, parameters)) return false;
        const auto* open = dynamic_cast<const OpenPopupTutorialParameters*>(parameters.get());
        trace_.push_back(open ? "trigger open " + open->name() : "trigger close");
        return false;
    }

private:
    std::vector<std::string>& trace_;
};

class PopupManagerTest : public ::testing::Test {
protected:
    PopupManagerTest() {
        GameObject& events = GameObject::Create("EventSystem");
        events.AddComponent<Engine::EventSystem>();
        events.AddComponent<Engine::StandaloneInputModule>();
        TestSupport::AddMainViewStandIn();
        managerObject.AddComponent<Shared::View::CoroutineQueueComponent>();
        pay = &SceneBuilding::AddPopup<PayPopupView>(managerObject, "PayPopup", [](GameObject& content) {
            GameObject& button = SceneBuilding::AddUi(content, "Pay", {0, 0}, {400, 200});
            SceneBuilding::AddImage(button, "UI/ButtonGreen");
            button.AddComponent<Engine::Button>();
        });
        a = &SceneBuilding::AddPopup<APopupView>(managerObject, "APopup");
        // B's panel lies where the pay button is.
        b = &SceneBuilding::AddPopup<BPopupView>(managerObject, "BPopup", [](GameObject& content) {
            SceneBuilding::AddImage(SceneBuilding::AddUi(content, "Panel", {0, 0}, {800, 600}), "UI/Panel");
        });
        c = &SceneBuilding::AddPopup<CPopupView>(managerObject, "CPopup");
        GameObject& hint = GameObject::Create("InfoHint", &managerObject);
        GameObject::Create("InfoHintText", &hint);
        hint.AddComponent<InfoHintView>();
        // Added after the four popups and the hint, because the manager registers its popups as it
        // wakes. A popup added later is unknown to it, as one of the tests below uses on purpose.
        manager = &managerObject.AddComponent<PopupManager>();
        Tutorials::Model::RegisterTutorialClasses();
        // Has to follow RegisterTutorialClasses, so that the recording tutorial is the one left
        // under this class name and not the real one.
        Shared::Model::TypeFactory<Tutorial, TutorialName>::Register(
            Tutorial::ClassNameOf(TutorialName::Birds),
            [this](TutorialName name) { return std::make_unique<PopupTutorial>(name, trace); });
        Tutorial::SetTutorialsEnabled(true);
        // One loop subscribes to all four events and tells them apart by their address. The name
        // is captured by value, because it ends with each turn of the loop while the handler
        // stays. The events and the triggers write to the same list, so their order can be
        // compared.
        for (auto* event : {&manager->OnOpenPopup(), &manager->OnOpenPopupFinished(), &manager->OnClosePopup(),
                            &manager->OnClosePopupFinished()}) {
            const std::string name = event == &manager->OnOpenPopup()           ? "OnOpenPopup"
                                     : event == &manager->OnOpenPopupFinished() ? "OnOpenPopupFinished"
                                     : event == &manager->OnClosePopup()        ? "OnClosePopup"
                                                                                : "OnClosePopupFinished";
            subscriptions.push_back(event->Subscribe([this, name](PopupView& view) {
                trace.push_back(name + " " + view.popupName());
            }));
        }
    }

    // Long enough for three popups to open one after another.
    void Settle() { app.RunFrames(150); }
    static int Order(PopupView& view) { return view.popupObject().GetComponent<Engine::Renderer>()->sortingOrder; }

    Engine::Headless::TestApp app;
    Shared::Model::CapturedLog log;
    std::vector<std::string> trace;
    std::vector<Engine::Subscription> subscriptions;
    // Created by its initialiser, before the constructor's body and after app, which is declared
    // above it. The body can therefore add children to it right away.
    GameObject& managerObject = GameObject::Create("PopupManager");
    APopupView* a = nullptr;
    BPopupView* b = nullptr;
    CPopupView* c = nullptr;
    PayPopupView* pay = nullptr;
    PopupManager* manager = nullptr;
};

TEST_F(PopupManagerTest, registrationFindsEveryPopupHidesItAndCountsThem) {
    EXPECT_EQ(&manager->GetPopupView<APopupView>(), a);
    EXPECT_FALSE(a->popupObject().ActiveSelf());
    EXPECT_TRUE(log.Has(LogLevel::Info, "PopupManager: Found 4 popups"));
    // Asking for a type that was never registered throws, whereas FindPopupView answers null, as
    // the set-up tests show.
    EXPECT_THROW(manager->GetPopupView<WrongPopupView>(), std::out_of_range);
}

TEST_F(PopupManagerTest, aFullCycleRunsItsStepsEventsAndTriggersInOrder) {
    manager->OpenPopup<APopupView>();
    // isOpen() is true as soon as the call returns, while the object is shown only by the queued
    // routine. The same split holds for closing: isClosing() is true at once and the object goes
    // off at the end.
    EXPECT_TRUE(a->isOpen());
    Settle();
    EXPECT_TRUE(a->popupObject().ActiveSelf());
    EXPECT_FALSE(a->opening());
    EXPECT_TRUE(a->graphicRaycaster()->Enabled());
    a->Close();
    EXPECT_TRUE(a->isClosing());
    Settle();
    EXPECT_FALSE(a->isClosing());
    EXPECT_FALSE(a->popupObject().ActiveSelf());
    EXPECT_EQ(trace, (std::vector<std::string>{"OnOpenPopup APopup", "OnOpenPopupFinished APopup", "trigger open APopup",
                                               "OnClosePopup APopup", "OnClosePopupFinished APopup", "trigger close"}));
}

TEST_F(PopupManagerTest, aPopupTakesNoTouchesWhileItOpensAndTheFrameAfter) {
    manager->OpenPopup<APopupView>();
    // The opening is queued, so the object does not appear within the call. Counting the blocked
    // frames starts only when it is on, or the frames before would be counted as well.
    ASSERT_TRUE(app.RunUntil([&] { return a->popupObject().ActiveSelf(); }, 10));
    int framesBlocked = 0;
    while (a->opening()) {
        EXPECT_FALSE(a->graphicRaycaster()->Enabled());
        app.RunFrames(1);
        ++framesBlocked;
    }
    EXPECT_TRUE(a->graphicRaycaster()->Enabled());
    // 0.5 s of open animation at 60 frames a second, and one frame more.
    EXPECT_GE(framesBlocked, 30);
}

TEST_F(PopupManagerTest, aPopupTakesNoTouchesOnceItsCloseBeginsAndAPressActsOncePerOpening) {
    manager->OpenPopup<PayPopupView>();
    Settle();
    // The position is read once before the first tap, so the second tap lands on the same spot
    // although the popup is already fading out.
    const auto payAt = pay->GetGameObject().FindChild("Pay")->GetTransform().Position();
    app.TapWorld(payAt);
    EXPECT_EQ(pay->paid, 1);
    EXPECT_TRUE(pay->isClosing());
    EXPECT_FALSE(pay->graphicRaycaster()->Enabled()) << "off as the close begins, not when it ends";
    app.TapWorld(payAt);
    EXPECT_EQ(pay->paid, 1) << "a second tap while it fades out";
    // A press is held off twice: the raycaster is off, so a tap no longer arrives, and ActOnce()
    // refuses even when it is called directly.
    EXPECT_FALSE(pay->ActOnce());
    Settle();

    manager->OpenPopup<PayPopupView>();
    Settle();
    EXPECT_TRUE(pay->canAct()) << "a new opening takes a new press";
    app.TapWorld(payAt);
    EXPECT_EQ(pay->paid, 2);
    Settle();
}

TEST_F(PopupManagerTest, thePopupOpenedLastTakesTheTapsWhereverItWasRegistered) {
    // B comes after the pay popup below the manager: opened first, it lies below.
    manager->OpenPopup<BPopupView>();
    Settle();
    manager->OpenPopup<PayPopupView>();
    Settle();
    app.TapWorld(pay->GetGameObject().FindChild("Pay")->GetTransform().Position());
    EXPECT_EQ(pay->paid, 1);
    Settle();
    // The press closes only the popup it belongs to; the one underneath stays open.
    EXPECT_TRUE(b->isOpen());
}

TEST_F(PopupManagerTest, aPopupClosedWhileItStillOpensKeepsItsTouchesOff) {
    manager->OpenPopup<APopupView>();
    ASSERT_TRUE(app.RunUntil([&] { return a->opening(); }, 10));
    a->Close();
    EXPECT_FALSE(a->canAct());
    // The opening runs to its end although the close has been asked for, and its last step would
    // normally switch the touches on. It must leave them off here, or a popup on its way out could
    // be pressed.
    ASSERT_TRUE(app.RunUntil([&] { return !a->opening(); }, 120));
    EXPECT_FALSE(a->graphicRaycaster()->Enabled());
    Settle();
    EXPECT_FALSE(a->popupObject().ActiveSelf());
}

TEST_F(PopupManagerTest, openingAnOpenPopupThrowsWithItsFullClassNameBeforeItsCallbackTouchesIt) {
    manager->OpenPopup<APopupView>();
    bool called = false;
    // Caught by hand instead of with EXPECT_THROW, because the message is checked too. It holds
    // the full class name with its namespaces, so moving or renaming the class changes the
    // expected text.
    try {
        manager->OpenPopup<APopupView>([&](APopupView&) { called = true; });
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Tavorin::Tessaro::Main::View::(anonymous namespace)::APopupView already open!");
    }
    EXPECT_FALSE(called) << "the open popup's state was filled again";
    EXPECT_EQ(manager->openPopupNames(), std::vector<std::string>{"APopupView"});
    // The reverse rule: closing a popup that is not open is an error as well, not a silent no-op.
    EXPECT_THROW(manager->ClosePopup(*b), std::logic_error);
}

TEST_F(PopupManagerTest, queuedPopupsOpenOneAtATimeAndTheAfterAllClosedRoutineRunsAtTheEnd) {
    bool afterAllClosedRan = false;
    // The lambda captures by reference and its coroutine runs much later, so it is kept in a named
    // variable that lives as long as the test. Called as a temporary, it would leave the coroutine
    // with dangling captures.
    auto afterAllClosed = [&]() -> Engine::Routine {
        afterAllClosedRan = true;
        co_return;
    };
    manager->OpenPopup<CPopupView>();
    manager->QueuePopup<APopupView>();
    manager->QueuePopup<BPopupView>();
    manager->QueuePopup<APopupView>();  // already queued: once is enough
    manager->QueueCoroutineAfterAllClosed(afterAllClosed());
    Settle();
    EXPECT_EQ(manager->openPopupNames(), std::vector<std::string>{"CPopupView"});
    EXPECT_TRUE(log.CountContaining("APopupView already queued!") == 1);

    c->Close();
    Settle();
    EXPECT_EQ(manager->openPopupNames(), std::vector<std::string>{"APopupView"});
    EXPECT_TRUE(manager->backdropShown());
    a->Close();
    Settle();
    EXPECT_EQ(manager->openPopupNames(), std::vector<std::string>{"BPopupView"});
    // No popup is open for a moment between A and B, but B is still waiting. "All closed"
    // therefore means an empty queue as well, and the routine must not have run yet.
    EXPECT_FALSE(afterAllClosedRan);
    b->Close();
    Settle();
    EXPECT_FALSE(manager->hasOpenPopups());
    EXPECT_FALSE(manager->backdropShown());
    EXPECT_EQ(manager->screenshotTexture(), nullptr);
    EXPECT_TRUE(afterAllClosedRan);
}

TEST_F(PopupManagerTest, queueingWithNothingOpenOpensAtOnceEvenWhileAnotherStillCloses) {
    manager->OpenPopup<APopupView>();
    Settle();
    a->Close();
    // A stopped counting as open when its close began, so nothing is open and B does not wait in
    // the queue. The check right below, without a frame in between, shows that it opens within the
    // call.
    manager->QueuePopup<BPopupView>();
    EXPECT_TRUE(b->isOpen());
    Settle();
    EXPECT_TRUE(manager->backdropShown());  // B's opening found A's backdrop still there
    EXPECT_TRUE(b->popupObject().ActiveSelf());
}

TEST_F(PopupManagerTest, aPopupReopenedWhileItClosesEndsUpOpenAndShown) {
    manager->OpenPopup<APopupView>();
    Settle();
    a->Close();
    // The close is still pending when the popup opens again. Its last step, which hides the
    // object, must not win over the new opening, or the popup would count as open while nobody
    // sees it.
    manager->OpenPopup<APopupView>();
    Settle();
    EXPECT_TRUE(a->isOpen());
    EXPECT_FALSE(a->isClosing());
    EXPECT_TRUE(a->popupObject().ActiveSelf());
}

TEST_F(PopupManagerTest, openingAnotherWhileAClosePendsKeepsTheOrderAndTheBackdrop) {
    manager->OpenPopup<APopupView>();
    Settle();
    const int aOrder = Order(*a);
    a->Close();
    manager->OpenPopup<BPopupView>();
    // The new popup goes one above the highest order in use, even though A is already closing.
    // Starting again from the bottom here would put B level with or below a popup that is still
    // fading out.
    EXPECT_EQ(Order(*b), aOrder + 1);
    Settle();
    EXPECT_TRUE(manager->backdropShown());
    EXPECT_EQ(manager->topmostLayerOrder(), aOrder + 1);
}

TEST_F(PopupManagerTest, theBackdropIsCapturedOnceOutsideALevelWithTimeFrozenMeanwhileAndMarkersSwitchedOff) {
    GameObject& behind = GameObject::Create("Behind");
    behind.AddComponent<DeactivateOnPopup>();
    // A scale other than 1 is used, so that the test notices if the capture put back a fixed 1
    // instead of the value it found.
    Engine::Time::SetTimeScale(0.5f);
    manager->OpenPopup<APopupView>();
    app.RunFrames(1);
    EXPECT_EQ(Engine::Time::TimeScale(), 0);  // frozen while the frame behind is read
    Settle();
    EXPECT_EQ(Engine::Time::TimeScale(), 0.5f);
    EXPECT_TRUE(manager->backdropShown());
    ASSERT_NE(manager->screenshotTexture(), nullptr);
    EXPECT_EQ(manager->screenshotTexture()->Width(), 1080);
    EXPECT_FALSE(behind.ActiveSelf());

    a->Close();
    Settle();
    EXPECT_TRUE(behind.ActiveSelf());
    EXPECT_FALSE(manager->backdropShown());
}

// Only the markers that are on when the backdrop comes are switched off (and back on): one
// that went off with its parent, one switched off itself, one destroyed are left out, one that
// came on later is in.
TEST_F(PopupManagerTest, theBackdropSwitchesOffOnlyTheMarkersThatAreOnAtItsCapture) {
    // The marker's object keeps its own active flag when only the parent goes off. The later check
    // of ActiveSelf() on it therefore shows that the backdrop left this flag alone.
    GameObject& parent = GameObject::Create("Parent");
    GameObject& underParent = GameObject::Create("UnderParent", &parent);
    underParent.AddComponent<DeactivateOnPopup>();
    parent.SetActive(false);
    GameObject& markerOff = GameObject::Create("MarkerOff");
    markerOff.AddComponent<DeactivateOnPopup>().SetEnabled(false);
    GameObject& canvasMarkerOff = GameObject::Create("CanvasMarkerOff");
    SceneBuilding::AddCanvas(canvasMarkerOff, "Default", -20);
    canvasMarkerOff.AddComponent<HideCanvasOnPopup>().SetEnabled(false);
    Engine::Destroy(&GameObject::Create("Gone").AddComponent<DeactivateOnPopup>().GetGameObject());
    GameObject& later = GameObject::Create("Later");
    // Switched off before the marker is added, so the marker is not on when it is created and
    // joins only when the object is activated below.
    later.SetActive(false);
    later.AddComponent<DeactivateOnPopup>();
    app.RunFrames(1);
    later.SetActive(true);

    manager->OpenPopup<APopupView>();
    Settle();
    ASSERT_TRUE(manager->backdropShown());
    EXPECT_TRUE(underParent.ActiveSelf());
    EXPECT_TRUE(markerOff.ActiveSelf());
    EXPECT_TRUE(canvasMarkerOff.GetComponent<Engine::Canvas>()->Enabled());
    EXPECT_FALSE(later.ActiveSelf());

    a->Close();
    Settle();
    EXPECT_TRUE(later.ActiveSelf());
    EXPECT_TRUE(markerOff.ActiveSelf());
    // Its parent back on, the marker is found by the next backdrop.
    parent.SetActive(true);
    manager->OpenPopup<APopupView>();
    Settle();
    EXPECT_FALSE(underParent.ActiveSelf());
    a->Close();
    Settle();
    EXPECT_TRUE(underParent.ActiveSelf());
}

// A marked canvas is neither laid out nor drawn behind the backdrop, while its objects stay
// active; one switched off for its own reasons before stays off after.
TEST_F(PopupManagerTest, markedCanvasesAreSwitchedOffBehindTheBackdropAndOnlyThoseThatWereOnComeBack) {
    GameObject& map = GameObject::Create("MapCanvas");
    SceneBuilding::AddCanvas(map, "Default", -100);
    map.AddComponent<HideCanvasOnPopup>();
    GameObject& off = GameObject::Create("OffCanvas");
    SceneBuilding::AddCanvas(off, "Default", -50).SetEnabled(false);
    off.AddComponent<HideCanvasOnPopup>();
    GameObject& unmarked = GameObject::Create("UnmarkedCanvas");
    SceneBuilding::AddCanvas(unmarked, "Default", -10);
    const auto canvasOn = [](GameObject& o) { return o.GetComponent<Engine::Canvas>()->Enabled(); };

    manager->OpenPopup<APopupView>();
    Settle();
    ASSERT_TRUE(manager->backdropShown());
    EXPECT_FALSE(canvasOn(map));
    EXPECT_TRUE(map.ActiveSelf()) << "its objects go on";
    EXPECT_TRUE(canvasOn(unmarked));

    a->Close();
    Settle();
    EXPECT_TRUE(canvasOn(map));
    // This canvas was off before the backdrop came. Restoring must go by what the backdrop itself
    // switched off, not by which canvases carry the marker.
    EXPECT_FALSE(canvasOn(off));
    EXPECT_TRUE(canvasOn(unmarked));

    // Every backdrop again, not only the first.
    manager->OpenPopup<BPopupView>();
    Settle();
    EXPECT_FALSE(canvasOn(map));
    b->Close();
    Settle();
    EXPECT_TRUE(canvasOn(map));
}

TEST_F(PopupManagerTest, insideALevelNoBackdropIsCaptured) {
    MainView::instance()->state = MainView::State::Level;
    manager->OpenPopup<APopupView>();
    Settle();
    // Closing still has to run to its end without a backdrop to remove, which is why the object is
    // checked once more after the close.
    EXPECT_FALSE(manager->backdropShown());
    a->Close();
    Settle();
    EXPECT_FALSE(a->popupObject().ActiveSelf());
}

TEST_F(PopupManagerTest, twoPopupsOpenedInOneFrameShareNoBackdropOnceTheQueueIsBusy) {
    manager->OpenPopup<APopupView>();
    // A whole cycle comes first, so the two openings start from a manager that has already shown
    // and removed a backdrop. The check below then covers what they do themselves and nothing left
    // from before.
    Settle();
    a->Close();
    Settle();
    manager->OpenPopup<BPopupView>();
    manager->OpenPopup<CPopupView>();
    Settle();
    EXPECT_FALSE(manager->backdropShown());
    EXPECT_EQ(manager->openPopupNames(), (std::vector<std::string>{"BPopupView", "CPopupView"}));
}

TEST_F(PopupManagerTest, theTimeScaleComesBackWhenTheCaptureIsStoppedHalfway) {
    Engine::Time::SetTimeScale(0.5f);
    manager->OpenPopup<APopupView>();
    // With an idle queue the time is frozen within the call itself, before any frame runs. This is
    // an assertion because the rest only means something if the capture is really under way.
    ASSERT_EQ(Engine::Time::TimeScale(), 0);
    // Deactivating the object ends the routine, and its remaining steps never run. The old time
    // scale has to come back from the stopping itself; otherwise the whole game would stand still.
    managerObject.SetActive(false);  // stops the routine queue between freezing and restoring
    EXPECT_EQ(Engine::Time::TimeScale(), 0.5f);
}

TEST_F(PopupManagerTest, layerOrdersKeepTheOffsetsOfAPopupsElementsAndStartAgainAfterTheLastClose) {
    a->popupObject().GetComponent<Engine::Renderer>()->sortingOrder = 2;
    GameObject& inner = GameObject::Create("Inner", &a->GetGameObject());
    auto& innerSprite = inner.AddComponent<Engine::SpriteRenderer>();
    innerSprite.sortingLayerName = "Popups";
    innerSprite.sortingOrder = 4;
    // The lowest element, the popup's own at 2, is moved to 5, and everything else shifts by the
    // same 3: the inner sprite goes from 4 to 7. The return value is the highest order now in use,
    // from which the next popup goes on.
    EXPECT_EQ(a->UpdateLayerOrders(5), 7);
    EXPECT_EQ(Order(*a), 5);
    EXPECT_EQ(innerSprite.sortingOrder, 7);

    b->popupObject().GetComponent<Engine::Renderer>()->sortingLayerName = "Level";
    manager->OpenPopup<BPopupView>();
    // B's only renderer is not on the popup layer, so there is nothing to lift and the highest
    // order comes back as -1. The next popup is placed one above that, which is why C gets 0.
    EXPECT_EQ(manager->topmostLayerOrder(), -1);
    manager->OpenPopup<CPopupView>();
    EXPECT_EQ(Order(*c), 0);
    Settle();
    manager->CloseAllPopups();
    Settle();
    // After the last close the count is back at 0, so the same popup that had order 0 before now
    // gets 0 + 1 = 1.
    EXPECT_EQ(manager->topmostLayerOrder(), 0);
    manager->OpenPopup<CPopupView>();
    EXPECT_EQ(Order(*c), 1);
}

TEST_F(PopupManagerTest, childCanvasesAndSortingGroupsOnPopupsMoveWithThePopupAndTheHighestIsReturned) {
    a->popupObject().GetComponent<Engine::Renderer>()->sortingOrder = 2;
    auto& childCanvas = SceneBuilding::AddCanvas(GameObject::Create("Header", &a->GetGameObject()), "Popups", 3);
    GameObject& cards = GameObject::Create("Cards", &a->GetGameObject());
    cards.SetActive(false);  // inactive parts move too, so they are right when they show
    auto& group = cards.AddComponent<Engine::SortingGroup>();
    group.sortingLayerName = "Popups";
    group.sortingOrder = 4;
    auto& levelGroup = GameObject::Create("Board", &a->GetGameObject()).AddComponent<Engine::SortingGroup>();
    levelGroup.sortingLayerName = "Level";
    levelGroup.sortingOrder = 9;

    // The popup moves from 2 to 5, so the canvas goes from 3 to 6 and the group from 4 to 7. The
    // board's group at 9 is higher than all of them, but it is on another layer and must not count
    // towards the returned value.
    EXPECT_EQ(a->UpdateLayerOrders(5), 7) << "the group is the highest element";
    EXPECT_EQ(Order(*a), 5);
    EXPECT_EQ(childCanvas.sortingOrder, 6);
    EXPECT_EQ(group.sortingOrder, 7);
    EXPECT_EQ(levelGroup.sortingOrder, 9) << "only the Popups layer is lifted";
}

TEST_F(PopupManagerTest, closeAllClosesTopmostFirstAndFinalisesInThatOrder) {
    manager->OpenPopup<APopupView>();
    manager->OpenPopup<BPopupView>();
    manager->OpenPopup<CPopupView>();
    Settle();
    // Drops what the three openings wrote, so the comparison covers the closing alone. Each
    // popup's finishing event and trigger come before the next popup's first closing event.
    trace.clear();
    manager->CloseAllPopups();
    Settle();
    EXPECT_EQ(trace, (std::vector<std::string>{"OnClosePopup CPopup", "OnClosePopupFinished CPopup", "trigger close",
                                               "OnClosePopup BPopup", "OnClosePopupFinished BPopup", "trigger close",
                                               "OnClosePopup APopup", "OnClosePopupFinished APopup", "trigger close"}));
}

TEST_F(PopupManagerTest, anOpenFinalisationWithoutTheBaseWakeStepReportsItAndTheQueueGoesOn) {
    TestSupport::ExpectedErrorLog expectedErrors;
    class NoBaseAwakePopupView final : public PopupView {
    protected:
        // Leaves out the base step on purpose, so the raycaster is never looked up. The error must
        // name the popup, and the queue must still reach A, which is opened right behind it.
        void Awake() override {}
    };
    // A popup added after the manager woke is not registered; it is opened directly here.
    auto& broken = SceneBuilding::AddPopup<NoBaseAwakePopupView>(managerObject, "NoBaseAwakePopup");
    manager->OpenPopup(broken);
    manager->OpenPopup<APopupView>();
    Settle();
    EXPECT_EQ(log.CountContaining("No graphicRaycaster in NoBaseAwakePopup. Did you forget to call base.Awake()?"), 1);
    EXPECT_TRUE(a->popupObject().ActiveSelf());
    EXPECT_FALSE(a->opening());
}

TEST_F(PopupManagerTest, aPopupWithoutACloseButtonHasNoActiveCloseButton) {
    manager->OpenPopup<APopupView>();
    Settle();
    EXPECT_EQ(a->closeButtonChild(), nullptr);
    // Both lookups answer null, and closeButtonActive() has to cope with that, so a popup without
    // this button needs no special treatment by its callers.
    EXPECT_EQ(a->closeButtonButton(), nullptr);
    EXPECT_FALSE(a->closeButtonActive());
}

TEST_F(PopupManagerTest, closingByAnObjectFindsItsPopupAndAnObjectOutsideAnyThrows) {
    manager->OpenPopup<APopupView>();
    GameObject& button = GameObject::Create("Button", &a->GetGameObject());
    // Takes an object inside the popup rather than the view itself and finds the popup it belongs
    // to, so a button can close its popup without knowing its type.
    manager->ClosePopup(button);
    EXPECT_FALSE(a->isOpen());
    try {
        manager->ClosePopup(GameObject::Create("Elsewhere"));
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "PopupView not found!");
    }
}

TEST_F(PopupManagerTest, twoHintsWithinTheirTimeLeaveOnlyTheSecond) {
    GameObject& container = GameObject::Create("Chest");
    container.GetTransform().SetPosition({0, 2, 0});
    InfoHintView* hint = InfoHintView::instance();
    ASSERT_NE(hint, nullptr);
    hint->Show(container, "first");
    // The second Show destroys this clone, so a plain pointer would dangle. The Ref turns false
    // once its object is gone, and that is what the check after the next frame reads.
    Engine::Ref<InfoHintView> first(hint->clone());
    hint->Show(container, "second");
    app.RunFrames(1);
    EXPECT_FALSE(first);
    ASSERT_NE(hint->clone(), nullptr);
    EXPECT_EQ(hint->clone()->text(), "second");
    EXPECT_FLOAT_EQ(hint->clone()->GetGameObject().GetTransform().Position().y, 2);
    EXPECT_TRUE(hint->clone()->infoHintTextChild()->ActiveSelf());
    // The time counts from the second hint, since hardly any has passed since then. At 2.1 seconds
    // it has removed itself, and clone() is null and not a pointer to a destroyed object.
    app.AdvanceGameSeconds(2.1f);
    EXPECT_EQ(hint->clone(), nullptr);
}

// Has no manager and no popups of its own, because these tests need to arrange a faulty set-up
// first. The log is already listening by the time a test adds the manager, so it hears what is
// reported while that wakes.
class PopupManagerSetUpTest : public ::testing::Test {
protected:
    Engine::Headless::TestApp app;
    Shared::Model::CapturedLog log;
    GameObject& managerObject = GameObject::Create("PopupManager");
};

TEST_F(PopupManagerSetUpTest, aWrongNameADuplicateAndAMissingLayerAreLoggedWhenTheManagerWakes) {
    TestSupport::ExpectedErrorLog expectedErrors;
    SceneBuilding::AddPopup<APopupView>(managerObject, "APopup");
    SceneBuilding::AddPopup<APopupView>(managerObject, "APopup");
    // Differs from the expected BPopup only by a small p, which shows that the names are compared
    // with their case.
    SceneBuilding::AddPopup<BPopupView>(managerObject, "Bpopup");
    auto& c = SceneBuilding::AddPopup<CPopupView>(managerObject, "CPopup");
    c.popupObject().GetComponent<Engine::Renderer>()->sortingLayerName = "Level";
    // Adding the component wakes the manager at once, so the errors can be checked without running
    // a frame.
    auto& manager = managerObject.AddComponent<PopupManager>();

    EXPECT_TRUE(log.Has(LogLevel::Error, "Bpopup has the wrong name for BPopupView"));
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "PopupManager: APopup contains script APopupView which is already registered by APopup"));
    EXPECT_EQ(log.CountContaining(" is not on Popups layer but on Level"), 1);
    // The faults are treated differently: the second A and the misnamed B are left out of the
    // register, while the wrong layer is only reported.
    EXPECT_EQ(manager.registeredPopupViews().size(), 2u);  // A and C; C is still registered
    EXPECT_EQ(manager.FindPopupView(typeid(BPopupView)), nullptr);
}

TEST_F(PopupManagerSetUpTest, closeAllEndsEvenWhenACloseOverrideForgetsTheBaseStep) {
    TestSupport::ExpectedErrorLog expectedErrors;
    auto& stubborn = SceneBuilding::AddPopup<StubbornPopupView>(managerObject, "StubbornPopup");
    auto& manager = managerObject.AddComponent<PopupManager>();
    manager.OpenPopup<StubbornPopupView>();
    manager.CloseAllPopups();
    // Exactly one call: the manager does not ask again but takes the popup off its open list
    // itself and logs it. Going on until the list was empty by the popup's own doing would never
    // end here.
    EXPECT_EQ(stubborn.closeCalls, 1);
    EXPECT_FALSE(manager.hasOpenPopups());
    EXPECT_EQ(log.CountContaining("did not close itself"), 1);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Main::View
