/*
 * Holds the object tree: each object owns its children and components, while a parent or its
 * scene's root list owns the object. Whether an object is active follows from its own flag, its
 * parent and its scene. Every change to these ends in RefreshActive, which compares the result
 * with the stored state and walks down through Activate or Deactivate. Callbacks run during those
 * walks and may change the tree, so the loops go over snapshots and check the state again. Links
 * must therefore be in place before RefreshActive is called.
 */
#include "Engine/Scene/GameObject.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneManager.h"
#include "Rendering/CanvasLayout.h"
#include "Runtime.h"

namespace Engine {
namespace {

// The pointers of `owned` as they were before the callbacks ran (a callback may add, destroy
// or move some), kept without an allocation for the few that nearly every object has: every
// object of a copy is snapshot once as it wakes and once more if it is hidden again.
template <typename Owned, typename Kept>
class Snapshot {
public:
    // Up to 8 pointers stay in the inline array; a ninth moves all of them to the heap. begin()
    // must choose by the same test.
    explicit Snapshot(const std::vector<std::unique_ptr<Owned>>& owned) : size_(owned.size()) {
        Kept* out = inline_;
        if (size_ > INLINE) {
            heap_.resize(size_);
            out = heap_.data();
        }
        for (std::size_t i = 0; i < size_; ++i) out[i] = Kept(owned[i].get());
    }
    const Kept* begin() const { return size_ > INLINE ? heap_.data() : inline_; }
    const Kept* end() const { return begin() + size_; }

private:
    static constexpr std::size_t INLINE = 8;
    std::size_t size_;
    Kept inline_[INLINE];
    std::vector<Kept> heap_;
};

// Components are held by Ref, as a callback may destroy one; children are compared with their
// parent after each callback instead.
using ComponentSnapshot = Snapshot<Component, Ref<Component>>;
using ChildSnapshot = Snapshot<GameObject, GameObject*>;

// The scene field is private, so the caller passes in the function that assigns it.
void SetSceneOfSubtree(GameObject& o, Scene* scene, void (*assign)(GameObject&, Scene*)) {
    assign(o, scene);
    for (auto* child : o.Children()) SetSceneOfSubtree(*child, scene, assign);
}

// The child Activate is refreshing right now. Its parent was laid out as it became active,
// children that will show included, so the child needs no layout of its own. Any other
// activation (SetActive, a new parent, a copy, a scene waking, an object switched on from
// inside an OnEnable) is placed by itself.
const GameObject* childActivatedWithParent = nullptr;

}  // namespace

GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), transform_(*this), scene_(&scene) {}

GameObject::~GameObject() {
    // Children first, then components, so that nothing below outlives what it hangs on.
    children_.clear();
    // Forgotten before and after the clear, since a component's destructor may look up others and
    // fill the lookups again.
    ForgetLookups();
    components_.clear();
    ForgetLookups();
}

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    if (parent) {
        auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), *parent->scene_));
        GameObject& ref = *object;
        parent->AppendChild(std::move(object));
        // Must follow AppendChild, as the active state is read from the parent. Under an inactive
        // parent the new object stays asleep.
        ref.RefreshActive();
        return ref;
    }
    return Create(std::move(name), SceneManager::ActiveScene());
}

GameObject& GameObject::Create(std::string name, Scene& scene) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject& ref = *object;
    scene.AddRoot(std::move(object));
    // In a scene that is not loaded the object stays inactive, and its components wait for their
    // Awake.
    ref.RefreshActive();
    return ref;
}

GameObject& GameObject::Root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

void GameObject::SetActive(bool active) {
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    // The mark is taken and cleared before any return or callback, so an activation started inside
    // a callback cannot mistake itself for the marked one.
    const bool activatedWithParent = std::exchange(childActivatedWithParent, nullptr) == this;
    const bool should = activeSelf_ && !tearingDown_ &&
                        (parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->IsLoaded()));
    if (should == activeInHierarchy_) return;
    // Stored before the callbacks, which may ask for the state or call SetActive themselves; the
    // children's refresh reads it too.
    activeInHierarchy_ = should;
    if (should) {
        if (!activatedWithParent) Detail::LayOutOnActivation(*this);
        Activate();
    } else
        Deactivate();
}

