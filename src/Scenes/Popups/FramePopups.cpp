/*
 * Puts together the start, quit, update-required and news popups as trees of UI objects, each
 * filled in a callback handed to SceneBuilding::AddPopup along with its view class. Child names
 * come largely from the views' Parts and from PopupParts, so a layout and its view meet through
 * those names. The start popup also ties its opening clip to its children by name, so a renamed
 * child needs its track renamed too. The quit and update popups stand on the small panel made
 * here, while the news takes its pieces from PopupLayouts. Texts are looked up in L10n while
 * building, and no state is kept between calls.
 */
#include "Scenes/Popups/FramePopups.h"

#include <memory>
#include <string>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/UI/Button.h"
#include "Main/View/NewsPopup/NewsPopupView.h"
#include "Main/View/PopupParts.h"
#include "Main/View/QuitPopup/QuitPopupView.h"
#include "Main/View/StartPopup/StartPopupView.h"
#include "Main/View/UpdateRequiredPopup/UpdateRequiredPopupView.h"
#include "Scenes/Popups/Layouts/PopupLayouts.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/Localizations/L10n.h"

namespace Tavorin::Tessaro::Scenes {

namespace {

using Engine::GameObject;
using Shared::Model::Localizations::L10n;

// The label covers the whole button, and `text` is the L10n key, not the final wording. The
// defaults suit the quit and update popups; the start popup passes its own sizes. The button comes
// back so that a caller can go on setting it up, as Play does with its disabled colour.
GameObject& AddButton(GameObject& parent, const std::string& name, Engine::Vector2 position, const std::string& text,
                      Engine::Vector2 size = {460, 140}, float fontSize = 56, const char* sprite = "UI/ButtonGreen") {
    GameObject& button = SceneBuilding::AddUi(parent, name, position, size);
    SceneBuilding::AddImage(button, sprite, Engine::Image::Type::Sliced);
    button.AddComponent<Engine::Button>();
    SceneBuilding::AddLabel(SceneBuilding::AddStretchedUi(button, "Text"), L10n::GetString(text), fontSize,
                            SceneBuilding::Hex(0xFFFFFF), true);
    return button;
}

// Positions count from the parent's middle, y upwards: in a panel 620 high the top edge is at 310,
// and the title at 200 with a height of 110 spans 145 to 255. The title is a child of the panel
// here, whereas PopupLayouts::AddTitle hangs it on the content, so the path to it differs between
// the two.
GameObject& AddPanel(GameObject& content, const std::string& title) {
    GameObject& panel = SceneBuilding::AddUi(content, Main::View::PopupParts::PANEL, {0, 0}, {860, 620});
    SceneBuilding::AddImage(panel, "UI/Panel", Engine::Image::Type::Sliced);
    SceneBuilding::AddLabel(SceneBuilding::AddUi(panel, Main::View::PopupParts::TITLE, {0, 200}, {760, 110}),
                            L10n::GetString(title), 64, SceneBuilding::Hex(0x6B3A12), true);
    return panel;
}

// The loading cover's logo: the game's name over three tiles.
void AddLogo(GameObject& content) {
    // "Logo" and "Title" are siblings below the content because the opening moves them separately:
    // one track scales the tiles, another fades the name.
    GameObject& logo = SceneBuilding::AddUi(content, "Logo", {0, 420}, {640, 300});
    const struct {
        const char* name;
        Engine::Vector2 position;
        const char* icon;
    } tiles[] = {{"LeftTile", {-170, -14}, "Icons/IconSet01_03"},
                 {"RightTile", {170, -14}, "Icons/IconSet01_03"},
                 {"MiddleTile", {0, 22}, "Icons/IconSet01_17"}};
    // The order of the table is the drawing order. The left tile spans -270 to -70 and the middle
    // one -100 to 100, so they overlap by 30 units, and the middle tile has to come last to lie on
    // top of both neighbours.
    for (const auto& tile : tiles) {
        GameObject& face = SceneBuilding::AddUi(logo, tile.name, tile.position, {200, 220});
        SceneBuilding::AddImage(face, "Tiles/TileAccessible");
        SceneBuilding::AddImage(SceneBuilding::AddUi(face, "Icon", {-12, 6}, {128, 128}), tile.icon);
    }
    // An empty parent for the two labels, so that a single alpha track on "Title" covers the name
    // and its shadow together.
    GameObject& title = SceneBuilding::AddUi(content, "Title", {0, 130}, {1000, 220});
    // The shadow is the same word in the same size, 9 units lower. It must be added before the
    // bright name, or it would be drawn over it.
    SceneBuilding::AddLabel(SceneBuilding::AddUi(title, "Shadow", {0, -9}, {1000, 220}), "Tessaro", 168,
                            SceneBuilding::Hex(0x1E0B3C), true);
    SceneBuilding::AddLabel(SceneBuilding::AddUi(title, "Name", {0, 0}, {1000, 220}), "Tessaro", 168,
                            SceneBuilding::Hex(0xFFE9A8), true);
}

// The social account under Play: the connect button, or the plate that says the player is
// connected.
void AddSocialContainers(GameObject& content) {
    using Parts = Main::View::StartPopup::StartPopupView::Parts;
    // As wide as Play, with room around its text (the German one is as long).
    GameObject& disconnected = SceneBuilding::AddUi(content, Parts::DISCONNECTED_CONTAINER, {0, -560}, {600, 130});
    // The size, the font and the sprite all differ from the defaults: 34 instead of 56 leaves room
    // for a long translation on one button.
    AddButton(disconnected, Parts::CONNECT, {0, 0}, "Connect with Facebook", {600, 120}, 34, "UI/ButtonBlue");
    // Takes the same place as the disconnected container. Neither is hidden here, so choosing the
    // one to show is left to whoever runs the popup.
    GameObject& connected = SceneBuilding::AddUi(content, Parts::CONNECTED_CONTAINER, {0, -560}, {560, 110});
    SceneBuilding::AddImage(connected, "UI/TimerPlate", Engine::Image::Type::Sliced).raycastTarget = false;
    PopupLayouts::AddPicture(connected, "Check", "Pictures/Check", {-220, 0}, {70, 70});
    // Moved 40 to the right to clear the check mark: the text spans -180 to 260, the mark -255 to
    // -185, on a plate reaching from -280 to 280.
    SceneBuilding::AddLabel(SceneBuilding::AddUi(connected, "Text", {40, 0}, {440, 90}),
                            L10n::GetString("Connected with Facebook"), 36, SceneBuilding::Hex(0xFFFFFF), true);
}

// The title's opening: the logo drops in and settles, then the name and Play fade in; it rests
// in "End".
std::shared_ptr<Engine::AnimatorController> StartPopupOpening() {
    using Engine::AnimatedProperty;
    using Engine::AnimationCurve;
    using View = Main::View::StartPopup::StartPopupView;
    // The clip and the last key of its three tracks share this length, so a change here moves the
    // end of them all. It has to stay above 1.05, the time of the last key before it.
    constexpr float kLength = 1.2f;
    auto clip = std::make_shared<Engine::AnimationClip>(View::OPEN_CLIP, kLength);
    // The scale starts at 0.4, overshoots to 1.08 at 0.45 s, dips to 0.97 at 0.7 s and stays at 1
    // from 0.85 s on. The track finds its target by the child's name.
    clip->AddTrack("Logo", AnimatedProperty::ScaleUniform,
                   AnimationCurve::Smooth({{0, 0.4f}, {0.45f, 1.08f}, {0.7f, 0.97f}, {0.85f, 1}, {kLength, 1}}));
    // Two keys at 0 hold the name unseen until 0.5 s, and it is full at 0.8 s. Play follows in the
    // same way from 0.7 to 1.05 s, so the two fades overlap by a tenth of a second.
    clip->AddTrack("Title", AnimatedProperty::Alpha,
                   AnimationCurve::Smooth({{0, 0}, {0.5f, 0}, {0.8f, 1}, {kLength, 1}}));
    // The account's containers come and go with the network: a fade begun while one is hidden
    // would leave it see-through.
    clip->AddTrack(View::Parts::PLAY, AnimatedProperty::Alpha,
                   AnimationCurve::Smooth({{0, 0}, {0.7f, 0}, {1.05f, 1}, {kLength, 1}}));
    return SceneBuilding::PlayToEnd({clip});
}

// The children are made first and the animator goes on the content last, when the logo, the title
// and Play exist under the names its tracks use.
void BuildStartPopup(GameObject& popupManager) {
    using View = Main::View::StartPopup::StartPopupView;
    SceneBuilding::AddPopup<View>(popupManager, "StartPopup", [](GameObject& content) {
        AddLogo(content);
        // Play waits for the opening, which fades it in: a grey one would flash bright at the end.
        AddButton(content, View::Parts::PLAY, {0, -320}, "Play", {600, 190}, 84)
            .GetComponent<Engine::Button>()
            ->SetDisabledColor(Engine::Button::NO_TINT);
        AddSocialContainers(content);
        content.AddComponent<Engine::Animator>().SetController(StartPopupOpening());
    });
}

// Two pages of news side by side in "NewsContainer", each a picture over a text.
void BuildNewsPopup(GameObject& popupManager) {
    using View = Main::View::NewsPopup::NewsPopupView;
    SceneBuilding::AddPopup<View>(popupManager, "NewsPopup", [](GameObject& content) {
        // The panel and the title must get the same height, since the title works out its place on
        // the top edge from it.
        constexpr float kHeight = 960;
        PopupLayouts::AddPanel(content, {880, kHeight});
        PopupLayouts::AddTitle(content, "News", kHeight);
        // The two pages stand one above the other: 300 high at 160 and -160, they span 10 to 310
        // and -310 to -10, which leaves a gap of 20 and fits the box of 640.
        GameObject& pages = SceneBuilding::AddUi(content, View::Parts::NEWS_CONTAINER, {0, 30}, {800, 640});
        const struct {
            const char* name;
            float y;
            const char* picture;
            const char* text;
        } news[] = {{View::Parts::NEWS1, 160, "Pictures/Desktop",
                     "Tessaro now plays on the computer too: tap the tiles with the mouse."},
                    {View::Parts::NEWS2, -160, "Pictures/Sparkles",
                     "180 levels wait on the map, with new special tiles on the way."}};
        for (const auto& page : news) {
            GameObject& news1 = SceneBuilding::AddUi(pages, page.name, {0, page.y}, {800, 300});
            // The picture spans -370 to -190 and the text beside it -170 to 370, so a wider
            // picture would run into the text.
            PopupLayouts::AddPicture(news1, "Picture", page.picture, {-280, 0}, {180, 180});
            PopupLayouts::AddText(news1, "Text", page.text, {100, 0}, {540, 280}, 38);
        }
        // A single spec gives one wide button in the middle of the row.
        PopupLayouts::AddButtons(content, {{View::Parts::NEXT_BUTTON, "OK"}}, -360);
    });
}

}  // namespace

void FramePopups::Build(GameObject& popupManager) {
    using namespace Main::View;
    BuildStartPopup(popupManager);
    SceneBuilding::AddPopup<QuitPopup::QuitPopupView>(popupManager, "QuitPopup", [](GameObject& content) {
        GameObject& panel = AddPanel(content, "Quit game?");
        PopupLayouts::AddPicture(panel, PopupParts::PICTURE, "Pictures/Door", {0, 40}, {180, 180});
        AddButton(panel, QuitPopup::QuitPopupView::Parts::QUIT, {0, -190}, "Quit");
        // Hangs on the content, not on the panel. The panel's corner is at (430, 310), so the
        // button's centre lies 40 inside it both ways; a new panel size needs new numbers here.
        SceneBuilding::AddCloseButton(content, {390, 270});
    });
    SceneBuilding::AddPopup<UpdateRequiredPopup::UpdateRequiredPopupView>(
        popupManager, "UpdateRequiredPopup", [](GameObject& content) {
            GameObject& panel = AddPanel(content, "Update required");
            PopupLayouts::AddPicture(panel, PopupParts::PICTURE, "Pictures/Update", {-300, 30}, {140, 140});
            // Starts empty, as the wording is not known while building. The box spans -230 to 370
            // and so begins right where the picture ends.
            SceneBuilding::AddLabel(SceneBuilding::AddUi(panel, PopupParts::DESCRIPTION, {70, 30}, {600, 180}), "", 40,
                                    SceneBuilding::Hex(0x4A2C12));
            // No close button is added to this popup, unlike the quit popup: OK is the one button
            // laid out here.
            AddButton(panel, UpdateRequiredPopup::UpdateRequiredPopupView::Parts::OK_BUTTON, {0, -190}, "OK");
        });
    BuildNewsPopup(popupManager);
}

}  // namespace Tavorin::Tessaro::Scenes
