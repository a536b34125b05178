/*
 * Makes the common pieces of popups out of the SceneBuilding primitives: a child object with a
 * place and size, then an image or a label on it. Fixed names from PopupParts let views find the
 * pieces later. Decoration is taken out of touch handling, while panels and buttons keep it. The
 * progress bar is built here without its view, which the AddProgressBar template in the header
 * adds afterwards.
 */
#include "Scenes/Popups/Layouts/PopupLayouts.h"

#include "Engine/Rendering/RectMask.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupParts.h"
#include "Main/View/Shared/ProgressBarBaseView.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/Localizations/L10n.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::GameObject;
using Engine::Image;
using Parts = Main::View::PopupParts;
using Shared::Model::Localizations::L10n;

GameObject& PopupLayouts::AddPanel(GameObject& content, Engine::Vector2 size) {
    GameObject& panel = SceneBuilding::AddUi(content, Parts::PANEL, {0, 0}, size);
    SceneBuilding::AddImage(panel, "UI/Panel", Image::Type::Sliced);
    return panel;
}

Engine::TextLabel& PopupLayouts::AddTitle(GameObject& content, const std::string& titleKey, float panelHeight,
                                          const std::string& ribbonSprite) {
    // The ribbon's centre lies 20 below the panel's top edge: for a panel 900 high that is 430,
    // and the ribbon, 170 high, spans 345 to 515, so it sticks out above the panel.
    const float y = panelHeight / 2 - 20;
    GameObject& ribbon = SceneBuilding::AddUi(content, Parts::RIBBON, {0, y}, {860, 170});
    SceneBuilding::AddImage(ribbon, ribbonSprite, Image::Type::Sliced).raycastTarget = false;
    // A child of the content, as popups look it up, on the ribbon's raised middle.
    auto& title = SceneBuilding::AddLabel(SceneBuilding::AddUi(content, Parts::TITLE, {0, y + 12}, {620, 90}),
                                          L10n::GetString(titleKey), 52, SceneBuilding::Hex(0xFFFFFF), true);
    // The title keeps to one line of 620 units; a wrapped one would leave the ribbon.
    title.wrap = false;
    return title;
}

GameObject& PopupLayouts::AddPicture(GameObject& parent, const std::string& name, const std::string& sprite,
                                     Engine::Vector2 position, Engine::Vector2 size) {
    GameObject& picture = SceneBuilding::AddUi(parent, name, position, size);
    auto& image = SceneBuilding::AddImage(picture, sprite);
    // The size is a box to fit into, not the final shape: a sprite of other proportions is not
    // stretched.
    image.preserveAspect = true;
    image.raycastTarget = false;
    return picture;
}

// An empty key skips L10n and gives an empty label, for texts that are set while the game runs.
// The label is returned for further settings, such as bold.
Engine::TextLabel& PopupLayouts::AddText(GameObject& parent, const std::string& name, const std::string& textKey,
                                         Engine::Vector2 position, Engine::Vector2 size, float fontSize) {
    auto& label = SceneBuilding::AddLabel(SceneBuilding::AddUi(parent, name, position, size),
                                          textKey.empty() ? std::string() : L10n::GetString(textKey), fontSize,
                                          SceneBuilding::Hex(TEXT_COLOUR));
    label.wrap = true;
    return label;
}

// The label's box is 40 narrower and 30 lower than the button and sits 4 higher, so a button of
// 200 by 110 leaves 160 by 80 for the text. The text does not wrap, so a long translation needs a
// wider button. As with AddText, an empty key gives an empty label.
GameObject& PopupLayouts::AddButton(GameObject& parent, const ButtonSpec& spec, Engine::Vector2 position,
                                    Engine::Vector2 size) {
    GameObject& button = SceneBuilding::AddUi(parent, spec.name, position, size);
    SceneBuilding::AddImage(button, spec.sprite, Image::Type::Sliced);
    button.AddComponent<Engine::Button>();
    auto& label = SceneBuilding::AddLabel(SceneBuilding::AddUi(button, Parts::TEXT, {0, 4}, {size.x - 40, size.y - 30}),
                                          spec.labelKey.empty() ? std::string() : L10n::GetString(spec.labelKey), 44,
                                          SceneBuilding::Hex(0xFFFFFF), true);
    label.wrap = false;
    return button;
}

