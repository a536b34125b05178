// Snapping a horizontal page list: the content glides to the page nearest to where the fling
// aims, the first of two equally near pages wins, and a list without pages never breaks.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Shared/View/ScrollRectSnap/HorizontalScrollRectSnap.h"
#include "Shared/View/ScrollRectSnap/VerticalScrollRectSnap.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Shared::View::ScrollRectSnap {
namespace {

using Engine::GameObject;
using Engine::Vector3;

// Builds a list of pages with a snap component, ends a drag at a chosen position and speed, and
// checks which page is announced and where the content comes to rest. EndDragAt and X work through
// the `scroll` pointer, so MakeSnap, or a test that builds its own list, has to fill it first.
// Announced pages collect in `selected` for as long as the fixture holds the subscription. The
// remaining tests look up indices directly, repeat the glide on a canvas, or give the snap a
// scroll view of the wrong axis.
class ScrollRectSnapTest : public ::testing::Test {
protected:
    // Four pages 4 units wide; the view shows one.
    HorizontalScrollRectSnap& MakeSnap(std::vector<Vector3> positions = {{0, 0, 0}, {-4, 0, 0}, {-8, 0, 0}, {-12, 0, 0}}) {
        auto& object = GameObject::Create("Pages");
        // The object stays inactive while it is wired up, so the snap wakes at the SetActive(true)
        // below with its axis, content and positions in place.
        object.SetActive(false);
        scroll = &object.AddComponent<Engine::ScrollRect>();
        scroll->vertical = false;
        scroll->viewportSize = {4, 4};
        scroll->contentSize = {16, 4};
        auto& content = GameObject::Create("Content", &object);
        scroll->content = Engine::Ref<GameObject>(content);
        auto& snap = object.AddComponent<HorizontalScrollRectSnap>();
        snap.contentChild = Engine::Ref<GameObject>(content);
        snap.scrollPositions = std::move(positions);
        object.SetActive(true);
        selections = snap.OnSelect().Subscribe([this](int index) { selected.push_back(index); });
        return snap;
    }
    // The end of a drag with the content at `x` moving at `velocity` units a second.
    void EndDragAt(HorizontalScrollRectSnap& snap, float x, float velocity) {
        Engine::PointerEventData data;
        // OnDrag comes first because it cancels a running glide and turns inertia back on.
        // Position and velocity are set after it, just before OnEndDrag chooses the page from
        // them.
        snap.OnDrag(data);
        scroll->content->GetTransform().SetLocalPosition({x, 0, 0});
        scroll->SetVelocity({velocity, 0});
        snap.OnEndDrag(data);
    }
    float X() const { return scroll->content->GetTransform().LocalPosition().x; }

