// A canvas graphic draws last frame's mesh again while nothing it is made from has changed,
// and a fresh one as soon as anything has: the picture after a change must be the one a
// graphic that never drew before would give. Also the kind bits behind the quick component
// lookups, which must follow an object's components through copies and removals.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Image.h"
#include "Engine/Rendering/RawImage.h"
#include "Engine/Rendering/RectMask.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Rendering/SpriteLibrary.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/GameObject.h"

namespace Engine {
namespace {

// An image of a shape of its own, like the game's skewed pointer: its extra setting is
// unknown to the reuse check, so it must be built afresh every frame.
class Wedge : public Image {
public:
    // Horizontal shift of the tip away from the middle of the rectangle. At 0 the triangle is
    // symmetric, and the case that sets 30 moves one vertex of three, so a kept mesh would differ
    // from a fresh one only there.
    float lean = 0;

protected:
    // The base lies on rect.y and the tip on yMax. The texture's v runs the other way, 1 at the
    // base and 0 at the tip.
    void PopulateMesh(Mesh& mesh, const RectF& rect) const override {
        mesh.AddTriangle({{rect.x, rect.y}, {0, 1}, color}, {{rect.xMax(), rect.y}, {1, 1}, color},
                         {{rect.Center().x + lean, rect.yMax()}, {0.5f, 0}, color});
    }
};

// The border is empty unless given, so only a sprite made with one has corners and edges for a
// sliced image to keep. The region starts at (16, 32) rather than at the texture's origin, so a
// texture coordinate that forgot the offset would not match.
Sprite MakeSprite(const char* name, int width, int height, SpriteBorder border = {}) {
    Sprite s;
    s.name = name;
    s.texture = std::string("Art/") + name + ".png";
    s.textureWidth = 256, s.textureHeight = 256;
    s.region = {16, 32, width, height};
    s.border = border;
    return s;
}

// A canvas with a holder and three graphics in it, and the sprites they may show.
struct Stage {
    // Members are initialised in the order they are declared, whatever the constructor's list
    // says. The canvas has to come first because the holder is created under it, and the holder
    // has to come before the four objects created under it.
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& holder;
    Image& image;
    RawImage& raw;
    Wedge& wedge;
    TextLabel& label;

    // The RectTransform goes on before the caller adds a graphic to the returned object, so the
    // box is already there when the graphic arrives.
    static GameObject& Ui(const char* name, GameObject& parent, RectAnchors anchors) {
        GameObject& o = GameObject::Create(name, &parent);
        o.AddComponent<RectTransform>().SetAnchors(anchors);
        return o;
    }

    Stage()
        : holder(Ui("Holder", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, -30}, {600, 500}})),
          image(Ui("Image", holder, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 5}, {200, 120}}).AddComponent<Image>()),
          raw(Ui("Raw", holder, {{0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {}}).AddComponent<RawImage>()),
          wedge(Ui("Wedge", holder, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-50, 0}, {80, 80}}).AddComponent<Wedge>()),
          label(Ui("Label", holder, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 90}}).AddComponent<TextLabel>()) {
        // The canvas gets its components after its children exist. That order does no harm here,
        // because no frame runs until a test asks for one.
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        // The library is shared by the whole process and outlives the stage, which is why the
        // fixture resets it after each test. One sprite has borders of 8 for the sliced cases, the
        // other has none and a tall 32 x 96 shape that makes kept proportions visible in a 200 x
        // 120 box.
        SpriteLibrary::Shared().Add(MakeSprite("Test/ReusePanel", 64, 48, {8, 8, 8, 8}));
        SpriteLibrary::Shared().Add(MakeSprite("Test/ReuseOther", 32, 96));
        image.sprite = "Test/ReuseLate";  // not in the library until a case adds it
        raw.texture = "Art/Test/Raw.png";
        label.text = "Level <b>7</b>";
    }
};

struct ChangeCase {
    // Becomes part of the googletest test name, so it may hold only letters, digits and
    // underscores and must be unique within its list.
    const char* name;
    const char* drawn;  // the object whose mesh the change must show in
    // Runs on two different stages, one that has already drawn and one that has not, so it must
    // work through its argument and keep no state of its own between calls.
    std::function<void(Stage&)> change;
    std::function<void(Stage&)> setUp = [](Stage&) {};  // before the first frame, so the change is the only one
};

// Googletest finds this by its name and argument type when it describes a parameter. Without it
// the report would show the raw bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

