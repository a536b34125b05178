// The order of component callbacks: wake inside SetActive, start before the first update,
// disable and enable, destruction during a frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"

namespace Engine {
namespace {

std::vector<std::string> journal;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag = "R") : tag(std::move(tag)) {}
    std::string tag;
    std::function<void(Recorder&)> onUpdate;

protected:
    void Awake() override { journal.push_back(tag + ".Awake"); }
    void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
    void Start() override { journal.push_back(tag + ".Start"); }
    void Update() override {
        journal.push_back(tag + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { journal.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override { journal.push_back(tag + (paused ? ".Pause" : ".Resume")); }
};

// Components with only one of the two update phases of their own: the frame stops calling the
// empty default of the other, and must go on calling the one they have.
class UpdateOnly : public Component {
protected:
    void Update() override { journal.push_back("U.Update"); }
    void OnApplicationPause(bool paused) override { journal.push_back(paused ? "U.Pause" : "U.Resume"); }
};

class LateUpdateOnly : public Component {
protected:
    void LateUpdate() override { journal.push_back("L.LateUpdate"); }
    void OnDestroy() override { journal.push_back("L.OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Headless::TestApp app;
};

using Journal = std::vector<std::string>;

TEST_F(LifecycleTest, awakeAndEnableRunInsideSetActiveAndStartWaitsForTheNextFrame) {
    auto& object = GameObject::Create("Sleeper");
    object.SetActive(false);
    object.AddComponent<Recorder>();
    EXPECT_TRUE(journal.empty()) << "nothing wakes on an inactive object";

    object.SetActive(true);
    EXPECT_EQ(journal, (Journal{"R.Awake", "R.OnEnable"}));

    app.RunFrames(1);
    EXPECT_EQ(journal, (Journal{"R.Awake", "R.OnEnable", "R.Start", "R.Update", "R.LateUpdate"}));
}

TEST_F(LifecycleTest, componentAddedDuringUpdateStartsInTheNextFrameBeforeItsFirstUpdate) {
    auto& host = GameObject::Create("Host").AddComponent<Recorder>("A");
    app.RunFrames(1);
    journal.clear();
    host.onUpdate = [](Recorder& self) {
        self.GetGameObject().AddComponent<Recorder>("B");
        self.onUpdate = nullptr;
    };
    app.RunFrames(2);
    EXPECT_EQ(journal, (Journal{"A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate", "B.Start", "A.Update", "B.Update",
                                "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, disablingAComponentStopsItsUpdatesAndEnablingDoesNotStartItAgain) {
    auto& r = GameObject::Create("Switch").AddComponent<Recorder>();
    app.RunFrames(1);
    journal.clear();

    r.SetEnabled(false);
    app.RunFrames(2);
    r.SetEnabled(true);
    app.RunFrames(1);
    EXPECT_EQ(journal, (Journal{"R.OnDisable", "R.OnEnable", "R.Update", "R.LateUpdate"}));
}

TEST_F(LifecycleTest, componentDisabledBeforeItsObjectWakesStillAwakesButNeverEnables) {
    auto& object = GameObject::Create("Quiet");
    object.SetActive(false);
    auto& r = object.AddComponent<Recorder>();
    r.SetEnabled(false);
    object.SetActive(true);
    app.RunFrames(1);
    EXPECT_EQ(journal, (Journal{"R.Awake"}));
}

TEST_F(LifecycleTest, deactivatingAParentDisablesTheWholeSubtreeParentFirst) {
    auto& parent = GameObject::Create("Parent");
    auto& child = GameObject::Create("Child", &parent);
    parent.AddComponent<Recorder>("P");
    child.AddComponent<Recorder>("C");
    app.RunFrames(1);
    journal.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"}));
}

TEST_F(LifecycleTest, objectDestroyedDuringUpdateGetsNoMoreUpdatesAndGoesAtTheEndOfTheFrame) {
    auto& first = GameObject::Create("First").AddComponent<Recorder>("A");
    auto& second = GameObject::Create("Second").AddComponent<Recorder>("B");
    app.RunFrames(1);
    journal.clear();

    Ref<GameObject> secondObject(second.GetGameObject());
    bool aliveDuringTheFrame = false;
    first.onUpdate = [&](Recorder& self) {
        Destroy(secondObject.Get());
        aliveDuringTheFrame = secondObject.IsAlive();
        self.onUpdate = nullptr;
    };
    app.RunFrames(1);
    EXPECT_TRUE(aliveDuringTheFrame);
    EXPECT_FALSE(secondObject.IsAlive());
    EXPECT_EQ(journal, (Journal{"A.Update", "A.LateUpdate", "B.OnDisable", "B.OnDestroy"}));
}

TEST_F(LifecycleTest, componentDestroyedAloneLeavesItsObject) {
    auto& object = GameObject::Create("Keeper");
    auto& r = object.AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    app.RunFrames(1);
    journal.clear();
    Destroy(&r);
    app.RunFrames(1);
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(journal, (Journal{"R.OnDisable", "R.OnDestroy"}));
}

TEST_F(LifecycleTest, destroyAfterGameSecondsWaitsForTheGameClock) {
    auto& object = GameObject::Create("Timed");
    Ref<GameObject> ref(object);
    Destroy(&object, 0.5f);
    app.AdvanceGameSeconds(0.45f);
    EXPECT_TRUE(ref.IsAlive());
    app.AdvanceGameSeconds(0.1f);
    EXPECT_FALSE(ref.IsAlive());
}

TEST_F(LifecycleTest, neverWokenComponentGetsNoDestroyCallback) {
    auto& object = GameObject::Create("Asleep");
    object.SetActive(false);
    object.AddComponent<Recorder>();
    Destroy(&object);
    app.RunFrames(1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, pauseAndResumeReachActiveComponentsOnce) {
    GameObject::Create("Listener").AddComponent<Recorder>();
    auto& inactive = GameObject::Create("Off");
    inactive.SetActive(false);
    inactive.AddComponent<Recorder>("X");
    journal.clear();
    app.App().SetPaused(true);
    app.App().SetPaused(true);
    app.App().SetPaused(false);
    EXPECT_EQ(journal, (Journal{"R.Pause", "R.Resume"}));
}

TEST(ApplicationTearDownTest, endingTheApplicationDisablesAndDestroysWhatIsLoaded) {
    {
        Headless::TestApp app;
        GameObject::Create("Last").AddComponent<Recorder>();
        journal.clear();
    }
    EXPECT_EQ(journal, (Journal{"R.OnDisable", "R.OnDestroy"}));
}

TEST_F(LifecycleTest, aComponentWithOneUpdatePhaseOfItsOwnGetsItEveryFrameAndStillHearsPausesAndItsDestruction) {
    auto& updating = GameObject::Create("U").AddComponent<UpdateOnly>();
    auto& lateUpdating = GameObject::Create("L").AddComponent<LateUpdateOnly>();
    app.RunFrames(2);
    updating.SetEnabled(false);
    app.RunFrames(1);
    updating.SetEnabled(true);
    app.RunFrames(1);
    app.App().SetPaused(true);
    Destroy(&lateUpdating.GetGameObject());
    app.RunFrames(1);
    EXPECT_EQ(journal, (Journal{"U.Update", "L.LateUpdate", "U.Update", "L.LateUpdate", "L.LateUpdate", "U.Update",
                                "L.LateUpdate", "U.Pause", "U.Update", "L.OnDestroy"}));
}

// The update phases call only what is due, in the order the components were added; one that
// comes back during a phase is called in it when its turn still lies ahead.
TEST_F(LifecycleTest, componentsThatComeBackKeepTheirTurnEvenWhenTheyComeBackDuringAPhase) {
    auto& a = GameObject::Create("A").AddComponent<Recorder>("A");
    auto& b = GameObject::Create("B").AddComponent<Recorder>("B");
    auto& c = GameObject::Create("C").AddComponent<Recorder>("C");
    app.RunFrames(1);
    a.SetEnabled(false);
    c.GetGameObject().SetActive(false);
    app.RunFrames(1);
    journal.clear();

    b.onUpdate = [&](Recorder& self) {
        a.SetEnabled(true);
        c.GetGameObject().SetActive(true);
        self.onUpdate = nullptr;
    };
    app.RunFrames(2);
    EXPECT_EQ(journal, (Journal{"B.Update", "A.OnEnable", "C.OnEnable", "C.Update", "A.LateUpdate", "B.LateUpdate",
                                "C.LateUpdate", "A.Update", "B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate",
                                "C.LateUpdate"}));
}

}  // namespace
}  // namespace Engine
