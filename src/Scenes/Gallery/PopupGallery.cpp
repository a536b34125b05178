/*
 * Fills a scene with sample popups and a swaying tile board, then opens the registered popups in
 * turn, or a single one again and again when the settings name it. Build hands the driver its
 * background and settings, and Start launches RunCo, which waits for the main view, starts the
 * event answers alongside and picks CycleCo or ShowOneCo. Both loops go through Open, which checks
 * a popup and fills its inputs first, and both call it only while no popup is open or still
 * closing.
 */
#include "Scenes/Gallery/PopupGallery.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Rendering/SortingGroup.h"
#include "Engine/Time/Time.h"
#include "Main/View/DeactivateOnPopup.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Scenes/Gallery/GalleryEvents.h"
#include "Scenes/Gallery/GalleryMapBoxes.h"
#include "Scenes/Gallery/GalleryPopupFakes.h"
#include "Scenes/Gallery/GalleryPopupViews.h"
#include "Scenes/Popups/Layouts/MessagePopupLayout.h"
#include "Scenes/Popups/Layouts/PopupLayouts.h"
#include "Scenes/Popups/Layouts/PriceOfferPopupLayout.h"
#include "Scenes/Popups/Layouts/ScrollingListPopupLayout.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/Log.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Scenes {

using Main::View::MainView;
using Main::View::PopupManager;
using Main::View::PopupView;
using Shared::View::SortingLayers;

void PopupGallery::BuildSamples(Engine::GameObject& popupManager) {
    MessagePopupLayout::Add<GalleryMessagePopupView>(
        popupManager, "GalleryMessagePopup",
        {.titleKey = "Quit game?",
         .picture = "Pictures/Heart",
         .descriptionKey =
             "Do you really want to leave the game? Your progress is saved, and the map will be waiting for you.",
         .buttons = {{"StayButton", "Stay", "UI/ButtonGreen"}, {"QuitButton", "Quit", "UI/ButtonOrange"}}});
    PriceOfferPopupLayout::Add<GalleryPriceOfferPopupView>(
        popupManager, "GalleryPriceOfferPopup",
        {.titleKey = "More energy",
         .picture = "Pictures/Energy",
         .descriptionKey = "Refill your energy now and play on without waiting for it to come back.",
         .price = PriceOfferPopupLayout::Price::Diamonds,
         .priceText = "12",
         .freeButton = true,
         .freeCount = 1,
         .warningKey = "Not enough diamonds? The shop has more."});
    ScrollingListPopupLayout::Add<GalleryListPopupView>(
        popupManager, "GalleryListPopup",
        {.titleKey = "Inbox", .rowSize = {760, 150}, .buildRow = [](Engine::GameObject& row) {
             auto& plate = SceneBuilding::AddImage(row, "UI/Panel", Engine::Image::Type::Sliced);
             plate.pixelsPerUnitMultiplier = 2;
             PopupLayouts::AddPicture(row, "Icon", "Pictures/Gift", {-300, 0}, {110, 110});
             // GalleryListPopupView::Awake finds "Text" and "Value" in each row by these names and
             // writes into them, so the names must stay the same in both places. Both start empty
             // here.
             auto& text = PopupLayouts::AddText(row, "Text", "", {20, 0}, {440, 110}, 38);
             text.horizontalAlignment = Engine::HorizontalAlignment::Left;
             PopupLayouts::AddText(row, "Value", "", {310, 0}, {100, 80}, 44).bold = true;
         }});
    SceneBuilding::AddPopup<GalleryBarsPopupView>(popupManager, "GalleryBarsPopup", [](Engine::GameObject& content) {
        constexpr float kHeight = 860;
        PopupLayouts::AddPanel(content, {880, kHeight});
        PopupLayouts::AddTitle(content, "Chest progress", kHeight);
        PopupLayouts::AddPicture(content, "Picture", "Pictures/Chest", {0, 190}, {220, 220});
        PopupLayouts::AddText(content, "Description", "Every finished level fills the chest.", {0, 30}, {740, 90}, 40);
        // GalleryBarsPopupView::Open looks the three bars up by name and sets their values, so a
        // bar renamed here must be renamed there.
        PopupLayouts::AddProgressBar<Main::View::Shared::BoosterProgressBarView>(content, "EmptyBar", {0, -90}, 620);
        PopupLayouts::AddProgressBar<Main::View::Shared::BoosterProgressBarView>(content, "PartBar", {0, -200}, 620);
        PopupLayouts::AddProgressBar<Main::View::Shared::BoosterProgressBarView>(content, "OverBar", {0, -310}, 620);
        // 40 in from the right and top edges of the 880 x 860 panel: 880 / 2 - 40 = 400 and 860 /
        // 2 - 40 = 390.
        SceneBuilding::AddCloseButton(content, {400, kHeight / 2 - 40});
    });
}

