#pragma once
// Base of the markers the popup manager acts on when it shows a backdrop. Each marker keeps a
// list of those of its class that are active and enabled now (what a search of every loaded
// scene for them would find), kept up by their enable and disable steps: the search walked
// every object of the map and cast every component, a good part of the frame a popup opens in.
#include <algorithm>
#include <vector>

#include "Engine/Scene/Component.h"

namespace Tavorin::Tessaro::Main::View {

template <typename Marker>
class BackdropMarker : public Engine::Component {
public:
    BackdropMarker() = default;
    BackdropMarker(const BackdropMarker& other) : Engine::Component(other) {}
    BackdropMarker& operator=(const BackdropMarker&) = delete;
    // Gone without its disable step (its scene freed as a whole): never left behind in the list.
    ~BackdropMarker() override { Forget(); }

    // The markers of this class that are active and enabled, in the order they came on.
    static std::vector<Marker*> Enabled() {
        std::vector<Marker*> out;
        out.reserve(List().size());
        for (BackdropMarker* marker : List()) out.push_back(static_cast<Marker*>(marker));
        return out;
    }

protected:
    void OnEnable() override { List().push_back(this); }
    void OnDisable() override { Forget(); }

private:
    void Forget() { std::erase(List(), this); }
    static std::vector<BackdropMarker*>& List() {
        static std::vector<BackdropMarker*> enabled;
        return enabled;
    }
};

}  // namespace Tavorin::Tessaro::Main::View
