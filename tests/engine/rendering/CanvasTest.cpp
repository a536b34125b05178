// Canvases: rectangles laid out from anchors for the screen, their world positions, the
// draw order of their graphics, masks, and text and images in a rendered picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <utility>

#include "Engine/Backends/PictureRenderer.h"
#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Image.h"
#include "Engine/Rendering/RectMask.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Rendering/SafeArea.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/GameObject.h"

namespace Engine {
namespace {

GameObject& MakeCanvas(const char* layer = "Popups", int order = 0) {
    GameObject& o = GameObject::Create("Canvas");
    o.AddComponent<RectTransform>();
    auto& canvas = o.AddComponent<Canvas>();
    canvas.sortingLayerName = layer;
    canvas.sortingOrder = order;
    return o;
}

GameObject& Ui(const char* name, GameObject& parent, RectAnchors anchors) {
    GameObject& o = GameObject::Create(name, &parent);
    o.AddComponent<RectTransform>().SetAnchors(anchors);
    return o;
}

struct ScreenCase {
    const char* name;
    ScreenInfo screen;
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

class CanvasOnScreen : public testing::TestWithParam<ScreenCase> {};

// The same UI on a phone and on a half-size screen of the same shape lies at the same world
// place: the canvas scales with the screen, the camera shows the same world.
TEST_P(CanvasOnScreen, anchoredRectangleLiesWhereItsAnchorsSay) {
    Headless::TestApp app(GetParam().screen);
    GameObject& canvas = MakeCanvas();
    GameObject& corner = Ui("Corner", canvas, {{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}});
    GameObject& bar = Ui("Bar", canvas, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150}});
    app.RunFrames(1);

    const RectF local = corner.GetComponent<RectTransform>()->Rect();
    EXPECT_FLOAT_EQ(local.x, -200);
    EXPECT_FLOAT_EQ(local.yMax(), 0);
    const float unit = 10.0f / 1920;  // world units per canvas unit: orthographic size 5, 1920 canvas units high
    const RectF world = corner.GetComponent<RectTransform>()->WorldBounds();
    EXPECT_NEAR(world.x, 320 * unit, 1e-4);
    EXPECT_NEAR(world.yMax(), 930 * unit, 1e-4);
    EXPECT_NEAR(world.width, 200 * unit, 1e-4);
    // On screen it is 20 canvas units from the right edge, whatever the screen's pixels.
    const Vector2 topRight = app.MainCamera().WorldToScreen({world.xMax(), world.yMax(), 0});
    const float scale = GetParam().screen.width / 1080.0f;
    EXPECT_NEAR(topRight.x, GetParam().screen.width - 20 * scale, 0.05);
    EXPECT_NEAR(topRight.y, GetParam().screen.height - 30 * scale, 0.05);

    const RectF barWorld = bar.GetComponent<RectTransform>()->WorldBounds();
    EXPECT_NEAR(barWorld.width, 1080 * unit, 1e-4);
    EXPECT_NEAR(barWorld.y, -960 * unit, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasOnScreen,
                         testing::Values(ScreenCase{"Phone", {1080, 1920, 440}}, ScreenCase{"HalfSize", {540, 960, 220}}),
                         [](const testing::TestParamInfo<ScreenCase>& info) { return info.param.name; });

TEST(Canvas, safeAreaKeepsItsRectangleClearOfTheScreensInsets) {
    ScreenInfo screen{1080, 1920, 440};
    screen.safeTop = 120;
    screen.safeBottom = 60;
    Headless::TestApp app(screen);
    GameObject& canvas = MakeCanvas();
    GameObject& safe = Ui("Safe", canvas, {});
    safe.AddComponent<SafeArea>();
    app.RunFrames(1);
    const RectF rect = safe.GetComponent<RectTransform>()->Rect();
    EXPECT_FLOAT_EQ(rect.height, 1920 - 180);
    EXPECT_FLOAT_EQ(safe.GetTransform().LocalPosition().y, (60 - 120) / 2.0f);
}

// A switched-off object is still placed in each frame's layout, but what lies below it is
// not. Once it turns active, all of it must read, and be drawn, where its anchors place it
// inside its parent's rectangle of now.
class CallbackComponent : public Component {
public:
    std::function<void()> onEnable, lateUpdate;

protected:
    void OnEnable() override {
        if (onEnable) onEnable();
    }
    void LateUpdate() override {
        if (lateUpdate) lateUpdate();
    }
};

struct BadgeScene {
    BadgeScene() {
        mark.GetComponent<RectTransform>()->Stretch();
        mark.AddComponent<Image>();
        mark.AddComponent<CallbackComponent>().onEnable = [this] { seenByMarksOnEnable = MarkBounds(); };
    }