    Engine::Headless::TestApp app;
    Engine::ScrollRect* scroll = nullptr;
    std::vector<int> selected;
    Engine::Subscription selections;
};

struct AimCase {
    float x;
    float velocity;
    int page;
};

void PrintTo(const AimCase& c, std::ostream* out) { *out << "at " << c.x << " flung at " << c.velocity; }

class SnapAimTest : public ScrollRectSnapTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(SnapAimTest, glidesToThePageNearestToWhereTheFlingAims) {
    auto& snap = MakeSnap();
    EndDragAt(snap, GetParam().x, GetParam().velocity);
    // No frame has run yet: the page is announced when the drag ends, not when the glide arrives.
    ASSERT_EQ(selected, std::vector<int>{GetParam().page});
    EXPECT_FALSE(scroll->Inertia()) << "the glide, not inertia, moves the content now";
    app.AdvanceRealSeconds(0.35f);
    EXPECT_FLOAT_EQ(X(), -4.0f * static_cast<float>(GetParam().page));
}

// The cases fit an aim of x plus a fifth of the velocity. At -9 with 20 the aim is -5, nearest to
// page 1 at -4; at -11 with -40 it is -19, past the end, so the last page wins. The resting case
// at -2 lies exactly between pages 0 and 1 and goes to the first.
INSTANTIATE_TEST_SUITE_P(Flings, SnapAimTest,
                         ::testing::Values(AimCase{-1.5f, 0, 0}, AimCase{-2.5f, 0, 1}, AimCase{-1.5f, -5, 1},
                                           AimCase{-9, 20, 1}, AimCase{-11, -40, 3}, AimCase{2, 30, 0},
                                           AimCase{-2, 0, 0}));

TEST_F(ScrollRectSnapTest, aDragCancelsTheGlideAndSwitchesInertiaBackOn) {
    auto& snap = MakeSnap();
    EndDragAt(snap, -3, 0);
    // The id is kept because the snap forgets it when the glide is cancelled, and the engine must
    // still be asked whether that tween runs.
    const int tween = snap.TweenId();
    ASSERT_NE(tween, -1);
    app.RunFrames(3);
    Engine::PointerEventData data;
    snap.OnDrag(data);
    EXPECT_EQ(snap.TweenId(), -1);
    EXPECT_FALSE(Engine::Tween::IsTweening(tween));
    EXPECT_TRUE(scroll->Inertia());
}

TEST_F(ScrollRectSnapTest, closestIndexTakesTheFirstOfEquallyNearPositionsAndMinusOneForNone) {
    auto& snap = MakeSnap();
    // -2 is 2 away from both 0 and -4, and the lower index wins. In the same way -6 lies between
    // -4 and -8 and gives 1.
    EXPECT_EQ(snap.FindClosestIndex({-2, 0, 0}), 0);
    EXPECT_EQ(snap.FindClosestIndex({-6, 0, 0}), 1);
    EXPECT_EQ(snap.FindClosestIndex({-100, 0, 0}), 3);
    snap.scrollPositions.clear();
    EXPECT_EQ(snap.FindClosestIndex({-2, 0, 0}), -1);
}

TEST_F(ScrollRectSnapTest, withoutPositionsADragEndsWhereItIsAndBadIndicesDoNothing) {
    auto& snap = MakeSnap({});
    EndDragAt(snap, -3, -10);
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(snap.TweenId(), -1);
    // With no positions even index 0 is out of range, so no tween is started.
    EXPECT_FALSE(snap.TweenToScrollIndex(0, 0.3f).IsActive());
    snap.SetScrollIndex(-1);
    snap.SetScrollIndex(5);
    EXPECT_FLOAT_EQ(X(), -3);

    // Positions may be replaced after the snap has woken; the next call uses the new list.
    snap.scrollPositions = {{0, 0, 0}, {-4, 0, 0}};
    snap.SetScrollIndex(1);
    EXPECT_FLOAT_EQ(X(), -4) << "set at once";
}

TEST_F(ScrollRectSnapTest, onACanvasTheGlideMovesTheContentsRectangle) {
    auto& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    auto& view = GameObject::Create("Pages", &canvas);
    view.SetActive(false);
    auto& viewRect = view.AddComponent<Engine::RectTransform>();
    viewRect.sizeDelta = {200, 100};
    scroll = &view.AddComponent<Engine::ScrollRect>();
    scroll->vertical = false;
    auto& content = GameObject::Create("Content", &view);
    auto& contentRect = content.AddComponent<Engine::RectTransform>();
    contentRect.sizeDelta = {800, 100};
    contentRect.anchoredPosition = {300, 0};  // centred anchors: its left edge on the view's
    scroll->content = Engine::Ref<GameObject>(content);
    auto& snap = view.AddComponent<HorizontalScrollRectSnap>();
    snap.contentChild = Engine::Ref<GameObject>(content);
    snap.scrollPositions = {{0, 0, 0}, {-200, 0, 0}, {-400, 0, 0}, {-600, 0, 0}};
    view.SetActive(true);
    selections = snap.OnSelect().Subscribe([this](int index) { selected.push_back(index); });
    app.RunFrames(1);

    Engine::PointerEventData data;
    snap.OnDrag(data);
    scroll->SetContentPosition({-250, 0});
    // A fifth of -600 is -120, added to -250. From -370 the page at -400 is 30 away and the one at
    // -200 is 170 away.
    scroll->SetVelocity({-600, 0});  // aims at -370: the third page
    snap.OnEndDrag(data);
    ASSERT_EQ(selected, std::vector<int>{2});
    app.AdvanceRealSeconds(0.35f);
    app.RunFrames(1);
    EXPECT_FLOAT_EQ(scroll->ContentPosition().x, -400);
    // The content is 600 wider than the view, so position 0 stands for an anchored 300, and -400
    // gives 300 - 400 = -100.
    EXPECT_FLOAT_EQ(contentRect.anchoredPosition.x, -100);
    const Engine::RectF shown = viewRect.WorldBounds();
    // World sizes may be scaled by the canvas. The view is 200 canvas units wide, so its world
    // width gives the factor for the 400 units scrolled.
    const float unitsPerCanvasUnit = shown.width / 200;
    EXPECT_NEAR(contentRect.WorldBounds().x, shown.x - 400 * unitsPerCanvasUnit, 1e-4) << "where the canvas draws it";
}

TEST_F(ScrollRectSnapTest, aSnapNeedsAScrollViewOnItsAxis) {
    TestSupport::ExpectedErrorLog expectedErrors;
    auto& object = GameObject::Create("Wrong");
    object.SetActive(false);
    auto& wrong = object.AddComponent<Engine::ScrollRect>();
    // This leaves a horizontal view only, while the snap added next needs a vertical one.
    wrong.vertical = false;
    object.AddComponent<VerticalScrollRectSnap>();
    // This silences the console alone; the subscriber below still receives the lines.
    Engine::Services::Log().SetConsoleOutput(false);
    int exceptions = 0;
    auto token = Engine::Services::Log().OnLine().Subscribe([&](const Engine::LogLine& line) {
        if (line.level == Engine::LogLevel::Exception && line.message.find("scroll view is invalid") != std::string::npos)
            ++exceptions;
    });
    // The snap wakes here and throws. The engine logs that as an exception line instead of letting
    // it escape, so the test counts lines.
    object.SetActive(true);
    Engine::Services::Log().SetConsoleOutput(true);
    EXPECT_EQ(exceptions, 1);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::View::ScrollRectSnap
