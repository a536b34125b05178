#include "Engine/Rendering/Graphic.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <typeinfo>

#include "Engine/Rendering/RectTransform.h"
#include "Engine/Rendering/SpriteLibrary.h"
#include "Engine/Scene/GameObject.h"

namespace Engine {

WorldPlacement WorldPlacement::Of(const Transform& transform) {
    return {transform.LocalToWorld(), transform.Position()};
}

WorldPlacement WorldPlacement::Child(const Transform& child) const {
    // The arithmetic of Transform::LocalToWorld and Position, one link of the chain.
    return {toWorld.Then(child.LocalMatrix()), toWorld.Apply(child.LocalPosition())};
}

RectF Graphic::DrawingRect() const {
    if (const auto* rect = GetGameObject().GetComponent<RectTransform>()) return rect->Rect();
    return {-50, -50, 100, 100};
}

void Graphic::PopulateMesh(Mesh& mesh, const RectF& rect) const {
    mesh.AddRect({rect.x, rect.y}, {rect.xMax(), rect.yMax()}, {0, 1}, {1, 0}, color);
}

bool Graphic::OutsideClip(const DrawItem& prototype, const RectF& worldBounds) {
    if (!prototype.clip) return false;
    const RectF& clip = *prototype.clip;
    return worldBounds.xMax() < clip.x || worldBounds.x > clip.xMax() || worldBounds.yMax() < clip.y ||
           worldBounds.y > clip.yMax();
}

namespace {

// The lower left and upper right corners around `positions`; false when there are none or one
// of them is not a number, as the smallest and largest then hang on the order they come in.
bool UnmovedBounds(const std::vector<Vector2>& positions, RectF& corners) {
    if (positions.empty()) return false;
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const Vector2& p : positions) {
        if (std::isnan(p.x) || std::isnan(p.y)) return false;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    corners = RectF{minX, minY, maxX, maxY};  // the corners themselves, not a size
    return true;
}

// The bounds the moved vertices have: adding the same offset to every vertex keeps their order
// (rounding never swaps two sums), so the smallest and largest sums are those of the smallest
// and largest vertex, and the sizes come out as the vertex loop works them out. None when a
// corner leaves the finite numbers, where that loop's starting values would show.
std::optional<RectF> MovedBounds(const RectF& unmovedCorners, const Affine2D& m) {
    const float minX = unmovedCorners.x + m.tx, minY = unmovedCorners.y + m.ty;
    const float maxX = unmovedCorners.width + m.tx, maxY = unmovedCorners.height + m.ty;
    if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY)) return std::nullopt;
    return RectF{minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

bool MeshInputs::operator==(const MeshInputs& o) const {
    return toWorld.tx == o.toWorld.tx && toWorld.ty == o.toWorld.ty && EqualBarTranslation(o);
}

bool MeshInputs::EqualBarTranslation(const MeshInputs& o) const {
    const Affine2D &m = toWorld, &n = o.toWorld;
    if (m.a != n.a || m.b != n.b || m.c != n.c || m.d != n.d || m.sz != n.sz || m.tz != n.tz) return false;
    if (!(rect == o.rect) || !(color == o.color) || sprite != o.sprite || spritesRevision != o.spritesRevision) return false;
    return std::equal(std::begin(settings), std::end(settings), std::begin(o.settings));
}

const std::string& Graphic::SpriteName() const {
    static const std::string none;
    return none;
}

bool Graphic::MeshSettings(MeshInputs&) const { return typeid(*this) == typeid(Graphic); }

void Graphic::AppendPlaced(DrawList& list, const DrawItem& prototype, const WorldPlacement& placement) const {
    if (color.a <= 0) return;
    MeshInputs inputs;
    inputs.toWorld = placement.toWorld;
    inputs.rect = DrawingRect();
    inputs.color = color;
    const bool reusable = MeshSettings(inputs);
    if (!reusable || !drawnMesh_ || !(inputs == drawnInputs_)) {
        const Affine2D& m = placement.toWorld;
        const bool onlyMoved = reusable && drawnMesh_ && unmovedPositions_.size() == drawnMesh_->vertices.size() &&
                               inputs.EqualBarTranslation(drawnInputs_);
        Mesh mesh;
        if (onlyMoved) {
            // A graphic moved out of sight (most of a flung map) keeps its last mesh and is
            // left at once: its bounds follow from the unmoved ones, as rounding keeps order.
            if (unmovedBoundsHold_)
                if (const std::optional<RectF> bounds = MovedBounds(unmovedBounds_, m); bounds && OutsideClip(prototype, *bounds))
                    return;
            mesh = *drawnMesh_;
        } else {
            PopulateMesh(mesh, inputs.rect);
            drawnMesh_.reset();
            if (mesh.indices.empty()) return;
            // Apply's arithmetic in two steps, so a later move adds its offset to the same sums.
            unmovedPositions_.resize(mesh.vertices.size());
            for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
                const Vector2 p = mesh.vertices[i].position;
                unmovedPositions_[i] = {m.a * p.x + m.c * p.y, m.b * p.x + m.d * p.y};
            }
            unmovedBoundsHold_ = UnmovedBounds(unmovedPositions_, unmovedBounds_);
        }
        float minX = std::numeric_limits<float>::max(), minY = minX;
        float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            const Vector2 p{unmovedPositions_[i].x + m.tx, unmovedPositions_[i].y + m.ty};
            mesh.vertices[i].position = p;
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        drawnBounds_ = RectF{minX, minY, maxX - minX, maxY - minY};
        drawnMesh_ = std::make_shared<const Mesh>(std::move(mesh));
        drawnInputs_ = inputs;
    }
    // Most graphics of a scrolled list lie outside its mask: they are left before their item
    // is made.
    if (OutsideClip(prototype, drawnBounds_)) {
        if (!reusable) drawnMesh_.reset();
        return;
    }
    DrawItem item = prototype;
    const GameObject& o = GetGameObject();
    item.object = Ref<GameObject>(const_cast<GameObject*>(&o));
    item.objectPath = o.Path();
    item.position = placement.position;
    // The vertices carry the graphic's own colour; the item's is the tint from above (white, or
    // a button's that cannot be pressed).
    item.color = prototype.color;
    if (reusable)
        item.mesh = drawnMesh_;
    else
        item.mesh = std::move(drawnMesh_);
    if (const std::string& name = SpriteName(); !name.empty()) {
        item.sprite = name;
        if (const Sprite* sprite = DrawnSprite()) item.texture = sprite->texture;
    }
    list.items.push_back(std::move(item));
}

}  // namespace Engine
