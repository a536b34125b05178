/*
 * Turns the command line into a filled options struct or a one-line reason for refusing it. Parse
 * starts from the struct's defaults and walks the arguments once, left to right, changing only the
 * fields whose flags appear. The first bad argument ends the walk, so a caller gets either
 * complete options or a text, and no half-read state. Level ranges go through ParseRange, which
 * holds both ends within the map's levels.
 */
#include "PlaythroughOptions.h"

#include <sstream>

#include "Engine/Core/WholeNumber.h"

namespace Tavorin::Tessaro::Tools::Playthrough {

std::string PlaythroughOptions::Usage() {
    // The 180 here and in the --levels refusal is written out, so a change of MAP_LEVELS has to be
    // made in both texts too.
    return "usage: tessaro-playthrough [--policy careful|random] [--levels A-B] [--seed S] [--tutorials on|off]\n"
           "                           [--shots DIR] [--allow-known Popup1View,Popup2View] [--max-attempts N]\n"
           "                           [--accept-continues] [--tour on|off] [--come-back on|off]\n"
           "  --levels A-B   map levels 1 to 180, A no later than B (default 1-180)\n"
           "  --seed S       0 to 4294967295 (default 1)\n";
}

namespace {

// Empty when either end is outside 1 to MAP_LEVELS or the ends are reversed: "9-4" is refused, and
// "7" alone gives {7, 7}.
std::optional<std::pair<int, int>> ParseRange(const std::string& text) {
    const auto dash = text.find('-');
    if (dash == std::string::npos) {
        const auto only = Engine::ParseWholeNumber(text, 1, PlaythroughOptions::MAP_LEVELS);
        if (!only) return std::nullopt;
        return std::pair<int, int>{static_cast<int>(*only), static_cast<int>(*only)};
    }
    // Split at the first dash: "5-12" has it at index 1, so the ends are "5" and "12".
    const auto first = Engine::ParseWholeNumber(std::string_view(text).substr(0, dash), 1, PlaythroughOptions::MAP_LEVELS);
    const auto last = Engine::ParseWholeNumber(std::string_view(text).substr(dash + 1), 1, PlaythroughOptions::MAP_LEVELS);
    if (!first || !last || *first > *last) return std::nullopt;
    return std::pair<int, int>{static_cast<int>(*first), static_cast<int>(*last)};
}

}  // namespace

std::variant<PlaythroughOptions, std::string> PlaythroughOptions::Parse(const std::vector<std::string>& arguments) {
    PlaythroughOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        if (flag == "--accept-continues") {
            options.acceptContinueOffers = true;
            continue;
        }
        // A flag listed here needs its own branch below, since the last else takes whatever is
        // left as --allow-known.
        const bool known = flag == "--policy" || flag == "--levels" || flag == "--seed" || flag == "--tutorials" ||
                           flag == "--shots" || flag == "--allow-known" || flag == "--max-attempts" || flag == "--tour" ||
                           flag == "--come-back";
        if (!known) return "unknown argument " + flag;
        // Only a missing or empty value is caught: in "--shots --tour" the folder becomes
        // "--tour".
        if (i + 1 >= arguments.size() || arguments[i + 1].empty()) return flag + " needs a value";
        // Moves past the value, so the loop does not read it as the next flag.
        const std::string& value = arguments[++i];
        if (flag == "--policy") {
            if (value == "careful")
                options.policy = PairPolicyKind::Careful;
            else if (value == "random")
                options.policy = PairPolicyKind::Random;
            else
                return "--policy: " + value + " is neither careful nor random";
        } else if (flag == "--levels") {
            const auto range = ParseRange(value);
            if (!range) return "--levels: " + value + " is not A-B with 1 <= A <= B <= 180";
            options.firstLevel = range->first;
            options.lastLevel = range->second;
        } else if (flag == "--seed") {
            const auto seed = Engine::ParseWholeNumber(value, 0, 4294967295LL);
            if (!seed) return "--seed: " + value + " is not a whole number from 0 to 4294967295";
            // The upper bound above is the largest 32-bit unsigned value, so the cast loses
            // nothing.
            options.seed = static_cast<std::uint32_t>(*seed);
        } else if (flag == "--tutorials") {
            if (value != "on" && value != "off") return "--tutorials: " + value + " is neither on nor off";
            options.tutorials = value == "on";
        } else if (flag == "--tour") {
            if (value != "on" && value != "off") return "--tour: " + value + " is neither on nor off";
            options.tour = value == "on";
        } else if (flag == "--come-back") {
            if (value != "on" && value != "off") return "--come-back: " + value + " is neither on nor off";
            options.comeBack = value == "on";
        } else if (flag == "--shots") {
            options.shotsFolder = value;
        } else if (flag == "--max-attempts") {
            const auto attempts = Engine::ParseWholeNumber(value, 1, 1000);
            if (!attempts) return "--max-attempts: " + value + " is not a whole number from 1 to 1000";
            options.maxAttemptsPerLevel = static_cast<int>(*attempts);
        } else {
            // Repeated --allow-known flags add up, while other repeated values replace the earlier
            // one. Empty names are dropped ("A,,B" gives A and B), but spaces stay part of a name.
            std::stringstream names(value);
            std::string name;
            while (std::getline(names, name, ','))
                if (!name.empty()) options.allowedMissingPopups.insert(name);
        }
    }
    return options;
}

}  // namespace Tavorin::Tessaro::Tools::Playthrough
