// tessaro-levels: the level designer's checks beside the game.
//
//   tessaro-levels lint [resources-folder]
//       Loads the catalogue and every level file and checks what a playable level needs.
//       One line per problem ("path: message"), then "N levels checked, M problems".
//       Exit status 1 when there are problems.
//   tessaro-levels deal <level-file> --seed S
//       Deals the level with the seed and prints each layer's grid with the icon numbers.
//   tessaro-levels simulate <level-file> --seeds N [--time-cap-ms MS] [--verbose]
//       Deals with the seeds 1..N and searches each deal for an order that clears the
//       board, with a solver that shares no code with the dealer. Prints the counts of
//       solvable, unsolvable and undecided deals and the median deal time. Exit status 1
//       when a deal is unsolvable.
//   tessaro-levels soak [resources-folder] --seed S
//       Plays every level of the catalogue headless through the level screen with random
//       taps (tools/soak). One line per level, then "N levels soaked, M failed". Exit status 1
//       when a level failed.
//
// Options: --log shows the game's log lines. Scripts read the output, so it stays stable.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DealPrinter.h"
#include "Engine/Core/JsonReader.h"
#include "Engine/Core/WholeNumber.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Levels/DetachedLevelContext.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelInitializer.h"
#include "Engine/Services/Resources.h"
#include "LevelLint.h"
#include "LevelSoak.h"
#include "Solver.h"
#include "SolverBoard.h"

