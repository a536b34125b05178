#pragma once
// The breaker bomb's effect templates: the "Fireball" (a flame orb with a bright "Core" and a
// trail of embers) and the crack that spreads over an ice tile a fireball hits.

namespace Tavorin::Tessaro::Scenes {

struct BreakerEffects {
    static constexpr const char* FIREBALL = "Fireball";
    static constexpr const char* ICE_SOLVE = "BreakerIceCrack";
    static void Register();
};

}  // namespace Tavorin::Tessaro::Scenes