// Looks the object up by name and takes the first match, so a test that draws two objects must
// give them different names. Null means the object gave the last frame no mesh, which some tests
// expect. The shared pointer keeps the mesh alive after the app that drew it is gone.
std::shared_ptr<const Mesh> DrawnMesh(const Headless::TestApp& app, const char* name) {
    for (const DrawItem& item : app.LastFrame().items)
        if (item.object && item.object->Name() == name) return item.mesh;
    return nullptr;
}

// A failed ASSERT_EQ leaves only this helper, not the calling test, and it needs the void return
// type. The sizes must be compared first, since the loop indexes both vertex lists with the count
// of one.
void ExpectSameMesh(const Mesh& actual, const Mesh& expected) {
    ASSERT_EQ(actual.vertices.size(), expected.vertices.size());
    EXPECT_EQ(actual.indices, expected.indices);
    for (std::size_t i = 0; i < actual.vertices.size(); ++i) {
        const Vertex &a = actual.vertices[i], &e = expected.vertices[i];
        EXPECT_EQ(a.position, e.position) << "vertex " << i;
        EXPECT_EQ(a.uv, e.uv) << "vertex " << i;
        EXPECT_EQ(a.color, e.color) << "vertex " << i;
    }
}

// Compares no indices. It serves to show that two pictures differ, so a change that altered
// nothing but the indices would count as no change here.
bool SameVertices(const Mesh& a, const Mesh& b) {
    if (a.vertices.size() != b.vertices.size()) return false;
    for (std::size_t i = 0; i < a.vertices.size(); ++i)
        if (!(a.vertices[i].position == b.vertices[i].position) || !(a.vertices[i].uv == b.vertices[i].uv) ||
            !(a.vertices[i].color == b.vertices[i].color))
            return false;
    return true;
}

class GraphicMeshReuse : public testing::TestWithParam<ChangeCase> {
protected:
    // Runs after a failed assertion too, when the test body was left early. Otherwise a sprite
    // added by one case, such as Test/ReuseLate, would still be in the library for the next test
    // in the same process.
    ~GraphicMeshReuse() override { SpriteLibrary::ResetShared(); }
};

