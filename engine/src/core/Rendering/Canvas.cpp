#include "Engine/Rendering/Canvas.h"

#include <algorithm>

#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Graphic.h"
#include "Engine/Rendering/RectMask.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Rendering/SafeArea.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Scene/GameObject.h"

namespace Engine {
namespace {

const Canvas* ParentCanvas(const GameObject& o) {
    for (const GameObject* at = o.Parent(); at; at = at->Parent())
        if (const Canvas* c = at->GetComponent<Canvas>()) return c;
    return nullptr;
}

std::optional<RectF> Intersect(const std::optional<RectF>& a, const RectF& b) {
    if (!a) return b;
    const float x = std::max(a->x, b.x), y = std::max(a->y, b.y);
    const float right = std::min(a->xMax(), b.xMax()), top = std::min(a->yMax(), b.yMax());
    return RectF{x, y, std::max(0.0f, right - x), std::max(0.0f, top - y)};
}

// Lays out the children of `o`, whose rectangle in its own units is `rect`. Layout changes
// no hierarchy, so the children are walked in place rather than through a snapshot.
void LayOutChildren(GameObject& o, const RectF& rect) {
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        GameObject* child = &o.Child(i);
        RectF childRect;
        if (RectTransform* rt = child->GetComponent<RectTransform>()) {
            if (const SafeArea* safe = child->GetComponent<SafeArea>(); safe && safe->Enabled()) {
                const ScreenInfo s = Screen::Info();
                const RectF area{s.safeLeft, s.safeBottom, s.width - s.safeLeft - s.safeRight,
                                 s.height - s.safeBottom - s.safeTop};
                rt->SetAnchors(AnchorsForArea(area, {static_cast<float>(s.width), static_cast<float>(s.height)}));
            }
            const Vector2 pivot = ComputePivotPoint(rect, rt->Anchors());
            const RectF inParent = ComputeRect(rect, rt->Anchors());
            Transform& t = child->GetTransform();
            t.SetLocalPosition({pivot.x, pivot.y, t.LocalPosition().z});
            rt->SetLaidOutRect(RectF{inParent.x - pivot.x, inParent.y - pivot.y, inParent.width, inParent.height});
            childRect = rt->Rect();
        } else {
            // A plain object keeps its own position and sees its parent's rectangle from there.
            const Vector3 p = child->GetTransform().LocalPosition();
            childRect = RectF{rect.x - p.x, rect.y - p.y, rect.width, rect.height};
        }
        LayOutChildren(*child, childRect);
    }
}

void AppendGraphics(const GameObject& o, const Canvas& self, DrawList& list, DrawItem prototype) {
    if (!o.ActiveInHierarchy()) return;
    if (&o != &self.GetGameObject()) {
        // A canvas that sorts on its own draws its part itself.
        if (const Canvas* c = o.GetComponent<Canvas>(); c && c->Enabled() && c->overrideSorting) return;
    }
    // The cached lookup tells at once whether the object has any graphic at all.
    if (o.GetComponent<Graphic>())
        for (const auto& component : o.Components())
            if (const auto* g = dynamic_cast<const Graphic*>(component.get()); g && g->Enabled()) g->AppendTo(list, prototype);
    if (const RectMask* mask = o.GetComponent<RectMask>(); mask && mask->Enabled())
        if (const RectTransform* rt = o.GetComponent<RectTransform>()) prototype.clip = Intersect(prototype.clip, rt->WorldBounds());
    for (std::size_t i = 0; i < o.ChildCount(); ++i) AppendGraphics(o.Child(i), self, list, prototype);
}

}  // namespace

bool Canvas::IsRootCanvas() const { return ParentCanvas(GetGameObject()) == nullptr; }

const Canvas& Canvas::SortingRoot() const {
    const Canvas* c = this;
    while (!c->overrideSorting) {
        const Canvas* parent = ParentCanvas(c->GetGameObject());
        if (!parent) break;
        c = parent;
    }
    return *c;
}

float Canvas::ScaleFactor() const {
    return CanvasScaleFactor({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())},
                             referenceResolution, matchWidthOrHeight);
}

void Canvas::LayOut() {
    if (!IsRootCanvas()) return;  // the root canvas lays out everything below it
    const float scale = ScaleFactor();
    const float width = Screen::Width() / scale, height = Screen::Height() / scale;
    Transform& t = GetTransform();
    if (const Camera* camera = Camera::Main()) {
        const Vector3 eye = camera->GetTransform().Position();
        const float unitsPerCanvasUnit = camera->WorldUnitsPerPixel() * scale;
        t.SetPosition({eye.x, eye.y, t.Position().z});
        t.SetRotation(0);
        t.SetLocalScale({unitsPerCanvasUnit, unitsPerCanvasUnit, 1});
    }
    if (RectTransform* rt = GetGameObject().GetComponent<RectTransform>()) rt->SetLaidOutRect(RectF{-width / 2, -height / 2, width, height});
    LayOutChildren(GetGameObject(), RectF{-width / 2, -height / 2, width, height});
}

void Canvas::AppendTo(DrawList& list) const {
    // A canvas below another without its own sorting is drawn by that one.
    if (!IsRootCanvas() && !overrideSorting) return;
    DrawItem prototype;
    FillCommon(prototype);
    // Items of a canvas keep their hierarchy order: they share one depth.
    AppendGraphics(GetGameObject(), *this, list, prototype);
}

}  // namespace Engine
