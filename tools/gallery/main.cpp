// tessaro-gallery: opens a window showing everything the engine draws, with the game's art.
//
//   tessaro-gallery [--page social] [--frames N --screenshot picture.png]
//
// --page social shows the social buttons in each of their looks instead of the drawing kinds.
// With --frames it stops after N frames; with --screenshot it saves the last one first.
#include <cstdlib>
#include <iostream>
#include <string>

#include "Engine/Backends/SdlBackend.h"
#include "GalleryBuilder.h"
#include "SocialPage.h"

int main(int argc, char** argv) {
    Engine::WindowSettings settings;
    settings.title = "Tessaro gallery";
    settings.width = Tavorin::Tessaro::Tools::Gallery::kGalleryWidth;
    settings.height = Tavorin::Tessaro::Tools::Gallery::kGalleryHeight;
    bool socialPage = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--page" && i + 1 < argc && std::string(argv[i + 1]) == "social") {
            socialPage = true;
            ++i;
        } else if (arg == "--frames" && i + 1 < argc) {
            settings.frameLimit = std::atoi(argv[++i]);
        } else if (arg == "--screenshot" && i + 1 < argc) {
            settings.screenshotPath = argv[++i];
            if (settings.frameLimit <= 0) settings.frameLimit = 30;
        } else {
            std::cerr << "usage: tessaro-gallery [--page social] [--frames N] [--screenshot picture.png]\n";
            return 2;
        }
    }
    return Engine::RunSdlApp(settings, [socialPage](Engine::Application&) {
        if (socialPage)
            Tavorin::Tessaro::Tools::Gallery::BuildSocialPage();
        else
            Tavorin::Tessaro::Tools::Gallery::BuildGallery();
    });
}
