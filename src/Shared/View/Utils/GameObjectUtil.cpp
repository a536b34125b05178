#include "Shared/View/Utils/GameObjectUtil.h"

#include <algorithm>
#include <sstream>

#include "Engine/Rendering/Graphic.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"

namespace Tavorin::Tessaro::Shared::View::Utils {

// Graphics are components; they are held by handle so a fade never touches one that has gone.
// Particle systems are collected with them: a fade clears their particles.
namespace {

// Only graphics and renderers take an alpha or hold particles. Their kind bits answer first: a
// popup's fade asks every component of the popup, rows and all, each frame of its opening, and
// a cast to the alpha interface of each compared type names down the whole class tree.
Engine::AlphaTarget* AlphaTargetOf(Engine::Component* c) {
    if (!c) return nullptr;
    if (c->EngineKinds() & Engine::EngineKind::GRAPHIC) return static_cast<Engine::Graphic*>(c);
    if (c->EngineKinds() & Engine::EngineKind::RENDERER) return dynamic_cast<Engine::AlphaTarget*>(c);
    return nullptr;
}

Engine::ParticleSystem* ParticlesOf(Engine::Component* c) {
    return c && (c->EngineKinds() & Engine::EngineKind::RENDERER) ? dynamic_cast<Engine::ParticleSystem*>(c) : nullptr;
}

// In the order of GetComponentsInChildren (the object's own, then each child's depth first),
// without listing every component of the popup first: the objects' kind bits pass by those that
// have neither a graphic nor a renderer, most of a popup's row.
void CollectGraphicsBelow(const Engine::GameObject& object, std::vector<Engine::Ref<Engine::Component>>& out) {
    if (object.HasComponentOfKind(Engine::EngineKind::GRAPHIC | Engine::EngineKind::RENDERER))
        for (const auto& c : object.Components())
            if (AlphaTargetOf(c.get()) || ParticlesOf(c.get())) out.emplace_back(c.get());
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectGraphicsBelow(object.Child(i), out);
}

}  // namespace

std::vector<Engine::Ref<Engine::Component>> GameObjectUtil::CollectGraphics(const Engine::GameObject& gameObject) {
    std::vector<Engine::Ref<Engine::Component>> out;
    CollectGraphicsBelow(gameObject, out);
    return out;
}

void GameObjectUtil::ApplyAlpha(const std::vector<Engine::Ref<Engine::Component>>& graphics, float alpha) {
    for (const auto& ref : graphics) {
        Engine::Component* c = ref.Get();
        if (auto* graphic = AlphaTargetOf(c)) graphic->SetAlpha(alpha);
        if (auto* particles = ParticlesOf(c); particles && alpha < PARTICLE_SYSTEM_ALPHA_CAP) particles->Clear();
    }
}

std::string GameObjectUtil::GetPath(const Engine::GameObject* gameObject) {
    return gameObject ? gameObject->Path() : "null";
}

std::string GameObjectUtil::GetPath(const Engine::Transform* transform) {
    return transform ? transform->GetGameObject().Path() : "[null]";
}

std::vector<Engine::GameObject*> GameObjectUtil::GetChildren(const Engine::GameObject& gameObject) {
    return gameObject.Children();
}

std::string GameObjectUtil::FormatSeconds(float seconds) {
    std::ostringstream out;
    out << seconds;
    return out.str();
}

Engine::Routine GameObjectUtil::WaitWithWarningCo(float timeout, std::function<bool()> condition) {
    const double warnAt = Engine::Time::GameTime() + timeout;
    bool warned = false;
    while (condition()) {
        if (!warned && Engine::Time::GameTime() > warnAt) {
            warned = true;
            Engine::Services::Log().Warning("Waited more than " + FormatSeconds(timeout) + " seconds!");
        }
        co_await Engine::NextFrame{};
    }
}

void GameObjectUtil::SetAlpha(Engine::AlphaTarget* graphic, float alpha) {
    if (graphic) graphic->SetAlpha(alpha);
}

void GameObjectUtil::SetAlpha(Engine::GameObject& gameObject, float alpha) {
    ApplyAlpha(CollectGraphics(gameObject), alpha);
}

Engine::Routine GameObjectUtil::CrossFadeAlphaCo(Engine::Ref<Engine::GameObject> gameObject, float from, float to,
                                                 float duration) {
    if (!gameObject) co_return;
    co_await FadeCo(CollectGraphics(*gameObject), from, to, duration);
}

Engine::Routine GameObjectUtil::CrossFadeGraphicAlphaCo(Engine::Ref<Engine::Component> graphic, float from, float to,
                                                        float duration) {
    if (!graphic) co_return;
    std::vector<Engine::Ref<Engine::Component>> graphics;
    graphics.push_back(graphic);
    co_await FadeCo(std::move(graphics), from, to, duration);
}

Engine::Routine GameObjectUtil::FadeCo(std::vector<Engine::Ref<Engine::Component>> graphics, float from, float to,
                                       float duration) {
    if (duration <= 0) {
        ApplyAlpha(graphics, to);
        co_return;
    }
    const double start = Engine::Time::GameTime();
    while (true) {
        const float position = std::min(static_cast<float>((Engine::Time::GameTime() - start) / duration), 1.0f);
        ApplyAlpha(graphics, from + (to - from) * position);
        co_await Engine::NextFrame{};
        if (position >= 1) break;
    }
}

}  // namespace Tavorin::Tessaro::Shared::View::Utils
