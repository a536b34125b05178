#pragma once
// The table "Config/PowerUps": a JSON array with one object per power-up type, its prices,
// pack sizes, texts and the level modes it may be chosen in. Read once per process; the
// power-ups it lists are created (and their stored amounts loaded) with it.
#include <memory>
#include <string>
#include <vector>

#include "Shared/Model/PowerUps/PowerUp.h"

namespace Tavorin::Tessaro::Shared::Model {
template <typename T>
class ResourceTable;
}

namespace Tavorin::Tessaro::Shared::Model::PowerUps {

class PowerUpConfig {
public:
    static constexpr const char* RESOURCE_PATH = "Config/PowerUps";

    // Loads the table once. A table that cannot be read or is broken is kept out whole: no
    // power-up of it exists and every lookup throws the same error.
    static void LoadAll();
    static bool configLoaded();

    // The configured power-up of that type, or null. Loads the table when needed.
    static PowerUp* Find(PowerUp::Type type);
    static const std::vector<PowerUp*>& All();

private:
    struct Table {
        std::vector<std::unique_ptr<PowerUp>> powerUps;
        std::vector<PowerUp*> order;
    };
    static ResourceTable<Table>& table();
    static std::vector<std::unique_ptr<PowerUp>> Parse(const std::string& text);
};

}  // namespace Tavorin::Tessaro::Shared::Model::PowerUps
