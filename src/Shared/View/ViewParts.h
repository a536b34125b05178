#pragma once
// How a view finds the parts its builder made. Each view names its parts once, in a small
// struct of constants beside the view, and its builder places children under the same names.
// A part the view cannot work without is looked up with RequirePart: when it is missing, the
// log gets an error naming the view, the object it looked under and the part, so a renamed
// child stops the tests instead of leaving a view that quietly does less. A part the view does
// without is looked up with OptionalPart, which says so where it is called.
//
// A path is one name, a "A/B" path, or its names in braces, {Parts::BUTTONS, Parts::CONTINUE},
// so that a part deeper down is named by the same constants the builder nests it with.
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Shared::View {

// A part's path below its root, from one name or "A/B" path or from the names along it.
class PartPath {
public:
    PartPath(std::string_view path) : text_(path) {}    // NOLINT: a name reads as its path
    PartPath(const char* path) : text_(path) {}         // NOLINT
    PartPath(const std::string& path) : text_(path) {}  // NOLINT
    PartPath(std::initializer_list<std::string_view> names);

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

namespace Detail {
// Logs "<view> on \"<root path>\": missing part \"<path>\"" at error level, with the
// component type asked for when the object is there without it.
void LogMissingPart(const Engine::Component& view, const Engine::GameObject& root, std::string_view path,
                    const std::type_info& partType, bool objectFound);

template <typename T>
T* PartAt(const Engine::GameObject& root, std::string_view path, bool& objectFound) {
    Engine::GameObject* object = root.Find(path);
    objectFound = object != nullptr;
    if (!object) return nullptr;
    if constexpr (std::is_same_v<T, Engine::GameObject>)
        return object;
    else
        return object->GetComponent<T>();
}
}  // namespace Detail

// The part at `path` under `root` (the object itself, or its component T), or null after an
// error naming `view`, `root` and `path`.
template <typename T = Engine::GameObject>
T* RequirePart(const Engine::Component& view, const Engine::GameObject& root, const PartPath& path) {
    bool objectFound = false;
    T* part = Detail::PartAt<T>(root, path.text(), objectFound);
    if (!part) Detail::LogMissingPart(view, root, path.text(), typeid(T), objectFound);
    return part;
}

// The same under the view's own object.
template <typename T = Engine::GameObject>
T* RequirePart(const Engine::Component& view, const PartPath& path) {
    return RequirePart<T>(view, view.GetGameObject(), path);
}

// A part the view works without: the object at `path` under `root`, or its component T, or null.
template <typename T = Engine::GameObject>
T* OptionalPart(const Engine::GameObject& root, const PartPath& path) {
    bool objectFound = false;
    return Detail::PartAt<T>(root, path.text(), objectFound);
}

// A component T on `root` or below it (inactive objects included), for a part found by its
// kind rather than by its name; null after an error as RequirePart's.
template <typename T>
T* RequireChildComponent(const Engine::Component& view, const Engine::GameObject& root) {
    T* part = root.GetComponentInChildren<T>(true);
    if (!part) Detail::LogMissingPart(view, root, {}, typeid(T), false);
    return part;
}

}  // namespace Tavorin::Tessaro::Shared::View