// Wakes this object's components in order, then its children, so a parent's OnEnable comes before
// a child's Awake. A disabled component still gets its Awake, but no OnEnable.
void GameObject::Activate() {
    for (const auto& ref : ComponentSnapshot(components_)) {
        Component* c = ref.Get();
        // An earlier callback may have destroyed this component or switched the object off again.
        if (!c || !activeInHierarchy_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            Runtime::CallAwake(*c);
        }
        // Tested again after Awake, which may have disabled the component, or enabled it and so
        // already delivered OnEnable through SetEnabled.
        if (c->enabled_ && !c->enableDelivered_ && activeInHierarchy_ && !c->destroyRequested_) {
            c->enableDelivered_ = true;
            Runtime::CallOnEnable(*c);
            // Start is queued until the component has started; later activations only report it as
            // due again.
            if (!c->started_)
                Runtime::Get().QueueStart(*c);
            else
                Runtime::Get().BecameDue(*c);
        }
    }
    for (auto* child : ChildSnapshot(children_)) {
        if (!activeInHierarchy_) break;
        if (child->parent_ != this) continue;
        childActivatedWithParent = child;
        child->RefreshActive();
    }
}

void GameObject::Deactivate() {
    auto& runtime = Runtime::Get();
    for (const auto& ref : ComponentSnapshot(components_)) {
        Component* c = ref.Get();
        if (!c) continue;
        if (c->enableDelivered_) {
            c->enableDelivered_ = false;
            Runtime::CallOnDisable(*c);
        }
        // Runs for disabled components too, since their routines can be running without an enabled
        // owner.
        runtime.routines.StopAll(*c);
    }
    // The parent's state is already false here, so each child still attached finds itself inactive
    // and does the same.
    for (auto* child : ChildSnapshot(children_))
        if (child->parent_ == this) child->RefreshActive();
}

// Only links the child and outdates cached paths. The caller refreshes the active state once
// everything else is set.
void GameObject::AppendChild(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    NamesChanged();
    children_.push_back(std::move(child));
}

// Hands ownership to the caller, who must attach the object elsewhere or it is destroyed when the
// pointer goes. The active state is left as it was.
std::unique_ptr<GameObject> GameObject::TakeFromParent() {
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        std::unique_ptr<GameObject> self = std::move(*it);
        siblings.erase(it);
        parent_ = nullptr;
        NamesChanged();
        return self;
    }
    return scene_->TakeRoot(*this);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A retired object waits for its destruction where it is: moved into a loaded scene it
    // would wake and draw again.
    if (Runtime::Get().IsRetired(*this)) return;
    // Checked before anything is detached, so the exception leaves the tree unchanged.
    if (parent && (parent == this || parent->IsChildOf(*this)))
        throw std::invalid_argument("Cannot make " + Path() + " a child of itself or of its own descendant");

    // Read while the old parent is still linked, because the world values depend on it.
    const Vector3 worldPosition = transform_.Position();
    const float worldRotation = transform_.Rotation();
    const Vector3 worldScale = transform_.LossyScale();

    std::unique_ptr<GameObject> self = TakeFromParent();
    if (parent) {
        // The whole subtree must change scene with the object. Without a new parent it becomes a
        // root of the scene it is already in.
        if (parent->scene_ != scene_)
            SetSceneOfSubtree(*this, parent->scene_, [](GameObject& o, Scene* s) { o.scene_ = s; });
        parent->AppendChild(std::move(self));
    } else {
        scene_->AddRoot(std::move(self));
    }
    if (worldPositionStays) {
        transform_.SetPosition(worldPosition);
        transform_.SetRotation(worldRotation);
        // The local scale is the world scale divided by the parent's: 6 under a parent of 2
        // becomes 3. An axis where the parent has 0 keeps the world value instead of dividing by
        // zero.
        const Vector3 p = parent ? parent->transform_.LossyScale() : Vector3::One();
        transform_.localScale_ = {p.x != 0 ? worldScale.x / p.x : worldScale.x, p.y != 0 ? worldScale.y / p.y : worldScale.y,
                                  p.z != 0 ? worldScale.z / p.z : worldScale.z};
    }
    // Comes last, so callbacks see the final parent, scene and position.
    RefreshActive();
}

