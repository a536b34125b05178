// tessaro-artgen: draws the game's pictures into a resource folder at build time.
//
//   tessaro-artgen --out <dir> --emoji-font <ttf> --icons <tsv> --pictures <tsv>
//
// Needs no window: text rendering and PNG writing work without a video driver.
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>

#include "EmojiFont.h"
#include "PictureTable.h"
#include "Pictures.h"
#include "SpriteManifest.h"

using namespace Tavorin::Tessaro::Tools::ArtGen;

namespace {

// Reads the arguments as pairs of --name and value and returns them without the dashes. Names it
// doesn't know are stored and ignored; when a name comes twice, the last value wins.
std::map<std::string, std::string> ParseArguments(int argc, char** argv) {
    std::map<std::string, std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string key = argv[i];
        // A search from position 0 that must match there is a test for the prefix. The second half
        // refuses a name at the very end, which has no value.
        if (key.rfind("--", 0) != 0 || i + 1 >= argc) throw std::runtime_error("unexpected argument " + key);
        // The value is taken as it is, even when it begins with dashes: "--out --icons" makes
        // "--icons" the output folder.
        args[key.substr(2)] = argv[++i];
    }
    for (const char* required : {"out", "emoji-font", "icons", "pictures"})
        if (!args.count(required)) throw std::runtime_error(std::string("missing --") + required);
    return args;
}

// SDL and SDL_ttf set up for the duration of the run.
struct TextLibrary {
    TextLibrary() {
        // Zero starts no SDL subsystem, video included, which is what lets the tool run without a
        // display.
        if (SDL_Init(0) != 0) throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
        if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    }
    // Shuts down in the reverse order of the constructor, as SDL_ttf is built on SDL.
    ~TextLibrary() {
        TTF_Quit();
        SDL_Quit();
    }
};

}  // namespace

int main(int argc, char** argv) {
    try {
        const auto args = ParseArguments(argc, argv);
        // The at() lookups here and below find their keys, since ParseArguments has thrown if one
        // was missing.
        const std::string out = args.at("out");
        // Missing parent folders are created too, and folders that exist already are no error, so
        // the tool can run again into the same place.
        for (const char* sub : {"Icons", "Pictures", "Tiles", "UI", "UI/Social", "Particles", "Backgrounds", "Level", "Effects",
                                "Map/Images/Map", "Map/Buttons", "Map/Boxes", "Map/Panel", "Shop", "Wheel", "Boosters"})
            std::filesystem::create_directories(out + "/" + sub);

        // Must stay declared before the font: locals are destroyed in reverse order, so the font
        // goes before SDL_ttf is shut down.
        TextLibrary library;
        const EmojiFont font(args.at("emoji-font"));
        // One manifest goes through all the drawing calls and is written after the last of them.
        // If a step throws, Sprites.json is not written in that run.
        SpriteManifest manifest;
        DrawTileIcons(font, ReadPictureTable(args.at("icons")), out, manifest);
        DrawEmojiPictures(font, ReadPictureTable(args.at("pictures")), out, manifest);
        DrawChests(out, manifest);
        DrawEndPopupPictures(out, manifest);
        DrawTileFaces(out, manifest);
        DrawUiPieces(out, manifest);
        DrawCounterPieces(out, manifest);
        DrawPopupPieces(out, manifest);
        DrawScreenPictures(out, manifest);
        DrawLevelPictures(out, manifest);
        DrawSocialPieces(out, manifest);
        DrawHudPictures(out, manifest);
        DrawBombPictures(out, manifest);
        DrawTileKindPictures(out, manifest);
        DrawActivatorPictures(out, manifest);
        DrawSwitchRainPictures(out, manifest);
        DrawBreakerPictures(out, manifest);
        DrawMapPictures(out, manifest);
        DrawUnlockBoxPictures(out, manifest);
        DrawShopPictures(out, manifest);
        DrawEventPictures(out, manifest);
        DrawLevelEventPictures(out, manifest);
        DrawOfferPictures(out, manifest);
        DrawWheelPictures(out, manifest);
        DrawBoosterPictures(out, manifest);
        DrawAvatarPictures(out, manifest);
        manifest.Write(out + "/Sprites.json");
        std::cout << "tessaro-artgen: drew " << manifest.Count() << " pictures into " << out << '\n';
        return 0;
    } catch (const std::exception& e) {
        // Errors from parsing, setup and drawing alike end up here, and the exit code 1 lets a
        // build step notice them.
        std::cerr << "tessaro-artgen: " << e.what() << '\n';
        return 1;
    }
}
