#pragma once
// A scene component that exists once per running game and is reached from everywhere through
// `instance()`. It registers itself when it wakes: the first one wins, and a later one (from a
// scene opened afterwards) logs that and disables itself. Nothing creates one on demand, so a
// null instance means that its scene is not loaded. A destroyed one reads as null.
#include <string>

#include "Engine/Core/TypeName.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Services/Services.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Shared::View {

template <typename T>
class SingletonBaseView : public BaseView {
public:
    static T* instance() { return registered().Get(); }

protected:
    // The wake step. A derived class runs it first and stops when it left the component disabled.
    void Awake() override {
        T* current = instance();
        if (!current) {
            registered() = Engine::Ref<T>(static_cast<T*>(this));
            Engine::Services::Log().Info(Engine::ShortTypeName<T>() + " in " + Where(*this) + " initialized");
            return;
        }
        Engine::Services::Log().Info(Where(*this) + ": " + Engine::ShortTypeName<T>() +
                                     " already exists - using the one in " + Where(*current) + " " +
                                     current->ToString());
        SetEnabled(false);
    }

    // The destroy step. A losing duplicate (disabled when it woke) leaves the registration alone.
    void OnDestroy() override {
        BaseView::OnDestroy();
        if (!Enabled() || instance() != static_cast<T*>(this)) return;
        registered().Reset();
        Engine::Services::Log().Info(Engine::ShortTypeName<T>() + " in " + Where(*this) + " destroyed");
    }

    // "<scene>/<object>".
    static std::string Where(const Engine::Component& component) {
        const auto* scene = component.GetGameObject().GetScene();
        return (scene ? scene->Name() : std::string("(no scene)")) + "/" + component.GetGameObject().Name();
    }

private:
    static Engine::Ref<T>& registered() {
        static Engine::Ref<T> slot;
        return slot;
    }
};

}  // namespace Tavorin::Tessaro::Shared::View
