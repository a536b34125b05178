// The order of component callbacks: wake inside SetActive, start before the first update,
// disable and enable, destruction during a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Tweens/Tween.h"

namespace Engine {
namespace {

// Drives components through a headless application and compares the callbacks they receive with an
// expected sequence. Recorder appends a tagged entry to the global journal for each callback it
// overrides, and its hooks let a test act from inside an update or a disable. A typical test
// builds objects, clears the entries of the set-up, performs one action, runs frames and compares
// the whole journal, so an extra callback fails it just as a missing one does. The journal lives
// outside the application, which lets the tear-down tests read what was written while the
// application was ending.
std::vector<std::string> journal;

// Both hooks run after the entry of their callback is written, so whatever a hook causes appears
// in the journal behind it. The tag tells several recorders in one test apart.
class Recorder : public Component {
public:
    explicit Recorder(std::string tag = "R") : tag(std::move(tag)) {}
    std::string tag;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onDisable;

protected:
    void Awake() override { journal.push_back(tag + ".Awake"); }
    void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
    void Start() override { journal.push_back(tag + ".Start"); }
    void Update() override {
        journal.push_back(tag + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { journal.push_back(tag + ".LateUpdate"); }
    void OnDisable() override {
        journal.push_back(tag + ".OnDisable");
        if (onDisable) onDisable(*this);
    }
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
    // Cleared before the test, not after it: the app member goes only with the fixture, and
    // components still loaded then write their OnDisable and OnDestroy entries once the test body
    // is over.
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

    // Start was held back by SetActive and comes at the beginning of this frame, which then runs
    // both update phases as well.
    app.RunFrames(1);
    EXPECT_EQ(journal, (Journal{"R.Awake", "R.OnEnable", "R.Start", "R.Update", "R.LateUpdate"}));
}

TEST_F(LifecycleTest, componentAddedDuringUpdateStartsInTheNextFrameBeforeItsFirstUpdate) {
    auto& host = GameObject::Create("Host").AddComponent<Recorder>("A");
    app.RunFrames(1);
    journal.clear();
    host.onUpdate = [](Recorder& self) {
        self.GetGameObject().AddComponent<Recorder>("B");
        // The hook removes itself, so B is added in the first of the two frames only.
        self.onUpdate = nullptr;
    };
    app.RunFrames(2);
    // In the first frame B wakes inside A's update but gets neither Start nor LateUpdate. In the
    // second, B.Start comes even before A.Update, because waiting starts are run ahead of the
    // whole update phase.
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
    // The two frames spent disabled leave no entry, and there is no second Awake or Start after
    // enabling.
    EXPECT_EQ(journal, (Journal{"R.OnDisable", "R.OnEnable", "R.Update", "R.LateUpdate"}));
}

TEST_F(LifecycleTest, componentDisabledBeforeItsObjectWakesStillAwakesButNeverEnables) {
    auto& object = GameObject::Create("Quiet");
    object.SetActive(false);
    auto& r = object.AddComponent<Recorder>();
    r.SetEnabled(false);
    object.SetActive(true);
    app.RunFrames(1);
    // Switching off a component that has not woken writes no OnDisable, since it was never
    // enabled. Awake depends on the object alone, whereas OnEnable, Start and the updates also
    // need the component to be enabled.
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
    // The child's own flag is untouched by the parent; only the combined state changes. That is
    // why the child comes back by itself when the parent is switched on again.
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
    // The hook captures locals by reference, which works because it runs inside RunFrames below,
    // while they are still in scope.
    first.onUpdate = [&](Recorder& self) {
        Destroy(secondObject.Get());
        // Read inside the update to show that Destroy only marks the object: it stays alive until
        // the frame ends.
        aliveDuringTheFrame = secondObject.IsAlive();
        self.onUpdate = nullptr;
    };
    app.RunFrames(1);
    EXPECT_TRUE(aliveDuringTheFrame);
    EXPECT_FALSE(secondObject.IsAlive());
    // B's turn in the update phase came after A's, yet it is already skipped there. Its OnDisable
    // and OnDestroy wait until A.LateUpdate has run.
    EXPECT_EQ(journal, (Journal{"A.Update", "A.LateUpdate", "B.OnDisable", "B.OnDestroy"}));
}

TEST_F(LifecycleTest, componentDestroyedAloneLeavesItsObject) {
    auto& object = GameObject::Create("Keeper");
    auto& r = object.AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    app.RunFrames(1);
    journal.clear();
    // Given a component instead of its object, Destroy removes only that component, again at the
    // end of the frame.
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
    // 0.45 seconds fall short of the 0.5 asked for; the next step brings the clock to 0.55, past
    // it.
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

// A board let go of at once: hidden and marked in the call, destroyed oldest first over the
// next frames, none of it drawn, updated or reached by a timer or tween meanwhile.
TEST_F(LifecycleTest, objectsDestroyedOverFramesAreHiddenAtOnceAndGoAFewAFrameOldestFirst) {
    auto& board = GameObject::Create("Board");
    std::vector<Ref<GameObject>> views;
    bool invoked = false;
    for (int i = 0; i < 40; ++i) {
        auto& view = GameObject::Create("View" + std::to_string(i), &board);
        auto& recorder = view.AddComponent<Recorder>("V" + std::to_string(i));
        view.AddComponent<SpriteRenderer>().sprite = "Face";
        // With its four parts a view makes five objects, so the board comes to 200. That has to be
        // more than one frame destroys, or the checks for views still waiting below would fail.
        for (int part = 0; part < 4; ++part) GameObject::Create("Part", &view);
        recorder.Invoke("Late", [&invoked] { invoked = true; }, 0.05f);
        Tween::MoveLocalX(view, 100, 0.5f);
        views.emplace_back(view);
    }
    app.RunFrames(1);
    journal.clear();

    // The tween has already been running for a frame, so the position to hold is the one reached
    // by now, not the starting one.
    const float lastViewX = views.back()->GetTransform().LocalPosition().x;
    for (const auto& view : views) DestroyOverFrames(view.Get());
    EXPECT_EQ(board.ChildCount(), 0u) << "taken out of the hierarchy at once";
    // The parts carry no recorder, so 40 views give exactly 40 entries.
    ASSERT_EQ(journal.size(), views.size()) << "each view's OnDisable in the call, nothing more";
    EXPECT_EQ(journal.front(), "V0.OnDisable");
    for (const auto& view : views) {
        ASSERT_TRUE(view.IsAlive());
        EXPECT_TRUE(view->IsDestroyRequested());
        EXPECT_FALSE(view->ActiveInHierarchy());
    }
    journal.clear();

    app.RunFrames(1);
    EXPECT_TRUE(app.LastFrame().items.empty()) << "a retired view still drew";
    // count_if gives a signed number, hence the cast of the size in the comparison below.
    const auto alive = [&] { return std::count_if(views.begin(), views.end(), [](const auto& v) { return v.IsAlive(); }); };
    EXPECT_GT(alive(), 0) << "the whole board went in one frame";
    EXPECT_LT(alive(), static_cast<long>(views.size())) << "nothing went in the first frame after";
    // The last view retired is the last to go, so it must still be waiting here; the next line
    // reads its transform.
    ASSERT_TRUE(views.back().IsAlive());
    EXPECT_EQ(views.back()->GetTransform().LocalPosition().x, lastViewX) << "a retired view's tween moved it";
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "V0.OnDestroy");
    // The journal was cleared after the retiring calls, so an update, a wake or a second OnDisable
    // would show up as a wrong entry here.
    for (const auto& entry : journal) EXPECT_NE(entry.find(".OnDestroy"), std::string::npos) << entry;

    // One frame for each view is enough even if a frame destroys only a single one of them.
    app.RunFrames(static_cast<int>(views.size()));
    EXPECT_EQ(alive(), 0);
    // The journal has not been cleared since before the first frame, so it covers both runs: 40
    // views, one OnDestroy each.
    EXPECT_EQ(journal.size(), views.size());
    EXPECT_EQ(journal.back(), "V39.OnDestroy");
    EXPECT_FALSE(invoked) << "a retired view's timer ran";
}

TEST(ApplicationTearDownTest, objectsDestroyedOverFramesStillWaitingGoWithTheApplication) {
    const auto destroyed = [] { return std::count(journal.begin(), journal.end(), "R.OnDestroy"); };
    long beforeTheEnd = 0;
    {
        Headless::TestApp app;
        // 60 views of five objects make 300, enough for some to be still waiting after the single
        // frame below.
        for (int i = 0; i < 60; ++i) {
            auto& view = GameObject::Create("View");
            view.AddComponent<Recorder>();
            for (int part = 0; part < 4; ++part) GameObject::Create("Part", &view);
            DestroyOverFrames(&view);
        }
        // Drops the entries for waking and for the disabling done by the retiring call. An
        // OnDisable counted at the end would therefore be a second one.
        journal.clear();
        app.RunFrames(1);
        // Taken before the block closes, because the end of the block destroys the application and
        // with it the views left over.
        beforeTheEnd = destroyed();
    }
    EXPECT_LT(beforeTheEnd, 60) << "every retired view went in the first frame, nothing was left waiting";
    EXPECT_EQ(destroyed(), 60);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "R.OnDisable"), 0) << "they were disabled when retired";
}

// Whatever still holds a retired view, or the view's own OnDisable, must not bring it back into
// a loaded scene or make it act while it waits for its turn to go.
TEST_F(LifecycleTest, aRetiredObjectStaysOutOfTheLoadedScenesWhileItWaits) {
    // The tween and timer callbacks keep a reference to this and set acted if they ever run, so it
    // has to live until the frames of its case are over.
    struct Retiree {
        GameObject& board;
        GameObject& view;
        Recorder& recorder;
        bool acted = false;
    };
    struct Case {
        const char* what;
        bool fromItsOnDisable;  // else by whoever holds it, after the retiring call
        std::function<void(Retiree&)> act;
    };
    const auto tween = [](Retiree& r) { Tween::MoveLocalX(r.view, 100, 0.01f).OnComplete([&r] { r.acted = true; }); };
    const Case cases[] = {
        {"moved back under its board", false, [](Retiree& r) { r.view.SetParent(&r.board); }},
        {"its part moved under the board", false, [](Retiree& r) { r.view.Child(0).SetParent(&r.board); }},
        {"tweened", false, tween},
        {"tweened by its own OnDisable", true, tween},
        {"given a timer", false, [](Retiree& r) { r.recorder.Invoke("Late", [&r] { r.acted = true; }, 0); }},
        {"given a timer by its own OnDisable", true,
         [](Retiree& r) { r.recorder.Invoke("Late", [&r] { r.acted = true; }, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& board = GameObject::Create("Board");
        auto& view = GameObject::Create("View", &board);
        view.AddComponent<SpriteRenderer>().sprite = "Face";
        auto& part = GameObject::Create("Part", &view);
        part.AddComponent<SpriteRenderer>().sprite = "Face";
        Retiree retiree{board, view, view.AddComponent<Recorder>("V")};
        app.RunFrames(1);
        // Makes sure the view is drawn while it is still loaded; otherwise the empty frame checked
        // later would prove nothing.
        ASSERT_FALSE(app.LastFrame().items.empty());
        journal.clear();

        // Retired first, so the view waits behind them for at least a frame.
        for (int i = 0; i < 10; ++i) {
            // Ten fillers of five objects each go into the queue first. They are children of the
            // board too, so the later check for no children covers them as well.
            auto& filler = GameObject::Create("Filler", &board);
            for (int part = 0; part < 4; ++part) GameObject::Create("Part", &filler);
            DestroyOverFrames(&filler);
        }
        // The hook must be in place before the retiring call, because OnDisable runs inside that
        // call.
        if (c.fromItsOnDisable) retiree.recorder.onDisable = [&](Recorder&) { c.act(retiree); };
        DestroyOverFrames(&view);
        if (!c.fromItsOnDisable) c.act(retiree);
        app.RunFrames(1);
        const Ref<GameObject> waiting(&view);
        ASSERT_TRUE(waiting.IsAlive()) << "gone before it was seen waiting";
        EXPECT_FALSE(view.ActiveInHierarchy());
        // Zero also rules out the part, which one of the cases tries to move under the board
        // separately from its view.
        EXPECT_EQ(board.ChildCount(), 0u);
        EXPECT_EQ(SceneManager::FindObject("View", true), nullptr);
        EXPECT_TRUE(app.LastFrame().items.empty()) << "drawn while retired";
        EXPECT_EQ(view.GetTransform().LocalPosition().x, 0.0f) << "moved while retired";
        // The single OnDisable comes from the retiring call. A view brought back to life would
        // have added OnEnable or an update, and one already destroyed would have added OnDestroy.
        EXPECT_EQ(journal, (Journal{"V.OnDisable"})) << "woken again, or not disabled once";
        EXPECT_FALSE(retiree.acted);

        // Enough frames for the fillers and then the view to go. acted is checked again
        // afterwards, so a callback that fires late, or on destruction, is caught too.
        app.RunFrames(10);
        EXPECT_FALSE(waiting.IsAlive());
        EXPECT_FALSE(retiree.acted);
        EXPECT_EQ(journal, (Journal{"V.OnDisable", "V.OnDestroy"}));
        // The next case uses the same names, so this board must be gone before its objects are
        // looked up by name.
        DestroyImmediate(&board);
    }
}

// However a retired object is asked to go again, it goes once, its parts with it.
TEST_F(LifecycleTest, aRetiredObjectAskedToGoAgainGoesOnce) {
    // Each action is applied to a view that has already been retired once. The part can still be
    // reached through Child(0) because a retired view keeps its own children.
    const std::pair<const char*, std::function<void(GameObject&)>> cases[] = {
        {"retired again", [](GameObject& v) { DestroyOverFrames(&v); }},
        {"its part retired", [](GameObject& v) { DestroyOverFrames(&v.Child(0)); }},
        {"destroyed at the frame's end", [](GameObject& v) { Destroy(&v); }},
        {"destroyed a moment later", [](GameObject& v) { Destroy(&v, 0.01f); }},
        {"destroyed at once", [](GameObject& v) { DestroyImmediate(&v); }},
    };
    for (const auto& [what, again] : cases) {
        SCOPED_TRACE(what);
        auto& view = GameObject::Create("View");
        view.AddComponent<Recorder>("V");
        GameObject::Create("Part", &view).AddComponent<Recorder>("P");
        // Taken while the view exists, since in the last case it is already gone before the frames
        // run.
        const Ref<GameObject> ref(&view);
        journal.clear();
        DestroyOverFrames(&view);
        again(view);
        app.RunFrames(5);
        EXPECT_FALSE(ref.IsAlive());
        // A count of exactly one rules out both a second destruction and a missed one; the part is
        // counted separately below because one case retires it by itself.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "V.OnDestroy"), 1);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "P.OnDestroy"), 1);
    }
}

// A retired object outlives neither the scene it was taken from nor the application, and goes
// before that scene's own objects, as it would have had it been destroyed when it was retired.
TEST(RetiredObjectsTest, goWithTheSceneTheyWereTakenFromAheadOfItsOwnObjects) {
    for (const bool unloaded : {true, false}) {
        SCOPED_TRACE(unloaded ? "scene unloaded" : "application torn down");
        // Held in an optional so that the second case can end the application in the middle of the
        // loop body and still read the journal afterwards.
        std::optional<Headless::TestApp> app(std::in_place);
        // Of the first scene, and ahead in the queue: each frame's share goes on these.
        std::vector<Ref<GameObject>> others;
        // 20 objects with four parts each put 100 objects ahead of the views. They carry no
        // recorder, so their going leaves nothing in the journal.
        for (int i = 0; i < 20; ++i) {
            auto& other = GameObject::Create("Other");
            for (int part = 0; part < 4; ++part) GameObject::Create("Part", &other);
            others.emplace_back(&other);
            DestroyOverFrames(&other);
        }
        // Naming the scene puts the board, and the views under it, into "Level" instead of the
        // scene the others were made in.
        auto& board = GameObject::Create("Board", SceneManager::CreateScene("Level"));
        board.AddComponent<Recorder>("Board");
        std::vector<Ref<GameObject>> views;
        for (int i = 0; i < 3; ++i) {
            auto& view = GameObject::Create("View", &board);
            view.AddComponent<Recorder>("V");
            views.emplace_back(&view);
            DestroyOverFrames(&view);
        }
        // Also drops the OnDisable entries of the retired views, so the expected journal has only
        // their OnDestroy.
        journal.clear();
        if (unloaded) {
            SceneManager::UnloadSceneAsync("Level");
            // The frame carries out the unload. The views go although others are still queued
            // ahead of them, so a scene's end does not wait for the queue.
            app->RunFrames(1);
            for (const auto& view : views) EXPECT_FALSE(view.IsAlive());
            EXPECT_GT(std::count_if(others.begin(), others.end(), [](const auto& o) { return o.IsAlive(); }), 0)
                << "the first scene's retired objects went with the other scene";
        } else {
            app.reset();
        }
        // Both ways of ending must give the same order: the three retired views first, and only
        // then the board, which was still active and so is disabled before it is destroyed.
        EXPECT_EQ(journal, (Journal{"V.OnDestroy", "V.OnDestroy", "V.OnDestroy", "Board.OnDisable", "Board.OnDestroy"}));
    }
}

TEST_F(LifecycleTest, pauseAndResumeReachActiveComponentsOnce) {
    GameObject::Create("Listener").AddComponent<Recorder>();
    auto& inactive = GameObject::Create("Off");
    // Switched off before the component is added, so X never wakes and must not hear of the pause.
    inactive.SetActive(false);
    inactive.AddComponent<Recorder>("X");
    journal.clear();
    app.App().SetPaused(true);
    // Repeating the current state is not a change, so it adds no second R.Pause.
    app.App().SetPaused(true);
    app.App().SetPaused(false);
    EXPECT_EQ(journal, (Journal{"R.Pause", "R.Resume"}));
}

TEST(ApplicationTearDownTest, endingTheApplicationDisablesAndDestroysWhatIsLoaded) {
    {
        Headless::TestApp app;
        // The component wakes as it is added and no frame is run, so it never starts. It still
        // gets both closing callbacks: having woken is enough.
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
    // Two full frames give the first four entries. The frame with U switched off adds only
    // L.LateUpdate, and the next is full again. L has no pause callback of its own, so only
    // U.Pause is written. The last frame still updates U although the application is paused, while
    // L, already marked for destruction, misses its LateUpdate and gets OnDestroy at the end.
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
    // A leaves through its component and C through its object, so both ways of coming back are
    // covered.
    c.GetGameObject().SetActive(false);
    app.RunFrames(1);
    journal.clear();

    b.onUpdate = [&](Recorder& self) {
        a.SetEnabled(true);
        c.GetGameObject().SetActive(true);
        self.onUpdate = nullptr;
    };
    app.RunFrames(2);
    // B brings both back in the middle of the update phase. A's turn has passed, so it gets no
    // update in that frame, while C's is still ahead and it does. Both take part in the LateUpdate
    // phase, A again ahead of B. The second frame shows the original order A, B, C: coming back
    // does not move a component to the end.
    EXPECT_EQ(journal, (Journal{"B.Update", "A.OnEnable", "C.OnEnable", "C.Update", "A.LateUpdate", "B.LateUpdate",
                                "C.LateUpdate", "A.Update", "B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate",
                                "C.LateUpdate"}));
}

}  // namespace
}  // namespace Engine
