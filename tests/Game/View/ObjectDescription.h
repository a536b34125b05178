#pragma once
// An object tree written out as text, one line per object and per component: names, active
// flags, local transforms, each component's class and enabled flag, and the fields of the
// sprite renderers and tile views that decide what a tile shows. Two trees with the same text
// are the same where a tile's look and lookups are concerned.
#include <sstream>
#include <string>

#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Game/Model/Tiles/Tile.h"
#include "Game/View/Tiles/TileView.h"

namespace Tavorin::Tessaro::Game::View::Testing {

inline void DescribeInto(std::ostringstream& out, const Engine::GameObject& object, const std::string& indent) {
    const Engine::Transform& t = object.GetTransform();
    out << indent << object.Name() << (object.ActiveSelf() ? " on" : " off") << (object.ActiveInHierarchy() ? "/shown" : "")
        << " at " << t.LocalPosition().x << ',' << t.LocalPosition().y << ',' << t.LocalPosition().z << " scale "
        << t.LocalScale().x << ',' << t.LocalScale().y << " turn " << t.LocalRotation() << '\n';
    for (const auto& component : object.Components()) {
        out << indent << "  " << component->TypeName() << (component->Enabled() ? "" : " disabled");
        if (const auto* sprite = dynamic_cast<const Engine::SpriteRenderer*>(component.get()))
            out << " sprite=" << sprite->sprite << " layer=" << sprite->sortingLayerName << '/' << sprite->sortingOrder
                << " color=" << sprite->color.r << ',' << sprite->color.g << ',' << sprite->color.b << ',' << sprite->color.a;
        if (const auto* view = dynamic_cast<const Tiles::TileView*>(component.get()))
            out << " faces=" << view->accessibleTileSprite << '|' << view->blockedTileSprite << '|'
                << view->selectedTileSprite << '|' << view->activatedTileSprite << '|' << view->activatedBlockedTileSprite
                << " original=" << view->originalTileSprite() << " solve=" << view->solveAnimation
                << " blocked=" << view->showAsBlocked << " tile=" << (view->tile() ? view->tile()->name : "-");
        out << '\n';
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) DescribeInto(out, object.Child(i), indent + "    ");
}

inline std::string Describe(const Engine::GameObject& object) {
    std::ostringstream out;
    DescribeInto(out, object, "");
    return out.str();
}

}  // namespace Tavorin::Tessaro::Game::View::Testing
