// The sounds the build synthesises are there under the names the game plays them by.
#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/Services/Services.h"

namespace {

TEST(GeneratedSounds, everyEffectAndBothMusicLoopsExistAndAreNotEmpty) {
    for (const char* name : {"Audio/Click.wav", "Audio/Open.wav", "Audio/Close.wav", "Audio/Select.wav",
                             "Audio/Solve.wav", "Audio/LevelStart.wav", "Audio/TileClick1.wav",
                             "Audio/TileClick2.wav", "Audio/TileClick3.wav", "Audio/MapMusic.ogg", "Audio/GameMusic.ogg"}) {
        const auto file = Engine::Services::Resources().FindFile(name);
        ASSERT_TRUE(file.has_value()) << name;
        EXPECT_GT(std::filesystem::file_size(*file), 1000u) << name;
    }
}

}  // namespace
