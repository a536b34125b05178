// The canvas keeps a rectangle's layout while its parent's rectangle and its anchors hold. Each
// way a rectangle can change must still show in the next frame: every object then lies, to the
// bit, where a canvas that laid the changed scene out for the first time puts it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Image.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Rendering/SafeArea.h"
#include "Engine/Scene/GameObject.h"

namespace Engine {
namespace {

GameObject& Ui(const char* name, GameObject& parent, RectAnchors anchors) {
    GameObject& o = GameObject::Create(name, &parent);
    o.AddComponent<RectTransform>().SetAnchors(anchors);
    return o;
}

// A panel with a stretched frame and a corner badge, a marker below a plain holder, and a
// second panel to move things to.
struct Board {
    GameObject& canvasObject = GameObject::Create("Canvas");
    Canvas& canvas;
    GameObject& panel;
    GameObject& frame;
    GameObject& badge;
    GameObject& holder;
    GameObject& marker;
    GameObject& other;

    Board()
        : canvas((canvasObject.AddComponent<RectTransform>(), canvasObject.AddComponent<Canvas>())),
          panel(Ui("Panel", canvasObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 200}, {400, 300}})),
          frame(Ui("Frame", panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}})),
          badge(Ui("Badge", frame, {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {60, 40}})),
          holder(GameObject::Create("Holder", &panel)),
          marker(Ui("Marker", holder, {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {30, 30}})),
          other(Ui("Other", canvasObject, {{0, 0}, {0, 0}, {0, 0}, {50, 60}, {250, 150}})) {
        holder.GetTransform().SetLocalPosition({-40, 25, 0});
        badge.AddComponent<Image>();
    }
};

RectTransform& RectOf(GameObject& o) { return *o.GetComponent<RectTransform>(); }

struct Placed {
    std::string name;
    RectF rect, world;
    Vector3 position;
};

// Every rectangle below the canvas, depth first, hidden ones too.
void CollectPlaces(GameObject& o, std::vector<Placed>& out) {
    if (RectTransform* rt = o.GetComponent<RectTransform>())
        out.push_back({o.Path(), rt->Rect(), rt->WorldBounds(), o.GetTransform().LocalPosition()});
    for (std::size_t i = 0; i < o.ChildCount(); ++i) CollectPlaces(o.Child(i), out);
}

std::vector<Placed> PlacesOf(Board& board) {
    std::vector<Placed> out;
    CollectPlaces(board.canvasObject, out);
    return out;
}

// Bit for bit: a kept layout must be the layout, not close to it.
void ExpectSamePlaces(const std::vector<Placed>& actual, const std::vector<Placed>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const Placed &a = actual[i], &e = expected[i];
        EXPECT_EQ(a.rect, e.rect) << a.name;
        EXPECT_EQ(a.world, e.world) << a.name;
        EXPECT_EQ(a.position, e.position) << a.name;
    }
}

struct Change {
    const char* name;
    const char* moved;  // an object whose place the change must move; none where the layout undoes it
    std::function<void(Board&, Headless::TestApp&)> apply;
};

void PrintTo(const Change& c, std::ostream* out) { *out << c.name; }

class CanvasRelayout : public testing::TestWithParam<Change> {};