// Two worlds are compared. The first draws, is changed and draws again, so it has an old mesh it
// might wrongly keep. The second gets the same change before its first frame, so it has nothing to
// keep. The second world's mesh is the expected result, which spares the test any numbers of its
// own.
TEST_P(GraphicMeshReuse, drawsAfterAChangeWhatAFreshGraphicWouldDraw) {
    const ChangeCase& c = GetParam();
    std::shared_ptr<const Mesh> before, after;
    {
        // The inner block ends this app before the second one is made. The meshes outlive it
        // through the shared pointers declared outside.
        Headless::TestApp app;
        Stage scene;
        c.setUp(scene);
        app.RunFrames(1);
        before = DrawnMesh(app, c.drawn);
        ASSERT_TRUE(before);
        c.change(scene);
        app.RunFrames(1);
        after = DrawnMesh(app, c.drawn);
        ASSERT_TRUE(after);
    }
    // The second stage must start from the same library as the first did. The case that adds
    // Test/ReuseLate left it there, and the new Stage puts its own two sprites back.
    SpriteLibrary::ResetShared();
    std::shared_ptr<const Mesh> fresh;
    {
        Headless::TestApp app;
        Stage scene;
        c.setUp(scene);
        c.change(scene);
        app.RunFrames(1);
        fresh = DrawnMesh(app, c.drawn);
        ASSERT_TRUE(fresh);
    }
    // Keeps the comparison below from passing for nothing: if the change made no visible
    // difference, a stale mesh would equal the fresh one as well.
    EXPECT_FALSE(SameVertices(*before, *fresh)) << "the change must show in the picture";
    ExpectSameMesh(*after, *fresh);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, GraphicMeshReuse,
    testing::Values(
        ChangeCase{"colour", "Image", [](Stage& s) { s.image.color = {1, 0.5f, 0.25f, 0.75f}; }},
        ChangeCase{"size", "Image", [](Stage& s) { s.image.GetGameObject().GetComponent<RectTransform>()->sizeDelta = {90, 300}; }},
        ChangeCase{"parent_moved", "Image",
                   [](Stage& s) { s.holder.GetComponent<RectTransform>()->anchoredPosition = {-120, 75}; }},
        ChangeCase{"parent_turned", "Image", [](Stage& s) { s.holder.GetTransform().SetLocalRotation(23); }},
        // Only moved: the mesh is moved, not built again, and must land on the same vertices.
        ChangeCase{"turned_and_scaled_parent_moved", "Image",
                   [](Stage& s) { s.holder.GetComponent<RectTransform>()->anchoredPosition = {-117.3f, 75.9f}; },
                   [](Stage& s) {
                       // The turn and the uneven scale are there before the first frame, so the
                       // change is a move alone. The holder goes from (40, -30) to (-117.3, 75.9),
                       // which shifts every vertex by the same (-157.3, 105.9) in the canvas's
                       // units, whatever the holder's own turn and scale. The fractions make
                       // rounding differences between moving and rebuilding show up.
                       s.holder.GetTransform().SetLocalRotation(23);
                       s.holder.GetTransform().SetLocalScale({0.7f, 1.3f, 1});
                   }},
        ChangeCase{"sliced_image_moved", "Image",
                   [](Stage& s) { s.holder.GetComponent<RectTransform>()->anchoredPosition = {33.3f, -71.7f}; },
                   [](Stage& s) {
                       // The slicing is set up beforehand, so moving must carry along the vertices
                       // of all the cells and not just four corners.
                       s.image.sprite = "Test/ReusePanel";
                       s.image.type = Image::Type::Sliced;
                       s.holder.GetTransform().SetLocalRotation(-11);
                   }},
        ChangeCase{"moved_and_recoloured", "Image",
                   [](Stage& s) {
                       // A move and a new colour in the same frame. Shifting the old mesh would
                       // put it in the right place with the old colour, so the move must not hide
                       // the other change.
                       s.holder.GetComponent<RectTransform>()->anchoredPosition = {-120, 75};
                       s.image.color = {1, 0.5f, 0.25f, 0.75f};
                   }},
        ChangeCase{"own_shape_of_a_subclass_moved", "Wedge",
                   [](Stage& s) { s.holder.GetComponent<RectTransform>()->anchoredPosition = {-120, 75}; }},
        ChangeCase{"parent_scaled", "Image", [](Stage& s) { s.holder.GetTransform().SetLocalScale({0.5f, 1.5f, 1}); }},
        ChangeCase{"other_sprite", "Image", [](Stage& s) { s.image.sprite = "Test/ReuseOther"; }},
        ChangeCase{"its_sprite_added_later", "Image",
                   [](Stage&) { SpriteLibrary::Shared().Add(MakeSprite("Test/ReuseLate", 100, 20)); }},
        ChangeCase{"sliced", "Image", [](Stage& s) { s.image.type = Image::Type::Sliced; },
                   [](Stage& s) { s.image.sprite = "Test/ReusePanel"; }},
        ChangeCase{"frame_without_centre", "Image", [](Stage& s) { s.image.fillCenter = false; },
                   [](Stage& s) {
                       s.image.sprite = "Test/ReusePanel";
                       s.image.type = Image::Type::Sliced;
                   }},
        ChangeCase{"thinner_borders", "Image", [](Stage& s) { s.image.pixelsPerUnitMultiplier = 3; },
                   [](Stage& s) {
                       s.image.sprite = "Test/ReusePanel";
                       s.image.type = Image::Type::Sliced;
                   }},
        ChangeCase{"filled", "Image",
                   [](Stage& s) {
                       // Type and amount change together, as the amount matters only to a filled
                       // image. The next case starts out filled and changes the amount alone, from
                       // 0.4 to 0.7.
                       s.image.type = Image::Type::Filled;
                       s.image.fillAmount = 0.4f;
                   }},
        ChangeCase{"fill_grown", "Image", [](Stage& s) { s.image.fillAmount = 0.7f; },
                   [](Stage& s) {
                       s.image.type = Image::Type::Filled;
                       s.image.fillAmount = 0.4f;
                   }},
        ChangeCase{"filled_upwards", "Image", [](Stage& s) { s.image.fillMethod = FillMethod::Vertical; },
                   [](Stage& s) {
                       // The amount must be below 1, because a full fill covers the same rectangle
                       // in whichever direction it runs.
                       s.image.type = Image::Type::Filled;
                       s.image.fillAmount = 0.4f;
                   }},
        ChangeCase{"radial_from_the_top", "Image", [](Stage& s) { s.image.fillOrigin = FillOrigin::Top; },
                   [](Stage& s) {
                       // Only a partial sweep depends on where it starts, so the amount is 0.6 and
                       // the origin is the one thing left to change.
                       s.image.type = Image::Type::Filled;
                       s.image.fillMethod = FillMethod::Radial360;
                       s.image.fillAmount = 0.6f;
                   }},
        ChangeCase{"radial_the_other_way", "Image", [](Stage& s) { s.image.fillClockwise = false; },
                   [](Stage& s) {
                       s.image.type = Image::Type::Filled;
                       s.image.fillMethod = FillMethod::Radial360;
                       s.image.fillAmount = 0.6f;
                   }},
        ChangeCase{"kept_proportions", "Image", [](Stage& s) { s.image.preserveAspect = true; },
                   [](Stage& s) { s.image.sprite = "Test/ReuseOther"; }},
        ChangeCase{"raw_picture_part", "Raw", [](Stage& s) { s.raw.uvRect = {0.25f, 0.5f, 0.5f, 0.25f}; }},
        ChangeCase{"own_shape_of_a_subclass", "Wedge", [](Stage& s) { s.wedge.lean = 30; }}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

// A label hands the frame last frame's text drawing again while its text, style, box and
// placement hold; after a change, what a label that never drew would hand.
std::shared_ptr<const TextDrawing> DrawnText(const Headless::TestApp& app) {
    for (const DrawItem& item : app.LastFrame().items)
        if (item.object && item.object->Name() == "Label") return item.text;
    return nullptr;
}

bool SameDrawing(const TextDrawing& a, const TextDrawing& b) {
    // The two drawings come from different apps, so their addresses say nothing and the contents
    // are compared, with the placement taken number by number. None of the options listed is a
    // colour, font size or weight, so the cases that change those have to show through the other
    // fields.
    const Affine2D &m = a.toWorld, &n = b.toWorld;
    return a.runs == b.runs && a.box == b.box && a.options.width == b.options.width && a.options.height == b.options.height &&
           a.options.wrap == b.options.wrap && a.options.horizontal == b.options.horizontal &&
           a.options.vertical == b.options.vertical && m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx &&
           m.ty == n.ty;
}

// A suite name of its own gives the label tests their own list of cases. Under the parent's name
// each test would run with both lists. The library reset is inherited.
class LabelDrawingReuse : public GraphicMeshReuse {};

TEST_P(LabelDrawingReuse, handsAfterAChangeWhatAFreshLabelWould) {
    const ChangeCase& c = GetParam();
    std::shared_ptr<const TextDrawing> before, after, fresh;
    {
        Headless::TestApp app;
        Stage scene;
        // Two frames, so that by the second one there is a previous drawing to hand on before the
        // change arrives.
        app.RunFrames(2);
        before = DrawnText(app);
        ASSERT_TRUE(before);
        c.change(scene);
        app.RunFrames(1);
        after = DrawnText(app);
        ASSERT_TRUE(after);
    }
    {
        Headless::TestApp app;
        Stage scene;
        c.change(scene);
        app.RunFrames(1);
        fresh = DrawnText(app);
        ASSERT_TRUE(fresh);
    }
    EXPECT_FALSE(SameDrawing(*before, *fresh)) << "the change must show in the drawing";
    EXPECT_TRUE(SameDrawing(*after, *fresh));
}

// The test always looks at the label and never calls setUp, so these cases leave it at its
// default. The label is stretched across the 600 wide holder, so a width delta of -100 in the box
// case means 500 wide, not a negative size.
INSTANTIATE_TEST_SUITE_P(
    Changes, LabelDrawingReuse,
    testing::Values(ChangeCase{"text", "Label", [](Stage& s) { s.label.text = "Level <b>8</b>"; }},
                    ChangeCase{"colour", "Label", [](Stage& s) { s.label.color = {0.2f, 0.4f, 0.6f, 1}; }},
                    ChangeCase{"size", "Label", [](Stage& s) { s.label.fontSize = 40; }},
                    ChangeCase{"bold", "Label", [](Stage& s) { s.label.bold = true; }},
                    ChangeCase{"tags_as_text", "Label", [](Stage& s) { s.label.richText = false; }},
                    ChangeCase{"no_wrap", "Label", [](Stage& s) { s.label.wrap = false; }},
                    ChangeCase{"aligned_left", "Label",
                               [](Stage& s) { s.label.horizontalAlignment = HorizontalAlignment::Left; }},
                    ChangeCase{"aligned_top", "Label", [](Stage& s) { s.label.verticalAlignment = VerticalAlignment::Top; }},
                    ChangeCase{"box", "Label",
                               [](Stage& s) { s.label.GetGameObject().GetComponent<RectTransform>()->sizeDelta = {-100, 60}; }},
                    ChangeCase{"parent_moved", "Label",
                               [](Stage& s) { s.holder.GetComponent<RectTransform>()->anchoredPosition = {-120, 75}; }}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

// TEST_F runs this once, outside the list of cases, so GetParam must not be called here. Pointers
// are compared rather than contents: a rebuilt mesh would have equal vertices, and only the same
// address shows that it was reused.
TEST_F(GraphicMeshReuse, drawsTheSameMeshAgainWhileNothingChanged) {
    Headless::TestApp app;
    Stage scene;
    app.RunFrames(1);
    const std::shared_ptr<const Mesh> first = DrawnMesh(app, "Image");
    const std::shared_ptr<const Mesh> firstRaw = DrawnMesh(app, "Raw");
    // Holding the first mesh matters for the check that the wedge's mesh is a new one: while it is
    // alive, no later mesh can be given its address.
    const std::shared_ptr<const Mesh> firstWedge = DrawnMesh(app, "Wedge");
    const std::shared_ptr<const TextDrawing> firstText = DrawnText(app);
    ASSERT_TRUE(first && firstRaw && firstWedge && firstText);
    app.RunFrames(3);
    EXPECT_EQ(DrawnMesh(app, "Image"), first);
    EXPECT_EQ(DrawnMesh(app, "Raw"), firstRaw);
    EXPECT_EQ(DrawnText(app), firstText);
    EXPECT_NE(DrawnMesh(app, "Wedge"), firstWedge) << "a subclass of its own shape is built each frame";

    // Switched off and on again, and its copy at another place: each draws where it stands.
    scene.image.GetGameObject().SetActive(false);
    // The switch shows only in a new frame, since the lookup reads the last one drawn.
    app.RunFrames(1);
    EXPECT_EQ(DrawnMesh(app, "Image"), nullptr);
    scene.image.GetGameObject().SetActive(true);
    // The holder sits at (40, -30) from the canvas's middle, so a copy placed directly under the
    // canvas and still using the original's mesh would draw in the wrong place.
    GameObject& copy = Instantiate(scene.image.GetGameObject(), &scene.canvas);
    // The lookup goes by name, so the copy needs one that cannot be mistaken for the original's.
    copy.SetName("Copy");
    app.RunFrames(1);
    EXPECT_EQ(DrawnMesh(app, "Image"), first);
    const std::shared_ptr<const Mesh> copied = DrawnMesh(app, "Copy");
    ASSERT_TRUE(copied);
    EXPECT_FALSE(SameVertices(*copied, *first)) << "the copy hangs on the canvas, not on the holder";
}

// A graphic moved out of its mask's sight is left out of the frame without its mesh being
// moved. Once in sight again, because the mask grew to it, it moved back or it grew and then
// moved only part of the way out, it draws what a graphic that never left would draw there.
TEST_F(GraphicMeshReuse, movedOutOfAMasksSightDrawsWhereItStandsOnceSeenAgain) {
    const auto imageAt = [](Stage& s, Vector2 at) { s.image.GetGameObject().GetComponent<RectTransform>()->anchoredPosition = at; };
    const auto imageWidth = [](Stage& s, float width) { s.image.GetGameObject().GetComponent<RectTransform>()->sizeDelta.x = width; };
    const auto maskWidth = [](Stage& s, float width) { s.holder.GetComponent<RectTransform>()->sizeDelta.x = width; };
    // Gives the expected mesh for a final state: mask width, image position and image width are
    // all set before the only frame. It makes an app of its own, so it is called only after the
    // block with the first app has ended.
    const auto freshMesh = [&](float mask, Vector2 at, float width) {
        SpriteLibrary::ResetShared();
        Headless::TestApp app;
        Stage scene;
        scene.holder.AddComponent<RectMask>();
        maskWidth(scene, mask);
        imageAt(scene, at);
        imageWidth(scene, width);
        app.RunFrames(1);
        return DrawnMesh(app, "Image");
    };
    // With a 200 wide image, x = 1000 covers 900 to 1100, outside a 600 wide mask that ends at
    // 300. At x = -150.3 it covers -250.3 to -50.3, wholly inside. The far position keeps the
    // image's original y of 5, so that first move is sideways only.
    const Vector2 farRight{1000, 5}, back{-150.3f, 40.7f};
    std::shared_ptr<const Mesh> grownTo, movedBack, widenedThenMoved;
    {
        Headless::TestApp app;
        Stage scene;
        scene.holder.AddComponent<RectMask>();  // 600 wide about the image's anchor
        app.RunFrames(1);
        ASSERT_TRUE(DrawnMesh(app, "Image"));
        imageAt(scene, farRight);
        app.RunFrames(1);
        EXPECT_EQ(DrawnMesh(app, "Image"), nullptr) << "out of sight";
        // At 2400 wide the mask reaches from -1200 to 1200 and takes in the image at 900 to 1100.
        // The image itself has not changed since it was left out, so its mesh has to catch up with
        // a move from an earlier frame.
        maskWidth(scene, 2400);  // the image stands still, the mask reaches it
        app.RunFrames(1);
        grownTo = DrawnMesh(app, "Image");
        // Puts the image out of sight again, so that the next step tests coming back by its own
        // move.
        maskWidth(scene, 600);
        app.RunFrames(1);
        EXPECT_EQ(DrawnMesh(app, "Image"), nullptr);
        imageAt(scene, back);
        app.RunFrames(1);
        movedBack = DrawnMesh(app, "Image");
        // Built again 1600 wide, then moved where the old width would lie wholly outside.
        imageWidth(scene, 1600);
        // This frame draws the wide image while it is in sight, which leaves the next step a move
        // alone.
        app.RunFrames(1);
        imageAt(scene, farRight);
        // 1600 wide about x = 1000 covers 200 to 1800, so the strip from 200 to 300 is still
        // within the mask. Judged by the old width of 200 the image would be dropped.
        app.RunFrames(1);
        widenedThenMoved = DrawnMesh(app, "Image");
    }
    ASSERT_TRUE(grownTo && movedBack && widenedThenMoved);
    const std::shared_ptr<const Mesh> freshGrownTo = freshMesh(2400, farRight, 200), freshBack = freshMesh(600, back, 200),
                                      freshWidened = freshMesh(600, farRight, 1600);
    ASSERT_TRUE(freshGrownTo && freshBack && freshWidened);
    ExpectSameMesh(*grownTo, *freshGrownTo);
    ExpectSameMesh(*movedBack, *freshBack);
    ExpectSameMesh(*widenedThenMoved, *freshWidened);
}

// The quick lookups say "none" from the kinds an object's components add up to: a copy, an
// added and a removed component must each leave the answers as a search would give them.
TEST(ComponentKinds, lookupsFollowTheComponentsThroughCopiesAndRemovals) {
    Headless::TestApp app;
    GameObject& original = GameObject::Create("Original");
    original.AddComponent<RectTransform>();
    original.AddComponent<Image>();
    // The original has neither kind, and both answers must be null before anything is copied.
    EXPECT_EQ(original.GetComponent<RectMask>(), nullptr);
    EXPECT_EQ(original.GetComponent<Canvas>(), nullptr);

    GameObject& copy = Instantiate(original);
    EXPECT_NE(copy.GetComponent<RectTransform>(), nullptr);
    // Asked for by base class: the copy's Image must be found as a Graphic too, so the kinds have
    // to cover a component's bases as well as its own type.
    EXPECT_NE(copy.GetComponent<Graphic>(), nullptr);
    EXPECT_NE(copy.GetComponent<Image>(), nullptr);

    // The mask is added to the copy only, after copying, so the kinds taken over from the original
    // must still be able to grow.
    copy.AddComponent<RectMask>();
    EXPECT_NE(copy.GetComponent<RectMask>(), nullptr);
    Destroy(copy.GetComponent<Image>());
    // The removal is checked only after a frame has run; the test says nothing about lookups
    // between Destroy and that frame.
    app.RunFrames(1);
    // With the Image gone nothing on the copy is a Graphic any more, so the base kind must go as
    // well, while the kinds of the remaining components stay.
    EXPECT_EQ(copy.GetComponent<Graphic>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Image>(), nullptr);
    EXPECT_NE(copy.GetComponent<RectTransform>(), nullptr);
    EXPECT_NE(copy.GetComponent<RectMask>(), nullptr);
    // Removing the copy's component must leave the original's answers alone.
    EXPECT_NE(original.GetComponent<Image>(), nullptr);
}

}  // namespace
}  // namespace Engine
