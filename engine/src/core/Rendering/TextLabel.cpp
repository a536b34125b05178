/*
 * Turns a label into a draw item that carries its styled text. AppendPlaced drops labels that
 * cannot show, then reuses the last drawing while the inputs recorded in drawn_ are unchanged, or
 * builds and records a new one. Alpha is kept out of the drawing and goes on the item, so a fading
 * label does not parse its text again.
 */
#include "Engine/Rendering/TextLabel.h"

#include <algorithm>

#include "Engine/Scene/GameObject.h"

namespace Engine {

// These runs keep the label's own alpha, unlike those AppendPlaced builds at alpha 1.
std::vector<TextRun> TextLabel::Runs() const {
    const TextStyle base{color, bold, fontSize};
    return richText ? ParseRichText(text, base) : PlainText(text, base);
}

// Must cover whatever goes into a TextDrawing; an input left out here would keep showing its old
// value. Alpha is set to 1 on both sides, as it is not part of the drawing.
bool TextLabel::SameAsDrawn(const RectF& box, const Affine2D& toWorld) const {
    const DrawnText& d = drawn_;
    if (!d.drawing || d.text != text || !(d.color == color.WithAlpha(1)) || d.fontSize != fontSize || d.bold != bold ||
        d.richText != richText || d.wrap != wrap || d.horizontal != horizontalAlignment || d.vertical != verticalAlignment ||
        !(d.box == box))
        return false;
    const Affine2D& m = d.toWorld;
    return m.a == toWorld.a && m.b == toWorld.b && m.c == toWorld.c && m.d == toWorld.d && m.tx == toWorld.tx &&
           m.ty == toWorld.ty && m.sz == toWorld.sz && m.tz == toWorld.tz;
}

void TextLabel::AppendPlaced(DrawList& list, const DrawItem& prototype, const WorldPlacement& placement) const {
    if (color.a <= 0 || text.empty()) return;
    if (prototype.clip) {
        // Text may run over its box: a margin of a whole line of full-size letters on each
        // side keeps any of it that could still show.
        const RectF box = DrawingRect();
        // Size 10 and 5 bytes of text give 50 at each side and 40 above and below. Letters of
        // several bytes only widen the margin.
        const float marginX = fontSize * static_cast<float>(text.size()), marginY = fontSize * 4;
        const RectF grown{box.x - marginX, box.y - marginY, box.width + 2 * marginX, box.height + 2 * marginY};
        const Affine2D& toWorld = placement.toWorld;
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        int corner = 0;
        // All four corners are needed, as a rotated box can have its extremes at any of them.
        for (const Vector2 p : {Vector2{grown.x, grown.y}, Vector2{grown.xMax(), grown.y}, Vector2{grown.x, grown.yMax()},
                                Vector2{grown.xMax(), grown.yMax()}}) {
            const Vector3 w = toWorld.Apply({p.x, p.y, 0});
            // The first corner sets both bounds; starting from 0 would stretch them to the origin.
            minX = corner ? std::min(minX, w.x) : w.x, maxX = corner ? std::max(maxX, w.x) : w.x;
            minY = corner ? std::min(minY, w.y) : w.y, maxY = corner ? std::max(maxY, w.y) : w.y;
            ++corner;
        }
        if (OutsideClip(prototype, RectF{minX, minY, maxX - minX, maxY - minY})) return;
    }
    const RectF box = DrawingRect();
    if (!SameAsDrawn(box, placement.toWorld)) {
        // A new object rather than a change to the old one, which items already in a list may
        // still share.
        auto drawing = std::make_shared<TextDrawing>();
        // The label's alpha fades the whole label; colour tags may bring their own alpha.
        const TextStyle base{color.WithAlpha(1), bold, fontSize};
        drawing->runs = richText ? ParseRichText(text, base) : PlainText(text, base);
        drawing->box = box;
        drawing->options.width = drawing->box.width;
        drawing->options.height = drawing->box.height;
        drawing->options.wrap = wrap;
        drawing->options.horizontal = horizontalAlignment;
        drawing->options.vertical = verticalAlignment;
        drawing->toWorld = placement.toWorld;
        drawn_ = {text, color.WithAlpha(1), fontSize, bold, richText, wrap, horizontalAlignment, verticalAlignment,
                  box, placement.toWorld, std::move(drawing)};
    }

    DrawItem item = prototype;
    const GameObject& o = GetGameObject();
    item.object = Ref<GameObject>(const_cast<GameObject*>(&o));
    item.objectPath = o.Path();
    item.position = placement.position;
    // Alphas multiply: 0.5 on the prototype and 0.5 on the label give 0.25.
    item.color = prototype.color.WithAlpha(prototype.color.a * color.a);
    item.text = drawn_.drawing;
    list.items.push_back(std::move(item));
}

}  // namespace Engine
