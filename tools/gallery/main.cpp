// tessaro-gallery: opens a window showing everything the engine draws, with the game's art.
//
//   tessaro-gallery [--page social|tutorial] [--frames N --screenshot picture.png]
//
// --page social shows the social buttons in each of their looks instead of the drawing kinds;
// --page tutorial plays a sample tutorial over map level 1 (tap to go through its steps).
// With --frames it stops after N frames; with --screenshot it saves the last one first.
#include <climits>
#include <iostream>
#include <string>

#include "Engine/Backends/SdlBackend.h"
#include "Engine/Core/WholeNumber.h"
#include "GalleryBuilder.h"
#include "SocialPage.h"
#include "TutorialPage.h"

int main(int argc, char** argv) {
    Engine::WindowSettings settings;
    settings.title = "Tessaro gallery";
    settings.width = Tavorin::Tessaro::Tools::Gallery::kGalleryWidth;
    settings.height = Tavorin::Tessaro::Tools::Gallery::kGalleryHeight;
    std::string page;
    const auto usage = [](const std::string& problem = "") {
        if (!problem.empty()) std::cerr << "tessaro-gallery: " << problem << '\n';
        std::cerr << "usage: tessaro-gallery [--page social|tutorial] [--frames N] [--screenshot picture.png]\n"
                     "  --frames N    stop after N frames, 1 to "
                  << INT_MAX << "\n";
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--page" || arg == "--frames" || arg == "--screenshot") && i + 1 >= argc) return usage(arg + " needs a value");
        if (arg == "--page") {
            page = argv[++i];
            if (page != "social" && page != "tutorial") return usage("--page: no page " + page);
        } else if (arg == "--frames") {
            // The whole value, a number of frames: "abc", "-5" or one past int would run without end.
            const std::string value = argv[++i];
            const auto frames = Engine::ParseWholeNumber(value, 1, INT_MAX);
            if (!frames) return usage("--frames: not a number of frames: " + value);
            settings.frameLimit = static_cast<int>(*frames);
        } else if (arg == "--screenshot") {
            settings.screenshotPath = argv[++i];
        } else {
            return usage("unknown argument " + arg);
        }
    }
    if (!settings.screenshotPath.empty() && settings.frameLimit <= 0) settings.frameLimit = 30;
    if (page == "tutorial") {
        settings.width = Tavorin::Tessaro::Tools::Gallery::kTutorialPageWidth;
        settings.height = Tavorin::Tessaro::Tools::Gallery::kTutorialPageHeight;
    }
    return Engine::RunSdlApp(settings, [page](Engine::Application&) {
        if (page == "social")
            Tavorin::Tessaro::Tools::Gallery::BuildSocialPage();
        else if (page == "tutorial")
            Tavorin::Tessaro::Tools::Gallery::BuildTutorialPage();
        else
            Tavorin::Tessaro::Tools::Gallery::BuildGallery();
    });
}