void PopupGallery::Build(Engine::Scene& scene, Engine::GameObject& popupManager, Settings settings) {
    BuildSamples(popupManager);
    GalleryMapBoxes::Build(scene);

    // The live scene behind: a small board that sways while no popup is open and is switched
    // off behind the backdrop, so the frozen picture is easy to tell from the live scene.
    Engine::GameObject& behind = Engine::GameObject::Create("GalleryBackground", scene);
    BuildBoard(behind);
    behind.AddComponent<Main::View::DeactivateOnPopup>();
    // The driver stays outside what the backdrop switches off, or its routine would stop.
    auto& gallery = Engine::GameObject::Create("PopupGallery", scene).AddComponent<PopupGallery>();
    // Update copes with a null background, but RunCo reads the settings to choose between the
    // cycle and a single popup, so they must be in place before the routine gets that far.
    gallery.background_ = &behind;
    gallery.settings_ = std::move(settings);
}

std::string PopupGallery::UnknownPopupMessage(const std::string& name, const std::vector<std::string>& registeredNames) {
    std::string message = "--popup-gallery: no popup is named \"" + name + "\". The popups are:";
    for (const auto& registered : registeredNames) message += "\n  " + registered;
    return message;
}

void PopupGallery::BuildBoard(Engine::GameObject& board) {
    // A tile face is 96 x 116 sprite units; at this scale it is a little over one world unit.
    constexpr float kScale = 0.011f;
    constexpr int kColumns = 5, kRows = 7;
    const float width = 96 * kScale, height = 116 * kScale;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            Engine::GameObject& tile = Engine::GameObject::Create("Tile", &board);
            // Centres the grid on the board's origin: columns 0 and 4 stand at -2 and 2 widths of
            // 1.056, rows 0 and 6 at 3 and -3 heights of 1.276. Dividing by 2.0f keeps the half
            // step an even count would need.
            tile.GetTransform().SetLocalPosition(
                {(column - (kColumns - 1) / 2.0f) * width, ((kRows - 1) / 2.0f - row) * height, 0});
            tile.GetTransform().SetLocalScale({kScale, kScale, 1});
            // Tiles further right and down cover the side of their neighbours.
            auto& group = tile.AddComponent<Engine::SortingGroup>();
            group.sortingLayerName = SortingLayers::LEVEL;
            // Row 0 gets 0 to 4, row 1 gets 5 to 9, up to 34 at the bottom right. The 0 of the
            // face and the 1 of the icon below only order the two inside their own tile's group.
            group.sortingOrder = row * kColumns + column;
            SceneBuilding::AddSprite(Engine::GameObject::Create("Face", &tile), "Tiles/TileAccessible",
                                     SortingLayers::LEVEL, 0);
            // Stays within 0 to 41 and is padded to two digits for the sprite name: row 0, column
            // 3 gives 9 and "IconSet01_09", row 1, column 1 gives 10 and "IconSet01_10". Row 6
            // starts at 42 % 42 = 0, so it repeats the icons of row 0.
            const int icon = (row * 7 + column * 3) % 42;
            Engine::GameObject& iconObject = Engine::GameObject::Create("Icon", &tile);
            SceneBuilding::AddSprite(iconObject,
                                     std::string("Icons/IconSet01_") + (icon < 10 ? "0" : "") + std::to_string(icon),
                                     SortingLayers::LEVEL, 1);
            iconObject.GetTransform().SetLocalScale({0.85f, 0.85f, 1});
        }
    }
}

void PopupGallery::Start() { StartRoutine(RunCo()); }

void PopupGallery::Update() {
    if (!background_ || !background_->ActiveInHierarchy()) return;
    // At most 0.3 units to either side, with a full swing every 2 * pi / 1.5, about 4.2 seconds of
    // game time. The position is set outright, not added to, so no drift builds up.
    const float sway = 0.3f * static_cast<float>(std::sin(Engine::Time::GameTime() * 1.5));
    background_->GetTransform().SetLocalPosition({sway, 0, 0});
}

namespace {

const Shared::Model::Log& log() { return Shared::Model::Log::Of<PopupGallery>(); }

PopupView* FindPopup(const PopupManager& manager, const std::string& name) {
    for (PopupView* popup : manager.registeredPopupViews())
        if (popup->TypeName() == name) return popup;
    return nullptr;
}

// A manager that is gone counts as nothing open, so a wait on this ends instead of hanging.
// Callers that go on to use the manager test it for null themselves.
bool NothingOpenOrClosing(const PopupManager* manager) {
    return !manager || (!manager->hasOpenPopups() && !manager->hasClosingPopups());
}

}  // namespace

