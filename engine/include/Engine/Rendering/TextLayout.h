#pragma once
// Lays styled runs out in a box: words wrap at spaces (a word wider than the box breaks
// between letters), '\n' starts a new line, lines are aligned left, centred or right and the
// block sits at the top, middle or bottom. Measuring is left to the backend's fonts, so the
// layout itself is plain arithmetic.
#include <string>
#include <vector>

#include "Engine/Rendering/RichText.h"

namespace Engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

class IFontMetrics {
public:
    virtual ~IFontMetrics() = default;
    // Advance width of `utf8` (no newline) in the given style.
    virtual float Width(std::string_view utf8, const TextStyle& style) const = 0;
    // Distance from one baseline to the next for text of this style.
    virtual float LineHeight(const TextStyle& style) const = 0;
};

struct TextLayoutOptions {
    float width = 0;   // the box; 0 or less: no wrapping, and the box is as wide as the text
    float height = 0;  // only used for vertical alignment
    bool wrap = true;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
};

// One piece of one line, at `x` from the box's left edge and `top` below the box's top edge.
struct PlacedRun {
    std::string text;
    TextStyle style;
    float x = 0;
    float top = 0;
    float width = 0;
    float lineHeight = 0;  // of the line the run is on
};

struct TextLayoutResult {
    std::vector<PlacedRun> runs;
    int lines = 0;
    float width = 0;   // of the widest line
    float height = 0;  // of all lines
};

TextLayoutResult LayOutText(const std::vector<TextRun>& runs, const IFontMetrics& metrics,
                            const TextLayoutOptions& options);

}  // namespace Engine