GameObject& PopupLayouts::AddButtons(GameObject& content, const std::vector<ButtonSpec>& buttons, float y) {
    GameObject& row = SceneBuilding::AddUi(content, Parts::BUTTONS, {0, y}, {800, 160});
    // Two buttons of 340 stand at -200 and 200, spanning 30 to 370 on either side with a gap of 60
    // between them. A single one is 380 wide in the middle. Specs after the second are dropped,
    // and an empty list leaves an empty row.
    const bool two = buttons.size() > 1;
    for (std::size_t i = 0; i < buttons.size() && i < 2; ++i)
        AddButton(row, buttons[i], {two ? (i == 0 ? -200.0f : 200.0f) : 0.0f, 0}, {two ? 340.0f : 380.0f, 130});
    return row;
}

// The children are added in drawing order: back, masked fill, rim, glow, text. The bar's view is
// not added here because AddProgressBar must switch the bar off first, to set its sound before it
// wakes.
GameObject& PopupLayouts::BuildProgressBar(GameObject& parent, const std::string& name, Engine::Vector2 position,
                                           float width) {
    GameObject& bar = SceneBuilding::AddUi(parent, name, position, {width, BAR_HEIGHT});
    SceneBuilding::AddImage(bar, "UI/ProgressBarBack", Image::Type::Sliced).raycastTarget = false;
    // The fill slides inside the mask: one width to the left is empty, in place is full.
    const Engine::Vector2 inner{width - 12, BAR_HEIGHT - 14};
    using BarParts = Main::View::Shared::ProgressBarBaseView::Parts;
    // For a width of 500 the mask is 488 by 50, which leaves 6 at the sides and 7 above and below.
    // The fill has the mask's size and starts in place, that is full; at x = -244 half of it would
    // show, at -488 nothing.
    GameObject& mask = SceneBuilding::AddUi(bar, BarParts::MASK, {0, 0}, inner);
    mask.AddComponent<Engine::RectMask>();
    SceneBuilding::AddImage(SceneBuilding::AddUi(mask, BarParts::BAR, {0, 0}, inner), "UI/ProgressBarFill",
                            Image::Type::Sliced)
        .raycastTarget = false;
    // The rim over the mask's ends rounds off the square cut of the fill.
    SceneBuilding::AddImage(SceneBuilding::AddUi(bar, "Edge", {0, 0}, {width, BAR_HEIGHT}), "UI/ProgressBarEdge",
                            Image::Type::Sliced)
        .raycastTarget = false;
    // 40 larger than the bar both ways, so the glow reaches 20 beyond each edge. It stays hidden
    // until the bar's view turns it on.
    GameObject& full = SceneBuilding::AddUi(bar, BarParts::BAR_FULL, {0, 0}, {width + 40, BAR_HEIGHT + 40});
    // A ring of light around the bar: its middle is left out, so the fill shows through.
    auto& glow = SceneBuilding::AddImage(full, "UI/ProgressBarGlow", Image::Type::Sliced);
    glow.raycastTarget = false;
    glow.fillCenter = false;
    full.SetActive(false);
    // Added last so that the text lies over the fill, the rim and the glow; it is empty until the
    // view writes to it.
    auto& label = SceneBuilding::AddLabel(SceneBuilding::AddStretchedUi(bar, BarParts::TEXT), "", 40,
                                          SceneBuilding::Hex(0xFFFFFF), true);
    label.wrap = false;
    return bar;
}

}  // namespace Tavorin::Tessaro::Scenes
