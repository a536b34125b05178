#pragma once
// The names of the parts the shared popup layouts build and the popup views look up: the
// panel, the ribbon title, the picture, the description, the button row with each button's
// label, the close button, and the price offer's pay and free buttons with their icons.
namespace Tavorin::Tessaro::Main::View {

struct PopupParts {
    static constexpr const char* PANEL = "Panel";
    static constexpr const char* RIBBON = "Ribbon";
    static constexpr const char* TITLE = "Title";
    static constexpr const char* PICTURE = "Picture";
    static constexpr const char* DESCRIPTION = "Description";
    static constexpr const char* BUTTONS = "Buttons";
    // A button's label, and the text of a warning plate.
    static constexpr const char* TEXT = "Text";
    static constexpr const char* CLOSE_BUTTON = "CloseButton";

    // The price offer layout: the warning plate and, in BUTTONS, the pay button with its
    // currency ICONS and the free button with its count under the video badge.
    static constexpr const char* WARNING = "Warning";
    static constexpr const char* PAY_BUTTON = "Button";
    static constexpr const char* ICONS = "Icons";
    static constexpr const char* DIAMOND_ICON = "DiamondIcon";
    static constexpr const char* COIN_ICON = "CoinIcon";
    static constexpr const char* VIDEO_ICON = "VideoIcon";
    static constexpr const char* FREE_BUTTON = "ButtonFree";
    static constexpr const char* FREE_ACTIVE = "Active";
    static constexpr const char* FREE_BADGE = "Badge";
    static constexpr const char* FREE_AMOUNT = "Amount";

    // The scrolling list layout: the scroll view with its rows' "Content", and the row template.
    static constexpr const char* SCROLL_VIEW = "ScrollView";
    static constexpr const char* LIST_CONTENT = "Content";
    static constexpr const char* ROW_TEMPLATE = "RowTemplate";
};

}  // namespace Tavorin::Tessaro::Main::View
