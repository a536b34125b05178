#include "Shared/Model/ResourceTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "Engine/Services/Services.h"
#include "Shared/Model/CapturedLog.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/TempDirectory.h"

namespace Tavorin::Tessaro::Shared::Model {
namespace {
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A table of whole numbers, one a line, read from "Config/Numbers" in a folder of the test's
// making; the parser counts its calls and refuses a line that is no number.
class ResourceTableTest : public ::testing::Test {
protected:
    ResourceTableTest() {
        std::filesystem::create_directories(folder.path() / "Config");
        Engine::Services::SetResources(
            std::make_shared<Engine::FileResources>(std::vector<std::filesystem::path>{folder.path()}));
    }

    void WriteTable(const std::string& text) { std::ofstream(folder.path() / "Config" / "Numbers.json") << text; }

    ResourceTable<std::vector<int>>& table() {
        // Process-lifetime like every owner's table, and reset before every test.
        static ResourceTable<std::vector<int>> instance("Config/Numbers", "NumbersTable", [](const std::string& text) {
            ++parses;
            std::vector<int> numbers;
            std::istringstream lines(text);
            std::string line;
            while (std::getline(lines, line)) {
                std::size_t used = 0;
                numbers.push_back(std::stoi(line, &used));
                if (used != line.size()) throw std::invalid_argument("not a number: " + line);
            }
            return numbers;
        });
        return instance;
    }

    TestSupport::TempDirectory folder;
    inline static int parses = 0;
};

TEST_F(ResourceTableTest, loadsOnceAndKeepsTheTable) {
    parses = 0;
    WriteTable("4\n2");
    EXPECT_FALSE(table().loaded());
    EXPECT_TRUE(table().current().empty());
    EXPECT_THAT(table().Get(), ElementsAre(4, 2));
    // A later change of the resource is not read: the table is read once.
    WriteTable("7");
    EXPECT_THAT(table().Get(), ElementsAre(4, 2));
    EXPECT_TRUE(table().loaded());
    EXPECT_EQ(parses, 1);
}

TEST_F(ResourceTableTest, brokenOrMissingTableKeepsItsErrorForEveryLookup) {
    TestSupport::ExpectedErrorLog expectedErrors;
    const std::pair<const char*, const char*> cases[] = {
        {"4\n2x", "Config/Numbers: not a number: 2x"},
        {nullptr, "Config/Numbers: Resource not found"},
    };
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(error);
        table().Reset();
        parses = 0;
        std::filesystem::remove(folder.path() / "Config" / "Numbers.json");
        if (text) WriteTable(text);
        CapturedLog log;
        for (int lookup = 0; lookup < 2; ++lookup) {
            try {
                table().Get();
                FAIL() << "a broken table must not load";
            } catch (const std::runtime_error& e) {
                EXPECT_THAT(e.what(), HasSubstr(error));
            }
            // Mending the resource changes nothing: the error stays until a reset.
            WriteTable("1");
        }
        EXPECT_EQ(log.CountContaining("NumbersTable: Cannot load Config/Numbers: "), 1);
        EXPECT_EQ(parses, text ? 1 : 0);
        EXPECT_FALSE(table().loaded());
        // The first lines were valid, yet nothing of the broken table is kept.
        EXPECT_TRUE(table().current().empty());
    }
}

TEST_F(ResourceTableTest, resetForgetsTheErrorAndTheNextLookupReadsAgain) {
    TestSupport::ExpectedErrorLog expectedErrors;
    WriteTable("x");
    EXPECT_THROW(table().Get(), std::runtime_error);
    WriteTable("3");
    table().Reset();
    EXPECT_THAT(table().Get(), ElementsAre(3));
    // The reset between tests does the same for a loaded table.
    ModelRegistry::ResetAllForTests();
    EXPECT_FALSE(table().loaded());
    EXPECT_TRUE(table().current().empty());
    WriteTable("5");
    EXPECT_THAT(table().Get(), ElementsAre(5));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model
