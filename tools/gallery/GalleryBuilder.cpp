/*
 * Builds one gallery scene that shows the rendering features side by side: tiles, stacked layers,
 * sorting layers, UI widgets, a code-built mesh and particles. BuildGallery sets up the layer
 * order, scene, camera and canvas first, then runs the section builders, and lays the canvas out
 * last. Sprites and particles are placed in the world through World, while labels and widgets are
 * canvas children, so both share one layout in pixels from the centre. Small helpers (Ui, Label,
 * Picture, SpriteOn, Tile) do the object creation for the sections. BuildWidgets and
 * BuildParticles also store pointers to some parts in the GalleryView.
 */
#include "GalleryBuilder.h"

#include <array>
#include <string>

#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Image.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/RawImage.h"
#include "Engine/Rendering/RectMask.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Rendering/RichText.h"
#include "Engine/Rendering/SortingGroup.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneManager.h"
#include "GalleryView.h"
#include "RibbonGraphic.h"
#include "Scenes/SceneBuilding.h"
#include "UiWidgetsPage.h"

namespace Tavorin::Tessaro::Tools::Gallery {
namespace {

using namespace Engine;

// The layout is drawn in window pixels from the centre; the camera shows 50 pixels a unit.
constexpr float kPixelsPerUnit = 50;
// Half the view's height in world units, so the camera covers kGalleryHeight pixels at 50 a unit.
constexpr float kOrthographicSize = kGalleryHeight / 2.0f / kPixelsPerUnit;
// A tile face is 96 x 116 board units.
constexpr float kTileWidthPixels = 40;
// Scale for a sprite measured in board units: 40 / 50 / 96 is about 0.00833, which makes a 96-unit
// face 0.8 world units, or 40 pixels, wide.
constexpr float kBoardUnitsToWorld = kTileWidthPixels / kPixelsPerUnit / 96;

// Listed back to front and handed to SortingLayerOrder in this order. The names are also written
// out as literals by the tiles, the burst and the canvas, so a rename has to reach those too.
const std::array<const char*, 7> kLayers = {"Level", "GamePanel", "LevelElevated", "ActivatedGamePanel",
                                            "LevelEffects", "EditorUI", "Popups"};
// BuildIconBlocks picks by index: entries 1 and 4 are the ones it pairs with blocked icons, and
// kFaceTitles runs in the same order.
const std::array<const char*, 5> kFaces = {"TileAccessible", "TileBlocked", "TileSelected", "TileActivated",
                                           "TileActivatedBlocked"};
const std::array<const char*, 5> kFaceTitles = {"Accessible", "Blocked", "Selected", "Activated", "Activated, blocked"};

// Splits 0xRRGGBB into channels from 0 to 1: 0xFFD27A gives 255, 210 and 122, each divided by 255.
// Alpha is passed apart, so the top byte of rgb is ignored.
Color Hex(unsigned rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

// Turns layout pixels into world units; z is passed through unscaled. World(565, -350) is (11.3,
// -7, 0).
Vector3 World(float x, float y, float z = 0) { return {x / kPixelsPerUnit, y / kPixelsPerUnit, z}; }

// Pads to two digits, so 5 becomes Icons/IconSet01_05, with _blocked after it for the blocked
// picture. The callers here keep the number from 0 to 41.
std::string IconName(int number, bool blocked) {
    std::string name = "Icons/IconSet01_" + std::string(number < 10 ? "0" : "") + std::to_string(number);
    return blocked ? name + "_blocked" : name;
}

GameObject& Ui(const char* name, GameObject& parent, float x, float y, float width, float height) {
    return Scenes::SceneBuilding::AddUi(parent, name, {x, y}, {width, height});
}

// The text is taken as rich text, as the gallery's title shows, so text from outside has to go
// through EscapeRichText first. The returned reference lets a caller set the text later.
TextLabel& Label(GameObject& parent, const std::string& text, float x, float y, float width, float height, float size,
                 Color color, HorizontalAlignment align = HorizontalAlignment::Center, bool bold = false) {
    auto& label = Ui("Label", parent, x, y, width, height).AddComponent<TextLabel>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.bold = bold;
    label.horizontalAlignment = align;
    return label;
}

Image& Picture(GameObject& parent, const char* name, const std::string& sprite, float x, float y, float width, float height,
               Image::Type type = Image::Type::Simple) {
    auto& image = Ui(name, parent, x, y, width, height).AddComponent<Image>();
    image.sprite = sprite;
    image.type = type;
    return image;
}

// The order counts only among sprites of the same layer; the layer's place in kLayers decides
// first.
SpriteRenderer& SpriteOn(GameObject& o, const std::string& sprite, const char* layer, int order) {
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = sprite;
    r.sortingLayerName = layer;
    r.sortingOrder = order;
    return r;
}

// A tile as the level screen draws one: face and icon kept together by a sorting group,
// nearer the camera the higher its layer and the further right and down it lies.
GameObject& Tile(const std::string& name, Vector3 position, float scale, const char* face, const std::string& icon,
                 const char* layer = "Level") {
    // The position is used as given: the depth that puts one tile before another is worked out by
    // the callers in z.
    GameObject& tile = GameObject::Create(name);
    tile.GetTransform().SetLocalPosition(position);
    tile.GetTransform().SetLocalScale({scale, scale, 1});
    auto& group = tile.AddComponent<SortingGroup>();
    group.sortingLayerName = layer;
    // BuildSortingLayers finds the face by the name tileSet_0 to tint it, so the name must stay
    // the same in both places. Order 0 here and 1 for the icon keep the icon on its face.
    SpriteOn(GameObject::Create("tileSet_0", &tile), std::string("Tiles/") + face, layer, 0);
    if (!icon.empty()) SpriteOn(GameObject::Create("icons01_0", &tile), icon, layer, 1);
    return tile;
}

void BuildIconBlocks(GameObject& canvas) {
    const float tileHeight = kTileWidthPixels * 116 / 96;
    // Blocks stand three to a row, 300 pixels apart: block 4 starts at left 110, top 48. The sixth
    // slot stays free for the stack.
    for (int block = 0; block < 5; ++block) {
        const float left = -190 + (block % 3) * 300.0f;
        const float top = block < 3 ? 398 : 48;
        Label(canvas, kFaceTitles[block], left + 140, top + 22, 280, 30, 20, Hex(0xFFFFFF, 0.9f), HorizontalAlignment::Center, true);
        // Must match kFaces, where entries 1 and 4 are the blocked faces.
        const bool blocked = block == 1 || block == 4;
        for (int i = 0; i < 42; ++i) {
            const int col = i % 7, row = i / 7;
            const float x = left + kTileWidthPixels / 2 + col * kTileWidthPixels;
            const float y = top - tileHeight / 2 - row * tileHeight;
            // The camera sits at z = -10, so a smaller z is nearer. Column plus row reaches 11 at
            // most, which keeps a block between -1 and -1.33.
            Tile("Tile_" + std::to_string(block) + "_" + std::to_string(i), World(x, y, -1 - 0.03f * (col + row)),
                 kBoardUnitsToWorld, kFaces[block], IconName(i, blocked));
        }
    }
}

// Three layers of a small board, each 9 board units left of and 10 above the one below.
void BuildStack(GameObject& canvas) {
    Label(canvas, "Stacked layers", 565, 48 + 22, 300, 30, 20, Hex(0xFFFFFF, 0.9f), HorizontalAlignment::Center, true);
    const float scale = 60.0f / kPixelsPerUnit / 96;  // larger tiles: 60 pixels wide
    const float w = 60, h = 60 * 116.0f / 96;
    int icon = 0;
    for (int layer = 0; layer < 3; ++layer) {
        // Each layer loses a column and a row: 4 x 3, 3 x 2 and 2 x 1 tiles, 20 in all.
        const int size = 4 - layer;
        for (int row = 0; row < size - 1; ++row)
            for (int col = 0; col < size; ++col) {
                // Half a tile inward per layer, then 9 board units left at 60 / 96 pixels each.
                // The first tile of layer 1 lands at 440 + 30 - 5.625 = 464.375.
                const float x = 440 + (layer * 0.5f + col) * w - layer * 9 * 60.0f / 96;
                const float y = 0 - (layer * 0.5f + row) * h + layer * 10 * 60.0f / 96;
                const bool top = layer == 2;
                // Layers lie a whole unit apart in z while row and column add at most 0.15, so no
                // lower tile comes in front of a higher layer. The face follows from the layer
                // alone; nothing checks which tiles are covered.
                Tile("Stack_" + std::to_string(layer) + "_" + std::to_string(row) + "_" + std::to_string(col),
                     World(x, y, -(layer + 1.0f) - 0.03f * (row + col)), scale, top ? "TileAccessible" : "TileBlocked",
                     IconName((icon++ * 5) % 42, !top));
            }
    }
}

// One tile per sorting layer, made in reverse order and overlapping: the picture shows the
// layers' order, not the order of creation.
void BuildSortingLayers(GameObject& canvas) {
    Label(canvas, "Sorting layers, back to front", -475, 392, 480, 30, 20, Hex(0xFFFFFF, 0.9f), HorizontalAlignment::Center, true);
    const std::array<unsigned, 7> tints = {0xFFFFFF, 0xFFD27A, 0x9BE37B, 0x7CC8FF, 0xC79BFF, 0xFF9BB8, 0xFF8A65};
    const float scale = 64.0f / kPixelsPerUnit / 96;
    for (int i = 6; i >= 0; --i) {
        // All seven tiles keep z = 0, so depth has no part in which one is in front.
        GameObject& tile = Tile(std::string("Layer_") + kLayers[i], World(-680 + i * 34.0f, 330 - i * 26.0f), scale,
                                "TileAccessible", IconName(i * 6, false), kLayers[i]);
        // A low order on a later layer still draws over a high order on an earlier one.
        tile.GetComponent<SortingGroup>()->sortingOrder = 10 - i;
        // Tints the face only; the icon is a separate sprite and keeps its colours.
        tile.FindChild("tileSet_0")->GetComponent<SpriteRenderer>()->color = Hex(tints[i]);
        Label(canvas, std::to_string(i + 1) + ". " + kLayers[i], -315, 330 - i * 26.0f, 220, 26, 18, Hex(0xFFFFFF),
              HorizontalAlignment::Left);
    }
}

void BuildWidgets(GameObject& canvas, GalleryView& view) {
    // A nine-patch panel with rich text; the player's name is escaped, so its tags show as typed.
    GameObject& panel = Picture(canvas, "Panel", "UI/Panel", -475, 40, 470, 210, Image::Type::Sliced).GetGameObject();
    const std::string player = EscapeRichText("<color=red>Eve</color> & <b>co</b>");
    auto& text = Label(panel, "", 0, 0, 420, 180, 23, Hex(0x4A2C12));
    text.text = "<b>Rich text</b> in a <color=#2E7FE0>nine-patch</color> panel:\n<size=30>sizes</size>, <b>bold</b>, "
                "<color=#E8352B>colour</color> and wrapping at the panel's edge.\nA player's name: <b>" + player + "</b>";

    // Buttons with labels and a counter badge.
    GameObject& play = Picture(canvas, "PlayButton", "UI/ButtonGreen", -590, -125, 200, 84, Image::Type::Sliced).GetGameObject();
    Label(play, "Play", 0, 4, 180, 60, 34, Hex(0xFFFFFF), HorizontalAlignment::Center, true);
    GameObject& badge = Picture(play, "Badge", "UI/Badge", 92, 34, 44, 44, Image::Type::Sliced).GetGameObject();
    Label(badge, "3", 0, 1, 40, 40, 22, Hex(0xFFFFFF), HorizontalAlignment::Center, true);
    GameObject& shop = Picture(canvas, "ShopButton", "UI/ButtonBlue", -360, -125, 200, 84, Image::Type::Sliced).GetGameObject();
    Label(shop, "Shop", 0, 4, 180, 60, 34, Hex(0xFFFFFF), HorizontalAlignment::Center, true);

    // A progress bar: a sunken trough and a fill that grows from the left.
    GameObject& bar = Picture(canvas, "ProgressBar", "UI/ProgressBarBack", -475, -215, 440, 38, Image::Type::Sliced).GetGameObject();
    // The zero size is only a placeholder: the stretch and size delta below set the real one.
    Image& fill = Picture(bar, "Fill", "UI/ProgressBarFill", 0, 0, 0, 0, Image::Type::Filled);
    fill.GetGameObject().GetComponent<RectTransform>()->Stretch();
    // With stretched anchors the size delta is relative to the trough, so 440 x 38 leaves a fill
    // of 432 x 30 and a visible rim.
    fill.GetGameObject().GetComponent<RectTransform>()->sizeDelta = {-8, -8};
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillOrigin = FillOrigin::Left;
    // The view gets a plain pointer and no ownership, as with the timer, strip and burst, so these
    // objects must live as long as the view uses them.
    view.progressFill = &fill;
    Label(bar, "Level 12", 0, 0, 300, 34, 20, Hex(0xFFFFFF), HorizontalAlignment::Center, true);

    // A radial timer over a clock, a raw image in a frame, a masked scrolling strip.
    Picture(canvas, "Clock", "Pictures/ExtraTime", -650, -320, 90, 90);
    Image& timer = Picture(canvas, "Timer", "UI/Badge", -650, -320, 104, 104, Image::Type::Filled);
    timer.fillMethod = FillMethod::Radial360;
    timer.fillOrigin = FillOrigin::Top;
    // Half transparent, so the clock under it stays visible.
    timer.color = Hex(0xFFFFFF, 0.5f);
    view.radialTimer = &timer;

    auto& raw = Ui("RawImage", canvas, -525, -320, 84, 84).AddComponent<RawImage>();
    // A raw image takes a file path with its extension, unlike the sprite names used elsewhere.
    raw.texture = "Art/Icons/IconSet01_19.png";
    Image& frame = Picture(canvas, "Frame", "UI/Frame", -525, -320, 116, 116, Image::Type::Sliced);
    // Without this the middle of the frame would cover the raw image.
    frame.fillCenter = false;

    GameObject& window = Picture(canvas, "MaskWindow", "UI/FrameThin", -350, -320, 190, 96, Image::Type::Sliced).GetGameObject();
    GameObject& mask = Ui("Mask", window, 0, 0, 176, 84);
    mask.AddComponent<RectMask>();
    GameObject& strip = Ui("Strip", mask, 0, 0, 480, 80);
    // Pivot and anchors on the left edge make the strip's position count from the mask's left
    // edge. At 480 pixels against the mask's 176, 304 stay hidden to scroll through.
    strip.GetComponent<RectTransform>()->pivot = {0, 0.5f};
    strip.GetComponent<RectTransform>()->anchorMin = {0, 0.5f};
    strip.GetComponent<RectTransform>()->anchorMax = {0, 0.5f};
    for (int i = 0; i < 8; ++i) Picture(strip, "Icon", IconName(30 + i, false), -200 + i * 60.0f, 0, 56, 56);
    view.scrollingStrip = strip.GetComponent<RectTransform>();

    // A mesh built in code.
    auto& ribbon = Ui("Ribbon", canvas, -475, -415, 420, 52).AddComponent<RibbonGraphic>();
    ribbon.color = Hex(0xE8352B);
    ribbon.endColor = Hex(0xFFC25A);
    Label(ribbon.GetGameObject(), "A mesh built in code", 0, 0, 380, 48, 24, Hex(0xFFFFFF), HorizontalAlignment::Center, true);
}

void BuildParticles(GameObject& canvas, GalleryView& view) {
    Label(canvas, "Particle burst", 565, -250, 300, 30, 20, Hex(0xFFFFFF, 0.9f), HorizontalAlignment::Center, true);
    GameObject& o = GameObject::Create("Burst");
    o.GetTransform().SetLocalPosition(World(565, -350));
    auto& burst = o.AddComponent<ParticleSystem>();
    burst.sprite = "Particles/Spark";
    burst.sortingLayerName = "LevelEffects";
    burst.playOnAwake = false;
    // A reference, so the assignments below change the system itself; a copy would leave the burst
    // at its defaults.
    ParticleSettings& s = burst.Settings();
    s.duration = 1.2f;
    s.bursts = {{0, 40}};
    s.lifetimeMin = 1.2f;
    s.lifetimeMax = 1.6f;
    s.speedMin = 0.8f;
    s.speedMax = 2.4f;
    s.gravity = 1.5f;
    s.sizeStart = 0.6f;
    s.sizeEnd = 0.15f;
    s.colorStart = Hex(0xFFF7C0);
    s.colorEnd = Hex(0xFF8A3D, 0.2f);
    s.rotationSpeedMin = -180;
    s.rotationSpeedMax = 180;
    view.burst = &burst;
    // A still picture taken early still shows sparks in flight.
    burst.Play();
    // Must stay below the shortest lifetime of 1.2 s to keep every spark alive; past 1.6 s none
    // would be left.
    burst.Simulate(0.35f);
}

}  // namespace

void BuildGallery() {
    SortingLayerOrder::Set({kLayers.begin(), kLayers.end()});
    Scene& scene = SceneManager::CreateScene("Gallery");
    // The objects below are created without naming a scene, so the new one has to be active first.
    SceneManager::SetActiveScene(scene);
    auto& camera = GameObject::Create("Main Camera").AddComponent<Camera>();
    camera.orthographicSize = kOrthographicSize;
    camera.GetTransform().SetLocalPosition({0, 0, -10});

    GameObject& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<RectTransform>();
    auto& canvas = canvasObject.AddComponent<Canvas>();
    // The same size as the camera's view, which makes canvas pixels match the pixels World takes
    // and keeps labels beside their tiles.
    canvas.referenceResolution = {kGalleryWidth, kGalleryHeight};
    // The last layer in kLayers, so labels and widgets draw over the tiles and sparks.
    canvas.sortingLayerName = "Popups";
    // Added before the sections are built, since two of them fill in its pointers.
    auto& view = canvasObject.AddComponent<GalleryView>();

    Label(canvasObject, "<b>Tessaro</b> gallery", -475, 428, 480, 40, 30, Hex(0xFFFFFF));
    BuildSortingLayers(canvasObject);
    BuildWidgets(canvasObject, view);
    BuildIconBlocks(canvasObject);
    BuildStack(canvasObject);
    BuildParticles(canvasObject, view);
    BuildUiWidgets(canvasObject);
    // Comes last so that the layout takes in everything the sections added.
    canvas.LayOut();
}

}  // namespace Tavorin::Tessaro::Tools::Gallery