    RectF MarkBounds() const { return mark.GetComponent<RectTransform>()->WorldBounds(); }
    RectF CanvasToWorld(const RectF& r) const {
        const Vector3 low = canvas.GetTransform().TransformPoint({r.x, r.y, 0});
        const Vector3 high = canvas.GetTransform().TransformPoint({r.xMax(), r.yMax(), 0});
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    Headless::TestApp app{ScreenInfo{1080, 1920, 440}};
    GameObject& canvas = MakeCanvas();
    // A 400 x 300 panel centred at (100, 200); the badge hangs in its top-right corner and
    // the mark covers the badge.
    GameObject& panel = Ui("Panel", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 200}, {400, 300}});
    GameObject& badge = Ui("Badge", panel, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}});
    GameObject& mark = Ui("Mark", badge, {});
    // Registered after the canvas, so its LateUpdate runs once the canvas has laid out.
    CallbackComponent& later = GameObject::Create("Later").AddComponent<CallbackComponent>();
    RectF seenByMarksOnEnable;
};

void ExpectSameRect(const RectF& actual, const RectF& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.width, expected.width, 1e-4);
    EXPECT_NEAR(actual.height, expected.height, 1e-4);
}

RectF DrawnBounds(const DrawItem& item) {
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const Vertex& v : item.mesh->vertices) {
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Code moves a hidden object from where it stands, then shows it.
TEST(CanvasLayout, placesASwitchedOffObjectWhereItsAnchorsSay) {
    BadgeScene scene;
    scene.badge.SetActive(false);
    scene.badge.GetComponent<RectTransform>()->anchoredPosition = {-20, -10};
    scene.app.RunFrames(1);
    const Vector3 topRight = scene.canvas.GetTransform().TransformPoint({280, 340, 0});
    const Vector3 at = scene.badge.GetTransform().Position();
    EXPECT_NEAR(at.x, topRight.x, 1e-4);
    EXPECT_NEAR(at.y, topRight.y, 1e-4);
}

struct ActivationCase {
    const char* name;
    std::function<void(BadgeScene&)> prepare;  // before the frame the mark is hidden in
    std::function<void(BadgeScene&)> switchOn;
    RectF markInCanvas;  // where the mark belongs then, in canvas units
};

void PrintTo(const ActivationCase& c, std::ostream* out) { *out << c.name; }

class CanvasActivation : public testing::TestWithParam<ActivationCase>, public BadgeScene {};

// Read at once by the code that switched it on, and by the mark's own OnEnable.
TEST_P(CanvasActivation, readsItsLaidOutPlaceAsSoonAsItIsActive) {
    GetParam().prepare(*this);
    app.RunFrames(1);
    ASSERT_FALSE(mark.ActiveInHierarchy());
    GetParam().switchOn(*this);
    ASSERT_TRUE(mark.ActiveInHierarchy());
    const RectF expected = CanvasToWorld(GetParam().markInCanvas);
    ExpectSameRect(MarkBounds(), expected);
    ExpectSameRect(seenByMarksOnEnable, expected);
}

// Switched on after the canvas' LateUpdate, it is drawn in that same frame where it belongs.
TEST_P(CanvasActivation, isDrawnAtItsLaidOutPlaceWhenSwitchedOnAfterTheLayout) {
    GetParam().prepare(*this);
    app.RunFrames(1);
    ASSERT_FALSE(app.LastFrame().FindByPath("Canvas/Panel/Badge/Mark"));
    later.lateUpdate = [this, switched = false]() mutable {
        if (!std::exchange(switched, true)) GetParam().switchOn(*this);
    };
    app.RunFrames(1);
    const DrawItem* drawn = app.LastFrame().FindByPath("Canvas/Panel/Badge/Mark");
    ASSERT_TRUE(drawn && drawn->mesh);
    ExpectSameRect(DrawnBounds(*drawn), CanvasToWorld(GetParam().markInCanvas));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasActivation,
    testing::Values(
        ActivationCase{"BelowABadgeHiddenBeforeItWasEverLaidOut", [](BadgeScene& s) { s.badge.SetActive(false); },
                       [](BadgeScene& s) { s.badge.SetActive(true); }, {200, 300, 100, 50}},
        ActivationCase{"BelowABadgeResizedWhileHidden",
                       [](BadgeScene& s) {
                           s.app.RunFrames(1);
                           s.badge.SetActive(false);
                           s.badge.GetComponent<RectTransform>()->sizeDelta = {120, 60};
                       },
                       [](BadgeScene& s) { s.badge.SetActive(true); }, {180, 290, 120, 60}},
        ActivationCase{"BelowAPanelResizedWhileHidden",
                       [](BadgeScene& s) {
                           s.app.RunFrames(1);
                           s.panel.SetActive(false);
                           s.panel.GetComponent<RectTransform>()->sizeDelta = {600, 500};
                       },
                       [](BadgeScene& s) { s.panel.SetActive(true); }, {300, 400, 100, 50}},
        // The badge is switched on from inside the panel's waking, after the panel was laid out.
        ActivationCase{"BelowABadgeSwitchedOnByItsParentWakingUp",
                       [](BadgeScene& s) {
                           s.badge.SetActive(false);
                           s.panel.SetActive(false);
                           s.panel.AddComponent<CallbackComponent>().onEnable = [&s] { s.badge.SetActive(true); };
                       },
                       [](BadgeScene& s) { s.panel.SetActive(true); }, {200, 300, 100, 50}}),
    [](const testing::TestParamInfo<ActivationCase>& info) { return info.param.name; });

class CanvasDrawing : public testing::Test {
protected:
    CanvasDrawing() { SortingLayerOrder::Set({"Level", "Popups"}); }
    ~CanvasDrawing() override { SortingLayerOrder::Set({}); }
    Headless::TestApp app;
};

TEST_F(CanvasDrawing, graphicsDrawInHierarchyOrderAtTheCanvasSortingAndMasksClip) {
    auto& sprite = GameObject::Create("Board").AddComponent<SpriteRenderer>();
    sprite.sprite = "Tiles/TileAccessible";
    sprite.sortingLayerName = "Level";
    sprite.sortingOrder = 100;

    GameObject& canvas = MakeCanvas("Popups");
    GameObject& back = Ui("Back", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
    back.AddComponent<Image>();
    GameObject& mask = Ui("Mask", back, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 200}});
    mask.AddComponent<RectMask>();
    Ui("Inside", mask, {}).AddComponent<Image>();
    GameObject& under = Ui("Under", canvas, {});
    auto& nested = under.AddComponent<Canvas>();  // sorts on its own, below the board
    nested.overrideSorting = true;
    nested.sortingLayerName = "Level";
    under.AddComponent<Image>();
    GameObject& hidden = Ui("Hidden", canvas, {});
    hidden.AddComponent<Image>();
    hidden.SetActive(false);
    app.RunFrames(1);

    std::vector<std::string> order;
    for (const DrawItem& item : app.LastFrame().items) order.push_back(item.objectPath);
    EXPECT_EQ(order, (std::vector<std::string>{"Canvas/Under", "Board", "Canvas/Back", "Canvas/Back/Mask/Inside"}));

    const DrawItem* inside = app.LastFrame().FindByPath("Canvas/Back/Mask/Inside");
    ASSERT_TRUE(inside && inside->clip);
    const RectF maskWorld = mask.GetComponent<RectTransform>()->WorldBounds();
    EXPECT_FLOAT_EQ(inside->clip->width, maskWorld.width);
    EXPECT_FALSE(app.LastFrame().FindByPath("Canvas/Back")->clip.has_value());
}

