// tessaro-fuzz: runs mutated copies of the shipped level files, tables and translations
// through the loaders the game and the level lint use (see FuzzTargets.h), longer than the
// test does.
//
//   tessaro-fuzz [--seed S] [--count N] [--target PART] [--trace]
//       N mutants (300 unless given) of each target whose name contains PART, made from the
//       seed S (1 unless given). One line per target: loaded and refused mutants and the
//       slowest one. --trace names each mutant on stderr before it runs, so the last line
//       before a crash is the mutant that crashed; the same seed makes the same mutants.
//
// Exit status 1 when a mutant ended neither loaded nor refused with a message, or took more
// than 10 s; 2 for bad flags.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <limits>
#include <string>

#include "Engine/Core/WholeNumber.h"
#include "Engine/Services/Services.h"
#include "FuzzTargets.h"

namespace {

namespace Fuzz = Tavorin::Tessaro::Tools::Fuzz;
using Clock = std::chrono::steady_clock;

constexpr double SLOW_MUTANT_SECONDS = 10;

int Usage(const std::string& problem) {
    std::cerr << "tessaro-fuzz: " << problem << "\n"
                 "usage: tessaro-fuzz [--seed S] [--count N] [--target PART] [--trace]\n"
                 "S from 0, N from 1 to 100000000\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    long long seed = 1;
    long long count = 300;
    std::string part;
    bool trace = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--trace") {
            trace = true;
            continue;
        }
        if (argument != "--seed" && argument != "--count" && argument != "--target") return Usage("unknown argument " + argument);
        if (i + 1 >= argc) return Usage(argument + " needs a value");
        const std::string value = argv[++i];
        if (argument == "--target") {
            part = value;
            continue;
        }
        const auto number = argument == "--seed" ? Engine::ParseWholeNumber(value, 0, std::numeric_limits<long long>::max())
                                                 : Engine::ParseWholeNumber(value, 1, 100'000'000);
        if (!number) return Usage(argument + ": not a whole number in range: " + value);
        (argument == "--seed" ? seed : count) = *number;
    }

    Engine::Services::Log().SetConsoleOutput(false);
    bool failed = false;
    int targets = 0;
    for (const auto& target : Fuzz::ShippedFuzzTargets()) {
        if (target.name.find(part) == std::string::npos) continue;
        ++targets;
        double slowest = 0;
        int slowestIndex = -1;
        int running = -1;
        auto started = Clock::now();
        const auto finishRunning = [&] {
            const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
            if (running >= 0 && seconds > slowest) {
                slowest = seconds;
                slowestIndex = running;
            }
        };
        const auto outcome = Fuzz::RunMutants(target, static_cast<std::uint64_t>(seed), static_cast<int>(count),
                                              [&](int index, const std::string& mutant) {
                                                  finishRunning();
                                                  if (trace)
                                                      std::cerr << target.name << " mutant " << index << " (" << mutant.size()
                                                                << " bytes)" << std::endl;
                                                  running = index;
                                                  started = Clock::now();
                                              });
        finishRunning();
        for (const auto& fault : outcome.faults) std::cout << target.name << ": " << fault << '\n';
        char slow[64];
        std::snprintf(slow, sizeof slow, "%.3f", slowest);
        std::cout << target.name << ": " << outcome.loaded << " loaded, " << outcome.refused << " refused, "
                  << outcome.faults.size() << " faults, slowest mutant " << slowestIndex << " in " << slow << " s\n";
        if (!outcome.faults.empty() || slowest > SLOW_MUTANT_SECONDS) failed = true;
    }
    if (targets == 0) return Usage("no target's name contains " + part);
    std::cout << "seed " << seed << ", " << count << " mutants per target, " << targets << " targets: "
              << (failed ? "FAULTS" : "no faults") << '\n';
    return failed ? 1 : 0;
}
