/*
 * Looks up texts by relative path in two root folders, where Shop.json lies in both and Areas.json
 * only in the second, and checks which root answers, how a missing path is reported and that paths
 * leading out of the roots find nothing.
 */
#include "Engine/Services/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TestSupport/TempDirectory.h"

namespace Engine {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(first.path() / "Config");
        std::filesystem::create_directories(second.path() / "Config");
        Write(first.path() / "Config/Shop.json", "first");
        Write(second.path() / "Config/Shop.json", "second");
        Write(second.path() / "Config/Areas.json", "areas");
        // Lies beside the first root, so "../outside.txt" names a file that exists and a miss
        // comes from the path being refused.
        Write(first.path().parent_path() / "outside.txt", "secret");
    }
    static void Write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

    TestSupport::TempDirectory first, second;
    // Must follow the two folders, whose paths its initializer reads. It is built before SetUp
    // writes the files, so lookups must see files added later.
    FileResources resources{{first.path(), second.path()}};
};

TEST_F(ResourcesTest, findsWithOrWithoutExtensionAndFirstRootWins) {
    EXPECT_EQ(resources.LoadText("Config/Shop"), "first");
    EXPECT_EQ(resources.LoadText("Config/Shop.json"), "first");
    EXPECT_EQ(resources.LoadText("Config/Areas"), "areas");
}

TEST_F(ResourcesTest, missingResourceThrowsNamingThePath) {
    try {
        resources.LoadText("Config/Nope");
        FAIL() << "expected ResourceNotFound";
    } catch (const ResourceNotFound& e) {
        EXPECT_STREQ(e.what(), "Resource not found: Config/Nope");
    }
    EXPECT_FALSE(resources.TryLoadText("Config/Nope").has_value());
}

TEST_F(ResourcesTest, pathsCannotLeaveTheResourceFolders) {
    EXPECT_FALSE(resources.TryLoadText("../outside.txt").has_value());
    EXPECT_FALSE(resources.TryLoadText((first.path().parent_path() / "outside.txt").string()).has_value());
    EXPECT_FALSE(resources.TryLoadText("").has_value());
}

}  // namespace
}  // namespace Engine