// The draw walk carries each object's world placement down from its parent's instead of
// asking every graphic's transform up its whole chain: what is drawn must be exactly what the
// transforms say, through turned, scaled and plain objects and turned masks alike.
struct PlacementCase {
    const char* name;
    float turn;       // degrees, of every link of the chain
    float scale;      // of every link
    int depth;        // links between the canvas and the drawn objects
    bool plainLinks;  // links without a RectTransform (they keep their own position)
    bool masked;      // a mask at the top of the chain clips what lies below
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class CanvasDrawnPlacement : public testing::TestWithParam<PlacementCase> {
protected:
    CanvasDrawnPlacement() { SortingLayerOrder::Set({"Popups"}); }
    ~CanvasDrawnPlacement() override { SortingLayerOrder::Set({}); }
    Headless::TestApp app;
};

bool SameAffine(const Affine2D& a, const Affine2D& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty && a.sz == b.sz && a.tz == b.tz;
}

TEST_P(CanvasDrawnPlacement, itemsLieExactlyWhereTheirTransformsSay) {
    const PlacementCase& c = GetParam();
    GameObject& canvas = MakeCanvas();
    GameObject* at = &Ui("Top", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {900, 900}});
    if (c.masked) at->AddComponent<RectMask>();
    at->GetTransform().SetLocalRotation(c.turn);
    for (int i = 0; i < c.depth; ++i) {
        GameObject& link = c.plainLinks ? GameObject::Create("Link", at)
                                        : Ui("Link", *at, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {11.5f, 7.25f}, {400, 300}});
        if (c.plainLinks) link.GetTransform().SetLocalPosition({13.5f * static_cast<float>(i + 1), -9.25f, 0.5f});
        link.GetTransform().SetLocalRotation(c.turn);
        link.GetTransform().SetLocalScale({c.scale, c.scale, 1});
        at = &link;
    }
    GameObject& picture = Ui("Picture", *at, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {5, 3}, {120, 80}});
    picture.AddComponent<Image>();
    auto& label = Ui("Label", *at, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-8, 2}, {200, 60}}).AddComponent<TextLabel>();
    label.text = "Abc";
    app.RunFrames(1);

    const DrawItem* drawnPicture = nullptr;
    const DrawItem* drawnLabel = nullptr;
    for (const DrawItem& item : app.LastFrame().items) {
        if (item.object.Get() == &picture) drawnPicture = &item;
        if (item.object.Get() == &label.GetGameObject()) drawnLabel = &item;
    }
    ASSERT_TRUE(drawnPicture && drawnPicture->mesh);
    ASSERT_TRUE(drawnLabel && drawnLabel->text);

    // An image's quad runs counter-clockwise from its rectangle's lower left corner.
    const Affine2D pictureToWorld = picture.GetTransform().LocalToWorld();
    const RectF rect = picture.GetComponent<RectTransform>()->Rect();
    const std::vector<Vector2> corners = {{rect.x, rect.y}, {rect.xMax(), rect.y}, {rect.xMax(), rect.yMax()}, {rect.x, rect.yMax()}};
    ASSERT_EQ(drawnPicture->mesh->vertices.size(), corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector3 expected = pictureToWorld.Apply({corners[i].x, corners[i].y, 0});
        EXPECT_EQ(drawnPicture->mesh->vertices[i].position.x, expected.x) << "corner " << i;
        EXPECT_EQ(drawnPicture->mesh->vertices[i].position.y, expected.y) << "corner " << i;
    }
    for (const auto& [item, object] : {std::pair{drawnPicture, &picture}, std::pair{drawnLabel, &label.GetGameObject()}}) {
        const Vector3 position = object->GetTransform().Position();
        EXPECT_EQ(item->position.x, position.x) << object->Name();
        EXPECT_EQ(item->position.y, position.y) << object->Name();
        EXPECT_EQ(item->position.z, position.z) << object->Name();
    }
    EXPECT_TRUE(SameAffine(drawnLabel->text->toWorld, label.GetTransform().LocalToWorld()));
    if (c.masked) {
        const RectF maskWorld = canvas.Child(0).GetComponent<RectTransform>()->WorldBounds();
        for (const DrawItem* item : {drawnPicture, drawnLabel}) {
            ASSERT_TRUE(item->clip.has_value());
            EXPECT_EQ(item->clip->x, maskWorld.x);
            EXPECT_EQ(item->clip->y, maskWorld.y);
            EXPECT_EQ(item->clip->width, maskWorld.width);
            EXPECT_EQ(item->clip->height, maskWorld.height);
        }
    } else {
        EXPECT_FALSE(drawnPicture->clip.has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(Chains, CanvasDrawnPlacement,
                         testing::Values(PlacementCase{"flat", 0, 1, 0, false, false},
                                         PlacementCase{"deep_turned_scaled", 17, 0.9f, 6, false, false},
                                         PlacementCase{"plain_links_between", 12.5f, 1.1f, 4, true, false},
                                         PlacementCase{"under_a_turned_mask", 9, 0.95f, 3, false, true},
                                         PlacementCase{"plain_links_under_a_mask", -21, 1.05f, 5, true, true}),
                         [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

TEST(CanvasPicture, showsImagesClippedByTheirMaskAndText) {
    Headless::TestApp small(ScreenInfo{270, 480, 110});
    GameObject& canvas = MakeCanvas();
    GameObject& panel = Ui("Panel", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
    panel.AddComponent<Image>().color = Color{1, 1, 1, 1};
    GameObject& mask = Ui("Mask", panel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 400}, {400, 400}});
    mask.AddComponent<RectMask>();
    // A red square twice the mask's size: only the mask's part may show.
    Ui("Red", mask, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {800, 800}}).AddComponent<Image>().color = Color{1, 0, 0, 1};
    auto& label = Ui("Label", panel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -400}, {900, 300}}).AddComponent<TextLabel>();
    label.text = "<b>WWWW</b>";
    label.fontSize = 200;
    label.color = Color{0, 0, 0, 1};
    small.RunFrames(1);
    const CapturedFrame picture = RenderPicture(small.LastFrame(), 270, 480);

    auto at = [&](int x, int yFromTop) {
        const std::size_t i = (static_cast<std::size_t>(yFromTop) * picture.width + x) * 3;
        return std::array<int, 3>{picture.rgb[i], picture.rgb[i + 1], picture.rgb[i + 2]};
    };
    // Canvas units are a quarter pixel here: the mask spans pixels 85..185 across, 90..190 down.
    EXPECT_EQ(at(135, 140), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(at(60, 140), (std::array<int, 3>{255, 255, 255}));   // beside the mask: the red is clipped
    EXPECT_EQ(at(135, 210), (std::array<int, 3>{255, 255, 255}));  // below it
    // The text's box spans rows 302..378; bold W strokes darken a good share of it.
    int dark = 0, total = 0;
    for (int y = 302; y < 378; ++y)
        for (int x = 30; x < 240; ++x, ++total)
            if (at(x, y)[0] < 100) ++dark;
    EXPECT_GT(dark, total / 10);
    EXPECT_LT(dark, total * 9 / 10);
}

}  // namespace
}  // namespace Engine
