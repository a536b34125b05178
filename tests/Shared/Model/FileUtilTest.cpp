/*
 * Checks how text resources are named, found and trimmed. A small resource tree is written to a
 * temporary folder and installed as the program's resources; FileUtil then cuts the extension off
 * the path, looks up the remaining name and returns the text without the white space around it.
 */
#include "Shared/Model/FileUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "Engine/Services/Services.h"
#include "TestSupport/TempDirectory.h"

namespace Tavorin::Tessaro::Shared::Model {
namespace {

// A resource folder with a catalogue and one level file, both padded with white space.
class TextFiles {
public:
    TextFiles() {
        std::filesystem::create_directories(folder_.path() / "Config/Levels");
        std::ofstream(folder_.path() / "Config/Levels/a.json") << "\n  {\"levels\": []}\n\n";
        std::ofstream(folder_.path() / "Config/Catalog.json") << " x \n";
        // Both files are complete by now, as each temporary stream closes with its statement.
        Engine::Services::SetResources(
            std::make_shared<Engine::FileResources>(std::vector<std::filesystem::path>{folder_.path()}));
    }

private:
    // The installed resources read from this folder, so a TextFiles must live through the loads of
    // its test.
    TestSupport::TempDirectory folder_;
};

TEST(FileUtilTest, loadsTheResourceWithoutItsExtensionTrimmed) {
    TextFiles files;
    const char* base = "Assets/GameShared/Resources";
    EXPECT_EQ(FileUtil::LoadTextFile(base, "Config/Catalog.json"), "x");
    EXPECT_EQ(FileUtil::LoadTextFile(base, "Config/Levels/a.json"), "{\"levels\": []}");
    // Only the last "." counts, even when it lies in a folder name.
    EXPECT_EQ(FileUtil::LoadTextFile(base, "Config/Levels/a.b/level1"), "{\"levels\": []}");
}

TEST(FileUtilTest, nameWithoutExtensionOrMissingResourceIsAClearError) {
    TextFiles files;
    try {
        FileUtil::LoadTextFile("", "Config/Catalog");
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "No extension: Config/Catalog");
    }
    try {
        FileUtil::LoadTextFile("", "Config/Missing.json");
        FAIL() << "expected an error";
    } catch (const Engine::ResourceNotFound& e) {
        // The name in the message has lost its ".json", because the lookup uses the cut name.
        EXPECT_STREQ(e.what(), "Resource not found: Config/Missing");
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model
