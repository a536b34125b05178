// Cloning a hierarchy: objects first, then component copies whose Refs are pointed into the
// copy (the prepared copy), then the copy is attached, its components are registered and it
// wakes as its active flags say (the placing).
#include <memory>
#include <stdexcept>
#include <vector>

#include "CloneMap.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/PreparedCopy.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/Services.h"
#include "Runtime.h"

namespace Engine {

class Cloner {
public:
    // Works parents first, recording each original with its copy in `pairs` and both handles in
    // `map`. No component is copied yet; CopyComponents does that once the map covers the whole
    // hierarchy.
    static std::unique_ptr<GameObject> CopyObjects(const GameObject& original, Scene& scene, Detail::CloneMap& map,
                                                   std::vector<std::pair<const GameObject*, GameObject*>>& pairs) {
        auto copy = std::unique_ptr<GameObject>(new GameObject(original.name_, scene));
        copy->activeSelf_ = original.activeSelf_;
        copy->transform_.localPosition_ = original.transform_.localPosition_;
        copy->transform_.localScale_ = original.transform_.localScale_;
        copy->transform_.localRotation_ = original.transform_.localRotation_;
        map.Add(original.GetHandle(), copy->GetHandle());
        pairs.emplace_back(&original, copy.get());
        // Handles are reserved for all components before any is copied, so a Ref to a component
        // that comes later in the hierarchy already has a target to be pointed at.
        for (const auto& c : original.components_) map.Add(c->GetHandle(), Detail::ReserveHandle());
        copy->components_.reserve(original.components_.size());
        copy->children_.reserve(original.children_.size());
        // Not AppendChild: a tree in no scene yet changes no object's path, and telling every
        // path to work itself out again is left to the placing.
        for (const auto& child : original.children_) {
            copy->children_.push_back(CopyObjects(*child, scene, map, pairs));
            copy->children_.back()->parent_ = copy.get();
        }
        return copy;
    }

    // Objects and components of the hierarchy: room made once for its handles and pairs.
    static void Count(const GameObject& original, std::size_t& objects, std::size_t& components) {
        ++objects;
        components += original.components_.size();
        for (const auto& child : original.children_) Count(*child, objects, components);
    }

    static void CopyComponents(const std::vector<std::pair<const GameObject*, GameObject*>>& pairs,
                               const Detail::CloneMap& map) {
        // Clears the active map on every way out, including an exception from a cloner, so the
        // global never points at a map that has gone out of scope.
        struct ActiveMap {
            explicit ActiveMap(const Detail::CloneMap* m) { Detail::activeCloneMap = m; }
            ~ActiveMap() { Detail::activeCloneMap = nullptr; }
        } active(&map);
        for (const auto& [original, copy] : pairs) {
            for (const auto& c : original->components_) {
                // The result of Find is used unchecked because CopyObjects added an entry for each
                // component. The original must therefore not gain components between the two
                // steps.
                const Handle reserved = map.Find(c->GetHandle().index)->copy;
                Component* made = nullptr;
                if (c->cloner_) {
                    // The next Object constructed takes the reserved handle, which is the one
                    // other copies' Refs are remapped to.
                    Detail::AdoptReservedHandleForNextObject(reserved);
                    made = c->cloner_(*c);
                    // Withdraws the offer if the cloner constructed nothing; otherwise the next
                    // unrelated object would take over this component's handle.
                    Detail::AdoptReservedHandleForNextObject({});
                }
                if (!made) {
                    // Releasing moves the slot on to a new generation, so handles already remapped
                    // to the missing component no longer match it.
                    Detail::ReleaseReservedHandle(reserved);
                    Services::Log().Warning(c->TypeName() + " cannot be copied; the copy of " + original->Path() +
                                            " goes without it");
                    continue;
                }
                made->gameObject_ = copy;
                made->cloner_ = c->cloner_;
                copy->components_.emplace_back(made);
                copy->ForgetLookups();
            }
        }
    }

