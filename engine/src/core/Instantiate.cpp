// Cloning a hierarchy: objects first, then component copies whose Refs are pointed into the
// copy, then the copy is attached and wakes as its active flags say.
#include <memory>
#include <vector>

#include "CloneMap.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/Services.h"
#include "Runtime.h"

namespace Engine {

class Cloner {
public:
    static std::unique_ptr<GameObject> CopyObjects(const GameObject& original, Scene& scene, Detail::CloneMap& map,
                                                   std::vector<std::pair<const GameObject*, GameObject*>>& pairs) {
        auto copy = std::unique_ptr<GameObject>(new GameObject(original.name_, scene));
        copy->activeSelf_ = original.activeSelf_;
        copy->transform_.localPosition_ = original.transform_.localPosition_;
        copy->transform_.localScale_ = original.transform_.localScale_;
        copy->transform_.localRotation_ = original.transform_.localRotation_;
        map.Add(original.GetHandle(), copy->GetHandle());
        pairs.emplace_back(&original, copy.get());
        for (const auto& c : original.components_) map.Add(c->GetHandle(), Detail::ReserveHandle());
        copy->components_.reserve(original.components_.size());
        copy->children_.reserve(original.children_.size());
        for (const auto& child : original.children_) copy->AppendChild(CopyObjects(*child, scene, map, pairs));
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
        struct ActiveMap {
            explicit ActiveMap(const Detail::CloneMap* m) { Detail::activeCloneMap = m; }
            ~ActiveMap() { Detail::activeCloneMap = nullptr; }
        } active(&map);
        auto& runtime = Runtime::Get();
        for (const auto& [original, copy] : pairs) {
            for (const auto& c : original->components_) {
                const Handle reserved = map.Find(c->GetHandle().index)->copy;
                Component* made = nullptr;
                if (c->cloner_) {
                    Detail::AdoptReservedHandleForNextObject(reserved);
                    made = c->cloner_(*c);
                    Detail::AdoptReservedHandleForNextObject({});
                }
                if (!made) {
                    Detail::ReleaseReservedHandle(reserved);
                    Services::Log().Warning(c->TypeName() + " cannot be copied; the copy of " + original->Path() +
                                            " goes without it");
                    continue;
                }
                made->gameObject_ = copy;
                made->cloner_ = c->cloner_;
                copy->components_.emplace_back(made);
                copy->ForgetLookups();
                runtime.RegisterBehaviour(*made);
            }
        }
    }

    static GameObject& Run(const GameObject& original, GameObject* parent, bool worldPositionStays) {
        Scene& scene = parent ? *parent->scene_ : SceneManager::ActiveScene();
        std::size_t objects = 0, components = 0;
        Count(original, objects, components);
        Detail::CloneMap map;
        map.Reserve(objects + components);
        std::vector<std::pair<const GameObject*, GameObject*>> pairs;
        pairs.reserve(objects);
        auto copy = CopyObjects(original, scene, map, pairs);
        map.Seal();
        CopyComponents(pairs, map);
        GameObject& ref = *copy;
        if (parent)
            parent->AppendChild(std::move(copy));
        else
            scene.AddRoot(std::move(copy));
        if (worldPositionStays) {
            ref.transform_.SetPosition(original.transform_.Position());
            ref.transform_.SetRotation(original.transform_.Rotation());
        }
        ref.RefreshActive();
        return ref;
    }
};

GameObject& Instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays) {
    return Cloner::Run(original, parent, worldPositionStays);
}

}  // namespace Engine