Engine::Routine PopupGallery::RunCo() {
    co_await Engine::WaitUntil{[] { return MainView::instance() && MainView::instance()->started(); }};
    // Alongside: only the event popups wait for the events, the others open as they did.
    events_ = std::make_unique<GalleryEvents>();
    // events_ must be set before either loop runs, because their waits for event popups call
    // settled() on it.
    StartRoutine(events_->StartCo());
    auto* manager = PopupManager::instance();
    if (!manager) co_return;
    std::vector<std::string> names;
    for (PopupView* popup : manager->registeredPopupViews()) names.push_back(popup->TypeName());
    // Alphabetical, whatever order the popups registered in. Both the cycle and the list in the
    // unknown-name message follow it.
    std::sort(names.begin(), names.end());
    if (settings_.popupName.empty()) {
        co_await CycleCo(std::move(names));
        co_return;
    }
    PopupView* popup = FindPopup(*manager, settings_.popupName);
    if (!popup) {
        const std::string message = UnknownPopupMessage(settings_.popupName, names);
        log().Error(message);
        // The callback is optional. With or without it the routine ends here and no popup is
        // opened.
        if (settings_.onUnknownPopup) settings_.onUnknownPopup(message);
        co_return;
    }
    co_await ShowOneCo(*popup);
}

Engine::Routine PopupGallery::ShowOneCo(PopupView& popup) {
    // The popup may go away during the waits below, so the loop tests this reference on each round
    // instead of relying on the parameter.
    const Engine::Ref<PopupView> shown = &popup;
    if (GalleryEvents::ShowsEvents(popup)) co_await Engine::WaitUntil{[this] { return events_->settled(); }};
    // Once the player has closed it (and whatever it led to), it comes back for another look.
    while (shown) {
        if (NothingOpenOrClosing(PopupManager::instance())) Open(*shown);
        // If Open skipped the popup or failed, nothing is open and this ends at once. The popup is
        // then tried again after closedSeconds, so a ranking that gets its group late can still
        // appear.
        co_await Engine::WaitUntil{[] { return NothingOpenOrClosing(PopupManager::instance()); }};
        co_await Engine::WaitForSecondsRealtime{settings_.closedSeconds};
    }
}

Engine::Routine PopupGallery::CycleCo(std::vector<std::string> names) {
    // Runs round and round until the manager is gone. It keeps names, not pointers, and looks each
    // one up afresh. A name no longer found opens nothing, but its pauses still run.
    for (std::size_t next = 0;; next = (next + 1) % names.size()) {
        auto* manager = PopupManager::instance();
        if (!manager) co_return;
        PopupView* popup = FindPopup(*manager, names[next]);
        if (popup && GalleryEvents::ShowsEvents(*popup))
            co_await Engine::WaitUntil{[this] { return events_->settled(); }};
        if (popup && NothingOpenOrClosing(PopupManager::instance())) Open(*popup);
        co_await Engine::WaitForSecondsRealtime{settings_.openSeconds};
        // Whatever the popup led to goes too, so the next one opens alone.
        if (auto* current = PopupManager::instance()) current->CloseAllPopups();
        // Popups can still be closing after CloseAllPopups. Going on too early would fail the
        // check before Open, and the next popup would lose its turn.
        co_await Engine::WaitUntil{[] { return NothingOpenOrClosing(PopupManager::instance()); }};
        co_await Engine::WaitForSecondsRealtime{settings_.closedSeconds};
    }
}

void PopupGallery::Open(PopupView& popup) {
    auto* manager = PopupManager::instance();
    if (!manager) return;
    if (const std::string why = GalleryPopupFakes::WhyNotShown(popup); !why.empty()) {
        // The loops come back to the same popup, so the warning is logged once per type name and
        // later rounds skip it silently.
        if (std::find(skippedNames_.begin(), skippedNames_.end(), popup.TypeName()) == skippedNames_.end()) {
            log().Warning(popup.TypeName() + " is not shown in the gallery: " + why);
            skippedNames_.push_back(popup.TypeName());
        }
        return;
    }
    // A standard exception from filling or opening one popup is logged and goes no further, so the
    // loops carry on. The inputs are filled before OpenPopup because the popup expects them when
    // it opens. The name is added only after OpenPopup returns, once for each opening, so repeats
    // appear again in openedNames_.
    try {
        GalleryPopupFakes::Prepare(popup);
        manager->OpenPopup(popup);
        openedNames_.push_back(popup.TypeName());
    } catch (const std::exception& e) {
        log().Error(popup.TypeName() + " did not open: " + e.what());
    }
}

}  // namespace Tavorin::Tessaro::Scenes
