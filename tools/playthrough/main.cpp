// tessaro-playthrough: the map played through by a scripted player over the real screens and
// popups, headless. See README.md.
#include <iostream>
#include <string>
#include <vector>

#include "Engine/Services/Services.h"
#include "Player.h"
#include "PlaythroughOptions.h"

int main(int argc, char** argv) {
    using namespace Tavorin::Tessaro::Tools::Playthrough;
    const auto parsed = PlaythroughOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* problem = std::get_if<std::string>(&parsed)) {
        std::cerr << *problem << '\n' << PlaythroughOptions::Usage();
        return 2;
    }
    // The game's log stays out of the report; its last lines come with a failure.
    Engine::Services::Log().SetConsoleOutput(false);
    Player player(std::get<PlaythroughOptions>(parsed), &std::cout);
    const PlayReport report = player.Run();
    report.PrintSummary(std::cout);
    if (!report.passed()) std::cout << "data folder kept: " << player.dataFolder().string() << '\n';
    return report.passed() ? 0 : 1;
}
