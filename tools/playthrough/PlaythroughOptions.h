#pragma once
// What a playthrough is asked to do, read from the command line. A flag's value is read whole
// ("12abc" is no level number); anything odd is refused with the reason before the game starts.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace Tavorin::Tessaro::Tools::Playthrough {

enum class PairPolicyKind { Careful, Random };

struct PlaythroughOptions {
    static constexpr int MAP_LEVELS = 180;

    PairPolicyKind policy = PairPolicyKind::Careful;
    int firstLevel = 1;
    int lastLevel = MAP_LEVELS;
    std::uint32_t seed = 1;
    bool tutorials = false;
    // Pictures of each level's end and of a failure; empty: failures only, into the data folder.
    std::filesystem::path shotsFolder;
    // Popups the game logs as not registered that the run notes and goes past instead of
    // stopping: each is still a finding in the summary.
    std::set<std::string> allowedMissingPopups;
    // Attempts at one level before the run stops as stranded there.
    int maxAttemptsPerLevel = 20;
    // The continue offers are declined unless asked to take them (paid with the store's
    // diamonds, through the offer's own button).
    bool acceptContinueOffers = false;
    // The player also opens, once each, the popups behind the buttons it comes across (the shop,
    // the wheel, the settings, ...) and closes them again (see PopupTour).
    bool tour = true;
    // After the last level the player comes back the next day with a social account: the game
    // starts again over the same store and loopback online services (see AccountRoundTrip).
    bool comeBack = true;

    static std::string Usage();
    // The options, or the reason the arguments are refused.
    static std::variant<PlaythroughOptions, std::string> Parse(const std::vector<std::string>& arguments);
};

}  // namespace Tavorin::Tessaro::Tools::Playthrough