void GameObject::DetachChildren() {
    // Children() returns a copy, which is needed because each SetParent removes an entry from
    // children_.
    for (auto* child : Children()) child->SetParent(nullptr, true);
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

std::size_t GameObject::SiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    const std::size_t from = SiblingIndex();
    // The index is the final place, counted after removal: moving A to 2 in A B C D gives B C A D.
    // Larger values mean the last place.
    index = std::min(index, siblings.size() - 1);
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void GameObject::SetAsLastSibling() {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    SetSiblingIndex(siblings.size() - 1);
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Walks down one name at a time, inactive objects included. It takes the first child with a
// matching name and does not try a later namesake when the rest of the path fails.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    std::size_t start = 0;
    while (current && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Empty parts are skipped, so "/a//b" finds the same object as "a/b".
        if (!part.empty()) current = current->FindChild(part);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // An empty path yields this object, but a path of slashes alone, which never left it, yields
    // null.
    return const_cast<GameObject*>(current == this && !path.empty() ? nullptr : current);
}

std::string GameObject::Path() const {
    if (pathRevision_ == namesRevision_) return path_;
    // Sized once and filled from the end: joining the names on the way back up the chain
    // copied the path once per level.
    std::size_t length = name_.size();
    for (const GameObject* o = parent_; o; o = o->parent_) length += o->name_.size() + 1;
    std::string path(length, '/');
    std::size_t end = length;
    for (const GameObject* o = this; o; o = o->parent_) {
        // For "UI/Panel" the length is 8: "Panel" is written at 3, the slash is stepped over, and
        // "UI" lands at 0.
        end -= o->name_.size();
        path.replace(end, o->name_.size(), o->name_);
        if (end > 0) --end;  // the separator, already in place
    }
    path_ = path;
    pathRevision_ = namesRevision_;
    return path;
}

// An object is not its own child here, which is why SetParent tests that case separately.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

Component& GameObject::Attach(std::unique_ptr<Component> component, Component::CloneFunction cloner) {
    Component& c = *component;
    c.gameObject_ = this;
    c.cloner_ = cloner;
    components_.push_back(std::move(component));
    // A lookup made earlier may have remembered that this type was absent.
    ForgetLookups();
    auto& runtime = Runtime::Get();
    runtime.RegisterBehaviour(c);
    // On an inactive object Awake is left to the first Activate.
    if (activeInHierarchy_) {
        Ref<Component> ref(&c);
        c.awoken_ = true;
        Runtime::CallAwake(c);
        // Awake may have destroyed the component, disabled it or already brought about its
        // OnEnable.
        if (ref && c.enabled_ && activeInHierarchy_ && !c.enableDelivered_) {
            c.enableDelivered_ = true;
            Runtime::CallOnEnable(c);
            if (!c.started_) runtime.QueueStart(c);
        }
    }
    return c;
}

Component& GameObject::AddComponent(std::string_view typeName) {
    const auto* entry = ComponentRegistry::Find(typeName);
    if (!entry) throw std::invalid_argument("Unknown component type: " + std::string(typeName));
    return entry->add(*this);
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    const auto* entry = ComponentRegistry::Find(typeName);
    for (const auto& c : components_) {
        // Without an entry, as for an unregistered type or a short name shared by several classes,
        // the names themselves are compared and the first match wins.
        if (entry ? entry->isInstance(*c) : (c->TypeName() == typeName || c->FullTypeName() == typeName))
            return c.get();
    }
    return nullptr;
}

// True when at least one component had the method. Disabled components and inactive objects are
// reached as well.
bool GameObject::SendMessage(std::string_view name) {
    bool any = false;
    for (const auto& ref : ComponentSnapshot(components_)) {
        Component* c = ref.Get();
        if (c && c->HasMethod(name)) {
            any = true;
            Runtime::Guarded([&] { c->CallMethod(name); });
        }
    }
    return any;
}

// ---- destruction and cloning

void Destroy(GameObject* object, float afterGameSeconds) {
    if (object) Runtime::Get().RequestDestroy(*object, afterGameSeconds);
}

void Destroy(Component* component, float afterGameSeconds) {
    if (component) Runtime::Get().RequestDestroy(*component, afterGameSeconds);
}

void DestroyImmediate(GameObject* object) {
    // Skips the request queue used by Destroy.
    if (object) Runtime::Get().DestroyNow(*object);
}

void DestroyOverFrames(GameObject* object) {
    // From here on SetParent refuses to move the object.
    if (object) Runtime::Get().RetireForDestroy(*object);
}

}  // namespace Engine