    // In the order the copying made them, which is the order of a walk parents first.
    static void RegisterBehaviours(GameObject& copy, Runtime& runtime) {
        for (const auto& c : copy.components_) runtime.RegisterBehaviour(*c);
        for (const auto& child : copy.children_) RegisterBehaviours(*child, runtime);
    }

    // Builds the copy without registering its components or attaching it to the scene, so it stays
    // dormant until Attach. The order matters: the map must hold every handle before it is sealed
    // and the components are copied through it.
    static PreparedCopy Prepare(const GameObject& original, Scene& scene) {
        std::size_t objects = 0, components = 0;
        Count(original, objects, components);
        Detail::CloneMap map;
        // The map needs room for objects and components together. A root with two components and
        // one child with one component gives 2 objects and 3 components: 5 map entries, but only 2
        // pairs.
        map.Reserve(objects + components);
        std::vector<std::pair<const GameObject*, GameObject*>> pairs;
        pairs.reserve(objects);
        PreparedCopy prepared;
        prepared.root_ = CopyObjects(original, scene, map, pairs);
        prepared.original_ = Ref<GameObject>(const_cast<GameObject*>(&original));
        map.Seal();
        CopyComponents(pairs, map);
        return prepared;
    }

    // Registered and attached; the caller refreshes its active state.
    static GameObject& Attach(PreparedCopy&& prepared, GameObject* parent) {
        if (!prepared) throw std::invalid_argument("PlaceCopy: the prepared copy is empty");
        std::unique_ptr<GameObject> copy = std::move(prepared.root_);
        prepared.original_.Reset();
        RegisterBehaviours(*copy, Runtime::Get());
        // Taken before the move below, which leaves `copy` empty; the object itself stays where it
        // is, so the reference remains good.
        GameObject& ref = *copy;
        if (parent) {
            // The copy may have been prepared for a scene other than the parent's. Every object
            // below it stores its own scene pointer, so the whole tree is changed before it is
            // attached.
            if (parent->scene_ != ref.scene_) SetScene(ref, *parent->scene_);
            parent->AppendChild(std::move(copy));
        } else {
            ref.scene_->AddRoot(std::move(copy));
        }
        return ref;
    }

    static void SetScene(GameObject& o, Scene& scene) {
        o.scene_ = &scene;
        for (const auto& child : o.children_) SetScene(*child, scene);
    }

    // Leaves the copied local position, rotation and scale alone, so they now count relative to
    // the new parent.
    static GameObject& Place(PreparedCopy&& prepared, GameObject* parent) {
        GameObject& ref = Attach(std::move(prepared), parent);
        ref.RefreshActive();
        return ref;
    }

    // Prepares and places in one go, in the parent's scene or, without a parent, in the active
    // one.
    static GameObject& Run(const GameObject& original, GameObject* parent, bool worldPositionStays) {
        Scene& scene = parent ? *parent->scene_ : SceneManager::ActiveScene();
        GameObject& ref = Attach(Prepare(original, scene), parent);
        // Needs the parent in place, since world values are turned into local ones against it.
        // Only position and rotation are matched; the scale stays the original's local scale, so
        // under a scaled parent the copy's world size can differ.
        if (worldPositionStays) {
            ref.transform_.SetPosition(original.transform_.Position());
            ref.transform_.SetRotation(original.transform_.Rotation());
        }
        // Comes after the transform is final, so components that wake here already see the copy
        // where it will stand.
        ref.RefreshActive();
        return ref;
    }
};

GameObject& Instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays) {
    return Cloner::Run(original, parent, worldPositionStays);
}

PreparedCopy PrepareCopy(const GameObject& original, Scene& scene) { return Cloner::Prepare(original, scene); }

GameObject& PlaceCopy(PreparedCopy&& copy, GameObject* parent) { return Cloner::Place(std::move(copy), parent); }

}  // namespace Engine
