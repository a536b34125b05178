#pragma once
// Text in a UI rectangle, drawn with DejaVu Sans: size, colour, bold, alignment, wrapping at
// the rectangle's width, '\n' for new lines, and the rich-text tags <color>, <b> and <size>
// (see RichText.h). Text typed by other players must go through EscapeRichText first.
#include <memory>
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

private:
    // The last drawing handed to the frame and what it was made from: a label whose text,
    // style, box and placement stay the same draws it again instead of parsing its text anew.
    struct DrawnText {
        std::string text;
        Color color;
        float fontSize = 0;
        bool bold = false, richText = false, wrap = false;
        HorizontalAlignment horizontal = HorizontalAlignment::Center;
        VerticalAlignment vertical = VerticalAlignment::Middle;
        RectF box;
        Affine2D toWorld;
        std::shared_ptr<const TextDrawing> drawing;
    };
    bool SameAsDrawn(const RectF& box, const Affine2D& toWorld) const;
    mutable DrawnText drawn_;
};

}  // namespace Engine