namespace {

using Tavorin::Tessaro::Game::Model::Levels::DetachedLevelContext;
using Tavorin::Tessaro::Game::Model::Levels::Level;
namespace Tool = Tavorin::Tessaro::Tools::Levels;

constexpr int EXIT_PROBLEMS = 1;
constexpr int EXIT_USAGE = 2;

int Usage(const std::string& problem = "") {
    if (!problem.empty()) std::cerr << "tessaro-levels: " << problem << '\n';
    std::cerr << "usage: tessaro-levels lint [resources-folder]\n"
                 "       tessaro-levels deal <level-file> --seed S\n"
                 "       tessaro-levels simulate <level-file> --seeds N [--time-cap-ms MS] [--verbose]\n"
                 "       tessaro-levels soak [resources-folder] --seed S\n"
                 "S from 0, N from 1 to 1000000, MS from 1 to 3600000 (2000 unless given)\n"
                 "options: --log shows the game's log lines\n";
    return EXIT_USAGE;
}

// Bounds of the numbers the commands take. A time cap beyond an hour is no cap a designer
// means, and keeps the solver's deadline far from the clock's range.
constexpr long long MAX_SEEDS = 1'000'000;
constexpr long long MAX_TIME_CAP_MS = 3'600'000;

struct Arguments {
    std::vector<std::string> positional;
    std::optional<long long> seed;
    std::optional<long long> seeds;
    long long timeCapMs = 2000;
    bool verbose = false;
    bool log = false;
    // Empty when the flags were understood; otherwise what was wrong with them.
    std::string problem;
};

Arguments Parse(int argc, char** argv) {
    Arguments arguments;
    for (int i = 2; i < argc && arguments.problem.empty(); ++i) {
        const std::string argument = argv[i];
        const auto numberAfter = [&](long long min, long long max) -> std::optional<long long> {
            if (i + 1 >= argc) {
                arguments.problem = argument + " needs a value";
                return std::nullopt;
            }
            const std::string value = argv[++i];
            auto number = Engine::ParseWholeNumber(value, min, max);
            if (!number)
                arguments.problem = argument + ": " + value + " is not a whole number from " + std::to_string(min) +
                                    " to " + std::to_string(max);
            return number;
        };
        if (argument == "--seed") {
            arguments.seed = numberAfter(0, std::numeric_limits<long long>::max());
        } else if (argument == "--seeds") {
            arguments.seeds = numberAfter(1, MAX_SEEDS);
        } else if (argument == "--time-cap-ms") {
            if (const auto cap = numberAfter(1, MAX_TIME_CAP_MS)) arguments.timeCapMs = *cap;
        } else if (argument == "--verbose") {
            arguments.verbose = true;
        } else if (argument == "--log") {
            arguments.log = true;
        } else if (argument.rfind("--", 0) == 0) {
            arguments.problem = "unknown option " + argument;
        } else {
            arguments.positional.push_back(argument);
        }
    }
    return arguments;
}

// A level file read from disk, with the group and number it plays as: the folder's name
// ("Map" for Config/Levels/Map/017.json) and the leading digits of the file name.
struct LevelFile {
    std::string path;
    std::string text;
    std::string group;
    int number = 1;
};

// Reads no more than one byte past the largest level the game accepts, so a device or a huge
// file is refused by the loader instead of filling the memory.
std::optional<LevelFile> ReadLevelFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    LevelFile file;
    file.path = path;
    file.text.resize(Engine::JsonLimits{}.maxBytes + 1);
    in.read(file.text.data(), static_cast<std::streamsize>(file.text.size()));
    if (in.bad()) return std::nullopt;
    file.text.resize(static_cast<std::size_t>(in.gcount()));
    const std::filesystem::path fsPath(path);
    file.group = fsPath.parent_path().filename().string();
    if (file.group.empty()) file.group = "Map";
    const std::string stem = fsPath.stem().string();
    std::size_t digits = 0;
    while (digits < stem.size() && digits < 6 && std::isdigit(static_cast<unsigned char>(stem[digits]))) ++digits;
    if (digits > 0) file.number = std::max(1, std::stoi(stem.substr(0, digits)));
    return file;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::string Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int Lint(const Arguments& arguments) {
    if (arguments.positional.size() > 1) return Usage();
    const std::filesystem::path folder = arguments.positional.empty() ? std::filesystem::path(TESSARO_RESOURCE_DIR)
                                                                      : std::filesystem::path(arguments.positional.front());
    Tool::LevelLint lint(folder);
    lint.Run();
    for (const auto& problem : lint.problems()) std::cout << problem.path << ": " << problem.message << '\n';
    std::cout << lint.levelsChecked() << " levels checked, " << lint.problems().size() << " problems\n";
    return lint.problems().empty() ? 0 : EXIT_PROBLEMS;
}

int Deal(const Arguments& arguments) {
    if (arguments.positional.size() != 1 || !arguments.seed) return Usage();
    const auto file = ReadLevelFile(arguments.positional.front());
    if (!file) {
        std::cerr << arguments.positional.front() << ": cannot read the file\n";
        return EXIT_PROBLEMS;
    }
    try {
        Engine::Services::SharedRandom().Seed(static_cast<std::uint64_t>(*arguments.seed));
        Level level(file->group, file->number, file->text, std::make_shared<DetachedLevelContext>());
        level.Initialize();
        std::cout << file->path << " seed " << *arguments.seed << ": " << level.remainingTiles().size() << " tiles, "
                  << level.levelInitializer().uninitializedCount() << " left over\n";
        Tool::PrintDeal(level, std::cout);
    } catch (const std::exception& error) {
        std::cout << file->path << ": " << error.what() << '\n';
        return EXIT_PROBLEMS;
    }
    return 0;
}

int Simulate(const Arguments& arguments) {
    if (arguments.positional.size() != 1 || !arguments.seeds) return Usage();
    const auto file = ReadLevelFile(arguments.positional.front());
    if (!file) {
        std::cerr << arguments.positional.front() << ": cannot read the file\n";
        return EXIT_PROBLEMS;
    }
    int solvable = 0, unsolvable = 0, undecided = 0;
    std::vector<double> dealTimes;
    for (long long seed = 1; seed <= *arguments.seeds; ++seed) {
        try {
            Engine::Services::SharedRandom().Seed(static_cast<std::uint64_t>(seed));
            Level level(file->group, file->number, file->text, std::make_shared<DetachedLevelContext>());
            const auto dealStart = std::chrono::steady_clock::now();
            level.Initialize();
            const double dealTime = MillisecondsSince(dealStart);
            dealTimes.push_back(dealTime);

            Tool::Solver solver(Tool::SolverTilesFromLevel(level));
            for (const auto& difference : Tool::FreeRuleDisagreements(level, solver))
                std::cerr << file->path << " seed " << seed << ": free rule differs: " << difference << '\n';
            const auto searchStart = std::chrono::steady_clock::now();
            const auto result = solver.Solve(std::chrono::milliseconds(arguments.timeCapMs));
            const double searchTime = MillisecondsSince(searchStart);
            switch (result.outcome) {
                case Tool::SolverOutcome::Solvable: ++solvable; break;
                case Tool::SolverOutcome::Unsolvable: ++unsolvable; break;
                case Tool::SolverOutcome::Undecided: ++undecided; break;
            }
            if (arguments.verbose)
                std::cout << "seed " << seed << ": " << Tool::SolverOutcomeName(result.outcome) << ", " << result.nodes
                          << " nodes, deal " << Fixed(dealTime, 3) << " ms, search " << Fixed(searchTime, 1) << " ms\n";
        } catch (const std::exception& error) {
            std::cout << file->path << ": " << error.what() << '\n';
            return EXIT_PROBLEMS;
        }
    }
    std::cout << file->path << ": " << *arguments.seeds << " deals, " << solvable << " solvable, " << unsolvable << " unsolvable, "
              << undecided << " undecided, median deal time " << Fixed(Median(dealTimes), 3) << " ms\n";
    return unsolvable > 0 ? EXIT_PROBLEMS : 0;
}

int Soak(const Arguments& arguments) {
    if (arguments.positional.size() > 1 || !arguments.seed) return Usage();
    const std::filesystem::path folder = arguments.positional.empty() ? std::filesystem::path(TESSARO_RESOURCE_DIR)
                                                                      : std::filesystem::path(arguments.positional.front());
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::cerr << folder.string() << ": not a resources folder\n";
        return EXIT_PROBLEMS;
    }
    // The catalogue and level files from that folder; nothing is drawn to a screen, so no art is needed.
    Engine::Services::SetResources(std::make_shared<Engine::FileResources>(std::vector<std::filesystem::path>{folder}));
    int failed = 0;
    std::vector<std::pair<std::string, int>> levels;
    try {
        levels = Tavorin::Tessaro::Tools::Soak::LevelSoak::AllLevels();
    } catch (const std::exception& error) {
        std::cerr << folder.string() << ": " << error.what() << '\n';
        return EXIT_PROBLEMS;
    }
    if (levels.empty()) {
        std::cerr << folder.string() << ": no levels to soak\n";
        return EXIT_PROBLEMS;
    }
    for (const auto& [group, number] : levels) {
        // The deal and the taps both follow the seed, so a failing level can be played again.
        Engine::Services::SharedRandom().Seed(static_cast<std::uint64_t>(*arguments.seed + number));
        Tavorin::Tessaro::Tools::Soak::LevelSoak soak(static_cast<std::uint32_t>(*arguments.seed + number));
        const auto result = soak.Run(group, number);
        std::cout << result.Describe() << std::endl;
        failed += !result.passed();
    }
    std::cout << levels.size() << " levels soaked, " << failed << " failed\n";
    return failed > 0 ? EXIT_PROBLEMS : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    const Arguments arguments = Parse(argc, argv);
    if (!arguments.problem.empty()) return Usage(arguments.problem);
    Engine::Services::Log().SetConsoleOutput(arguments.log);
    if (command == "lint") return Lint(arguments);
    if (command == "deal") return Deal(arguments);
    if (command == "simulate") return Simulate(arguments);
    if (command == "soak") return Soak(arguments);
    return Usage();
}
