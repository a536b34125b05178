#pragma once
// The wheel table "Config/WheelsOfFortune": a JSON array of wheels, each with "mode",
// "spinInterval" (seconds; 60 in a debug build when positive), "diamondsPrice" and "items"
// (slices with "shopItem" and "weight"). The table is checked whole before any wheel exists:
// every mode exactly once, at least one slice per wheel, weights at least 0 whose sum is
// positive and fits 32 bits, and every prize a currency or infinite-energy item of the shop
// catalogue (the only kinds a slice can show). A broken table is refused with a message
// naming the wheel or slice, and every lookup then fails.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Main/Model/WheelsOfFortune/WheelOfFortune.h"
#include "Shared/Model/ResourceTable.h"

namespace Tavorin::Tessaro::Main::Model::WheelsOfFortune {

class WheelOfFortuneConfig {
public:
    static constexpr const char* RESOURCE_PATH = "Config/WheelsOfFortune";
    static constexpr std::int32_t DEBUG_SPIN_INTERVAL = 60;

    struct Table {
        std::vector<std::unique_ptr<WheelOfFortune>> wheels;
        std::map<WheelOfFortune::Mode, WheelOfFortune*> wheelsOfFortuneByMode;
    };

    static Shared::Model::ResourceTable<Table>& table();
    static bool loaded() { return table().loaded(); }

    // The wheels of a table text, their records loaded; throws for any fault of the text.
    static Table Load(const std::string& text);
};

}  // namespace Tavorin::Tessaro::Main::Model::WheelsOfFortune
