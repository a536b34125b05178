#include "Engine/Rendering/Canvas.h"

#include <algorithm>
#include <optional>

#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/CanvasTint.h"
#include "Engine/Rendering/Graphic.h"
#include "Engine/Rendering/RectMask.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Rendering/SafeArea.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Scene/GameObject.h"
#include "CanvasLayout.h"

namespace Engine {
namespace {

const Canvas* ParentCanvas(const GameObject& o) {
    for (const GameObject* at = o.Parent(); at; at = at->Parent())
        if (const Canvas* c = at->GetComponent<Canvas>()) return c;
    return nullptr;
}

Color Multiplied(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The tints in force above `o` (buttons that cannot be pressed), for a canvas that sorts on its
// own and so starts its walk below them.
Color TintAbove(const GameObject& o) {
    Color tint;
    for (const GameObject* at = o.Parent(); at; at = at->Parent())
        if (const CanvasTint* above = at->GetComponent<CanvasTint>()) tint = Multiplied(tint, above->TintInForce());
    return tint;
}

std::optional<RectF> Intersect(const std::optional<RectF>& a, const RectF& b) {
    if (!a) return b;
    const float x = std::max(a->x, b.x), y = std::max(a->y, b.y);
    const float right = std::min(a->xMax(), b.xMax()), top = std::min(a->yMax(), b.yMax());
    return RectF{x, y, std::max(0.0f, right - x), std::max(0.0f, top - y)};
}

// The rectangle a root canvas lays its children out in, in canvas units around its position.
RectF RootRect(const Canvas& canvas) {
    const float scale = canvas.ScaleFactor();
    const float width = Screen::Width() / scale, height = Screen::Height() / scale;
    return RectF{-width / 2, -height / 2, width, height};
}

void LayOutChildren(GameObject& o, const RectF& rect);

// Places `child` inside its parent's rectangle `parentRect` and gives the rectangle its own
// children are laid out in.
RectF Place(GameObject& child, const RectF& parentRect) {
    RectTransform* rt = child.GetComponent<RectTransform>();
    if (!rt) {
        // A plain object keeps its own position and sees its parent's rectangle from there.
        const Vector3 p = child.GetTransform().LocalPosition();
        return RectF{parentRect.x - p.x, parentRect.y - p.y, parentRect.width, parentRect.height};
    }
    if (const SafeArea* safe = child.GetComponent<SafeArea>(); safe && safe->Enabled()) {
        const ScreenInfo s = Screen::Info();
        const RectF area{s.safeLeft, s.safeBottom, s.width - s.safeLeft - s.safeRight, s.height - s.safeBottom - s.safeTop};
        rt->SetAnchors(AnchorsForArea(area, {static_cast<float>(s.width), static_cast<float>(s.height)}));
    }
    const Vector2 pivot = rt->LayOutIn(parentRect);
    Transform& t = child.GetTransform();
    t.SetLocalPosition({pivot.x, pivot.y, t.LocalPosition().z});
    return rt->Rect();
}

// Places `child` and everything below it that is switched on.
void LayOutObject(GameObject& child, const RectF& parentRect) { LayOutChildren(child, Place(child, parentRect)); }

// Lays out the children of `o`, whose rectangle in its own units is `rect`. Layout changes
// no hierarchy, so the children are walked in place rather than through a snapshot.
// A child that is switched off is still placed, since code moves hidden objects from where
// they stand (a marker shown once it has been moved), but what lies below it is passed by:
// most hidden objects are button looks and closed panels, and walking all of them took a
// third of a map frame. That part is laid out as it becomes active, see LayOutOnActivation.
// The flag asked is the child's own, so that a canvas laid out while its scene is still
// being built (nothing is active in the hierarchy yet) places what will show.
void LayOutChildren(GameObject& o, const RectF& rect) {
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        GameObject& child = o.Child(i);
        if (child.ActiveSelf())
            LayOutObject(child, rect);
        else
            Place(child, rect);
    }
}

// The rectangle the children of `o` were laid out in, or would be: none when `o` is below
// no enabled canvas and is none itself.
std::optional<RectF> RectForChildrenOf(const GameObject& o) {
    const std::optional<RectF> above = o.Parent() ? RectForChildrenOf(*o.Parent()) : std::nullopt;
    if (!above) {
        const Canvas* canvas = o.GetComponent<Canvas>();
        if (!canvas || !canvas->Enabled()) return std::nullopt;
        return RootRect(*canvas);
    }
    if (const RectTransform* rt = o.GetComponent<RectTransform>()) return rt->Rect();
    const Vector3 p = o.GetTransform().LocalPosition();
    return RectF{above->x - p.x, above->y - p.y, above->width, above->height};
}

void AppendGraphics(const GameObject& o, const Canvas& self, DrawList& list, const DrawItem& givenPrototype,
                    const WorldPlacement& placement);

// The graphics of `o` and of all below it, with `prototype` already tinted for `o`.
void AppendOwnAndBelow(const GameObject& o, const Canvas& self, DrawList& list, const DrawItem& prototype,
                       const WorldPlacement& placement) {
    // The object's kind bits tell at once whether it has any graphic at all, and each
    // component's whether it is one (a cast compares type names: an eighth of a map frame
    // when every component was asked).
    if (o.GetComponent<Graphic>())
        for (const auto& component : o.Components())
            if (component->EngineKinds() & EngineKind::GRAPHIC)
                if (const auto* g = static_cast<const Graphic*>(component.get()); g->Enabled())
                    g->AppendPlaced(list, prototype, placement);
    if (o.ChildCount() == 0) return;
    const auto appendChildren = [&](const DrawItem& childPrototype) {
        for (std::size_t i = 0; i < o.ChildCount(); ++i) {
            const GameObject& child = o.Child(i);
            if (child.ActiveInHierarchy())
                AppendGraphics(child, self, list, childPrototype, placement.Child(child.GetTransform()));
        }
    };
    if (const RectMask* mask = o.GetComponent<RectMask>(); mask && mask->Enabled()) {
        if (const RectTransform* rt = o.GetComponent<RectTransform>()) {
            DrawItem clipped = prototype;
            clipped.clip = Intersect(prototype.clip, rt->WorldBounds(placement.toWorld));
            appendChildren(clipped);
            return;
        }
    }
    appendChildren(prototype);
}

// The prototype carries the sorting keys and the clip of the masks above; it is copied only
// where a tint or a mask changes it, since a draw item with its strings is dear to copy for
// every object of the canvas. `placement` is where `o` stands in the world, carried down the
// walk.
void AppendGraphics(const GameObject& o, const Canvas& self, DrawList& list, const DrawItem& givenPrototype,
                    const WorldPlacement& placement) {
    if (!o.ActiveInHierarchy()) return;
    if (&o != &self.GetGameObject()) {
        // A canvas that sorts on its own draws its part itself.
        if (const Canvas* c = o.GetComponent<Canvas>(); c && c->Enabled() && c->overrideSorting) return;
    }
    // A tint in force (a button that cannot be pressed) covers the object and all below it; the
    // prototype carries it down.
    if (const CanvasTint* tint = CanvasTint::AnyInForce() ? o.GetComponent<CanvasTint>() : nullptr) {
        if (const Color colour = tint->TintInForce(); colour != CanvasTint::NONE) {
            DrawItem tinted = givenPrototype;
            tinted.color = Multiplied(tinted.color, colour);
            AppendOwnAndBelow(o, self, list, tinted, placement);
            return;
        }
    }
    AppendOwnAndBelow(o, self, list, givenPrototype, placement);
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
    Transform& t = GetTransform();
    if (const Camera* camera = Camera::Main()) {
        const Vector3 eye = camera->GetTransform().Position();
        const float unitsPerCanvasUnit = camera->WorldUnitsPerPixel() * scale;
        t.SetPosition({eye.x, eye.y, t.Position().z});
        t.SetRotation(0);
        t.SetLocalScale({unitsPerCanvasUnit, unitsPerCanvasUnit, 1});
    }
    const RectF rect = RootRect(*this);
    if (RectTransform* rt = GetGameObject().GetComponent<RectTransform>()) rt->SetLaidOutRect(rect);
    LayOutChildren(GetGameObject(), rect);
}

namespace Detail {
void LayOutOnActivation(GameObject& object) {
    if (!object.Parent()) return;
    if (const std::optional<RectF> rect = RectForChildrenOf(*object.Parent())) LayOutObject(object, *rect);
}
}  // namespace Detail

void Canvas::AppendTo(DrawList& list) const {
    // A canvas below another without its own sorting is drawn by that one.
    if (!IsRootCanvas() && !overrideSorting) return;
    DrawItem prototype;
    FillCommon(prototype);
    if (CanvasTint::AnyInForce() && !IsRootCanvas()) prototype.color = TintAbove(GetGameObject());
    // Items of a canvas keep their hierarchy order: they share one depth.
    AppendGraphics(GetGameObject(), *this, list, prototype, WorldPlacement::Of(GetTransform()));
}

}  // namespace Engine
