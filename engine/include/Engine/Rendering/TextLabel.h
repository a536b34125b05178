#pragma once
// Text in a UI rectangle, drawn with DejaVu Sans: size, colour, bold, alignment, wrapping at
// the rectangle's width, '\n' for new lines, and the rich-text tags <color>, <b> and <size>
// (see RichText.h). Text typed by other players must go through EscapeRichText first.
#include <string>

#include "Engine/Rendering/Graphic.h"
#include "Engine/Rendering/TextLayout.h"

namespace Engine {

class TextLabel : public Graphic {
public:
    std::string text;
    float fontSize = 32;  // canvas units
    bool bold = false;
    bool richText = true;
    bool wrap = true;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;

    void AppendPlaced(DrawList& list, const DrawItem& prototype, const WorldPlacement& placement) const override;
    // The styled runs this label shows.
    std::vector<TextRun> Runs() const;
};

}  // namespace Engine
