#include "Engine/Rendering/TextLabel.h"

#include "Engine/Scene/GameObject.h"

namespace Engine {

std::vector<TextRun> TextLabel::Runs() const {
    const TextStyle base{color, bold, fontSize};
    return richText ? ParseRichText(text, base) : PlainText(text, base);
}

void TextLabel::AppendTo(DrawList& list, const DrawItem& prototype) const {
    if (color.a <= 0 || text.empty()) return;
    auto drawing = std::make_shared<TextDrawing>();
    // The label's alpha fades the whole label; colour tags may bring their own alpha.
    const TextStyle base{color.WithAlpha(1), bold, fontSize};
    drawing->runs = richText ? ParseRichText(text, base) : PlainText(text, base);
    drawing->box = DrawingRect();
    drawing->options.width = drawing->box.width;
    drawing->options.height = drawing->box.height;
    drawing->options.wrap = wrap;
    drawing->options.horizontal = horizontalAlignment;
    drawing->options.vertical = verticalAlignment;
    drawing->toWorld = GetTransform().LocalToWorld();

    DrawItem item = prototype;
    const GameObject& o = GetGameObject();
    item.object = Ref<GameObject>(const_cast<GameObject*>(&o));
    item.objectPath = o.Path();
    item.position = GetTransform().Position();
    item.color = Color{1, 1, 1, color.a};
    item.text = std::move(drawing);
    list.items.push_back(std::move(item));
}

}  // namespace Engine