TEST_P(CanvasRelayout, liesAfterAChangeWhereAFreshLayoutPutsIt) {
    const Change& c = GetParam();
    const ScreenInfo screen{1000, 2000, 400};  // not the reference shape: the match setting counts
    std::vector<Placed> before, after, fresh;
    {
        Headless::TestApp app(screen);
        Board board;
        app.RunFrames(2);
        before = PlacesOf(board);
        c.apply(board, app);
        app.RunFrames(1);
        after = PlacesOf(board);
    }
    {
        Headless::TestApp app(screen);
        Board board;
        c.apply(board, app);
        app.RunFrames(1);
        fresh = PlacesOf(board);
    }
    // The change must show: the object it moves stands elsewhere than before it (or is new).
    const auto find = [&](const std::vector<Placed>& places) -> const Placed* {
        for (const Placed& p : places)
            if (p.name == c.moved) return &p;
        return nullptr;
    };
    const Placed *was = c.moved ? find(before) : nullptr, *is = c.moved ? find(fresh) : nullptr;
    if (c.moved) {
        ASSERT_TRUE(is) << c.moved << " is not laid out";
    }
    if (was) {
        EXPECT_FALSE(was->world == is->world && was->position == is->position) << "the change must move " << c.moved;
    }
    ExpectSamePlaces(after, fresh);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CanvasRelayout,
    testing::Values(
        Change{"parent_moved", "Canvas/Panel/Frame/Badge", [](Board& b, Headless::TestApp&) { RectOf(b.panel).anchoredPosition = {-130, 45.5f}; }},
        Change{"parent_resized", "Canvas/Panel/Frame/Badge", [](Board& b, Headless::TestApp&) { RectOf(b.panel).sizeDelta = {520, 210}; }},
        Change{"parent_anchored_elsewhere", "Canvas/Panel/Frame",
               [](Board& b, Headless::TestApp&) {
                   RectOf(b.panel).anchorMin = {0, 0};
                   RectOf(b.panel).anchorMax = {1, 0.5f};
               }},
        Change{"own_position", "Canvas/Panel/Frame/Badge", [](Board& b, Headless::TestApp&) { RectOf(b.badge).anchoredPosition.x = 7; }},
        Change{"own_size", "Canvas/Panel/Frame/Badge", [](Board& b, Headless::TestApp&) { RectOf(b.badge).sizeDelta.y = 90; }},
        Change{"own_pivot", "Canvas/Panel/Frame/Badge", [](Board& b, Headless::TestApp&) { RectOf(b.badge).pivot = {0, 0.25f}; }},
        Change{"own_anchors_set_at_once", "Canvas/Panel/Frame/Badge",
               [](Board& b, Headless::TestApp&) { RectOf(b.badge).SetAnchors({{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {3, 4}, {-8, -8}}); }},
        Change{"stretched", "Canvas/Panel/Frame/Badge", [](Board& b, Headless::TestApp&) { RectOf(b.badge).Stretch(); }},
        // The layout places a rectangle's transform: code that moves it directly is put back.
        Change{"its_transform_moved_by_code", nullptr,
               [](Board& b, Headless::TestApp&) { b.frame.GetTransform().SetLocalPosition({300, -300, 0}); }},
        Change{"plain_holder_moved", "Canvas/Panel/Holder/Marker",
               [](Board& b, Headless::TestApp&) { b.holder.GetTransform().SetLocalPosition({80, -60, 0}); }},
        Change{"moved_to_another_parent", "Canvas/Other/Badge", [](Board& b, Headless::TestApp&) { b.badge.SetParent(&b.other, false); }},
        // The copy takes the original's kept layout along: under its new parent it must be
        // laid out again.
        Change{"copied_under_another_parent", "Canvas/Other/Copy",
               [](Board& b, Headless::TestApp&) { Instantiate(b.badge, &b.other).SetName("Copy"); }},
        Change{"screen_resized", "Canvas/Other", [](Board&, Headless::TestApp& app) { app.Backend().SetScreen({720, 1600, 320}); }},
        Change{"canvas_matches_the_width", "Canvas/Other", [](Board& b, Headless::TestApp&) { b.canvas.matchWidthOrHeight = 0; }},
        Change{"canvas_designed_for_another_screen", "Canvas/Other",
               [](Board& b, Headless::TestApp&) { b.canvas.referenceResolution = {720, 1280}; }},
        Change{"kept_clear_of_the_insets", "Canvas/Other",
               [](Board& b, Headless::TestApp& app) {
                   ScreenInfo s{1000, 2000, 400};
                   s.safeTop = 120, s.safeLeft = 30;
                   app.Backend().SetScreen(s);
                   b.other.AddComponent<SafeArea>();
               }}),
    [](const testing::TestParamInfo<Change>& info) { return info.param.name; });

// A rectangle hidden while its parent changed lies where it belongs once shown, and a copy of a
// laid-out rectangle lies where its own parent puts it in the very frame it is made.
TEST(CanvasRelayoutOnActivation, followsWhatChangedWhileItWasHidden) {
    Headless::TestApp app(ScreenInfo{1080, 1920, 440});
    Board board;
    app.RunFrames(2);
    board.frame.SetActive(false);
    RectOf(board.panel).sizeDelta = {600, 100};
    app.RunFrames(1);
    board.frame.SetActive(true);
    const RectF shown = RectOf(board.badge).Rect();
    const Vector3 at = board.badge.GetTransform().LocalPosition();
    EXPECT_EQ(shown, (RectF{-60, -40, 60, 40}));
    // The frame is 580 x 80 now, the badge 5 in from its top right corner.
    EXPECT_EQ(at.x, 290 - 5);
    EXPECT_EQ(at.y, 40 - 5);
}

}  // namespace
}  // namespace Engine
