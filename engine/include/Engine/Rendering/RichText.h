#pragma once
// Rich text as labels show it: runs of text, each with its own colour, weight and size.
//
// Tags: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name> ... </color>; <b> ... </b>;
// <size=N> ... </size> (N in the label's size units). Tags nest. A tag that is not one of
// these, or is malformed, is shown as it was written. "&lt;", "&gt;" and "&amp;" stand for
// "<", ">" and "&".
//
// Text typed by other players (names, messages) goes through EscapeRichText before it is
// put into a label, so it is always shown as written and can never change how the rest of
// the label looks.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Rendering/Color.h"

namespace Engine {

struct TextStyle {
    Color color;
    bool bold = false;
    float size = 32;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextRun {
    std::string text;  // may hold '\n'
    TextStyle style;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Neighbouring runs of the same style are merged; empty runs are left out.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base);
// The same text as a single run of the base style, for labels with rich text switched off.
std::vector<TextRun> PlainText(std::string_view text, const TextStyle& base);
std::string EscapeRichText(std::string_view playerText);
// "#FF8000", "#FF800080" or a colour name ("red", "white", "yellow", ...).
std::optional<Color> ParseColor(std::string_view text);

}  // namespace Engine
