// The art manifest names the sprites; each sprite's pixel size comes from its picture's PNG
// header, read from the file the backend will draw (only its first bytes) or, for resources
// held in memory, from their text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "Engine/Rendering/SpriteLibrary.h"
#include "Engine/Services/Resources.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/TempDirectory.h"

namespace Engine {
namespace {

std::string Be32(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8), static_cast<char>(value)};
}

// A PNG signature and the start of its IHDR chunk: what a header read sees.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + Be32(13) + "IHDR" + Be32(width) + Be32(height);
}

constexpr const char* MANIFEST = R"({"sprites": {"UI/Button": {"pixelsPerUnit": 2.0, "pivot": [0.5, 0.5]}}})";

// Texts by path; no file behind any of them.
class TextResources final : public IResources {
public:
    explicit TextResources(std::map<std::string, std::string> texts) : texts_(std::move(texts)) {}
    std::optional<std::string> TryLoadText(const std::string& path) const override {
        const auto it = texts_.find(path);
        return it == texts_.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    std::optional<std::filesystem::path> FindFile(const std::string&) const override { return std::nullopt; }

private:
    std::map<std::string, std::string> texts_;
};

struct ManifestCase {
    std::string name;
    std::string picture;  // the bytes of Art/UI/Button.png
    bool onDisk;
    int width = 0, height = 0;  // 0: the manifest is refused
};

void PrintTo(const ManifestCase& c, std::ostream* out) { *out << c.name; }

class SpriteLibraryManifestTest : public ::testing::TestWithParam<ManifestCase> {
protected:
    // Loads the manifest over the case's picture; the error text when it is refused.
    std::optional<std::string> Load(SpriteLibrary& library) {
        const ManifestCase& c = GetParam();
        try {
            if (c.onDisk) {
                std::filesystem::create_directories(folder_.path() / "Art/UI");
                std::ofstream(folder_.path() / "Art/Sprites.json") << MANIFEST;
                std::ofstream(folder_.path() / "Art/UI/Button.png", std::ios::binary) << c.picture;
                library.LoadManifest(FileResources({folder_.path()}));
            } else {
                library.LoadManifest(TextResources(std::map<std::string, std::string>{{"Art/Sprites.json", MANIFEST}, {"Art/UI/Button.png", c.picture}}));
            }
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::nullopt;
    }

    TestSupport::TempDirectory folder_;
};

TEST_P(SpriteLibraryManifestTest, readsEachSpritesSizeFromItsPictureHeader) {
    const ManifestCase& c = GetParam();
    SpriteLibrary library;
    const auto error = Load(library);
    if (c.width == 0) {
        ASSERT_TRUE(error.has_value()) << "a picture without a readable header was taken";
        EXPECT_NE(error->find("sprite UI/Button"), std::string::npos) << *error;
        EXPECT_EQ(library.Find("UI/Button"), nullptr);
        return;
    }
    ASSERT_FALSE(error.has_value()) << *error;
    const Sprite* sprite = library.Find("UI/Button");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->textureWidth, c.width);
    EXPECT_EQ(sprite->textureHeight, c.height);
    EXPECT_EQ(sprite->region.width, c.width);
    EXPECT_EQ(sprite->region.height, c.height);
    EXPECT_EQ(sprite->texture, "Art/UI/Button.png");
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, SpriteLibraryManifestTest,
    ::testing::Values(ManifestCase{"header only on disk", PngHeader(192, 104), true, 192, 104},
                      ManifestCase{"whole picture on disk", PngHeader(540, 960) + std::string(200000, '\x5a'), true, 540, 960},
                      ManifestCase{"header in memory", PngHeader(128, 96), false, 128, 96},
                      ManifestCase{"file cut inside the header", PngHeader(192, 104).substr(0, 20), true},
                      ManifestCase{"empty file", "", true},
                      ManifestCase{"not a png on disk", "GIF89a" + std::string(40, '\x01'), true},
                      ManifestCase{"zero width in memory", PngHeader(0, 96), false}),
    TestSupport::NameFrom<&ManifestCase::name>{});

TEST(SpriteLibraryManifest, aSpriteWhosePictureIsMissingNamesIt) {
    SpriteLibrary library;
    const TextResources resources(std::map<std::string, std::string>{{"Art/Sprites.json", MANIFEST}});
    try {
        library.LoadManifest(resources);
        FAIL() << "a manifest naming a missing picture was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no readable picture Art/UI/Button.png"), std::string::npos) << e.what();
    }
}

// The window's start reads the shared library's manifest on a worker while the window opens;
// the first Shared() takes that library, or throws what reading it threw.
class SpriteLibraryReadAhead : public ::testing::Test {
protected:
    SpriteLibraryReadAhead() { SpriteLibrary::ResetShared(); }
    ~SpriteLibraryReadAhead() override { SpriteLibrary::ResetShared(); }

    // A manifest of one sprite on disk, with its picture's header unless `withPicture` is false.
    FileResources Folder(bool withPicture) {
        constexpr const char* manifest = R"({"sprites": {"Test/ReadAhead": {"pixelsPerUnit": 1.0, "pivot": [0.5, 0.5]}}})";
        std::filesystem::create_directories(folder_.path() / "Art/Test");
        std::ofstream(folder_.path() / "Art/Sprites.json") << manifest;
        if (withPicture) std::ofstream(folder_.path() / "Art/Test/ReadAhead.png", std::ios::binary) << PngHeader(30, 40);
        return FileResources({folder_.path()});
    }

    TestSupport::TempDirectory folder_;
};

TEST_F(SpriteLibraryReadAhead, theSharedLibraryIsTheOneReadOnTheWorker) {
    const FileResources resources = Folder(true);
    SpriteLibrary::ReadSharedAhead(resources);
    const Sprite* sprite = SpriteLibrary::Shared().Find("Test/ReadAhead");
    ASSERT_NE(sprite, nullptr) << "the shared library was not the one read ahead";
    EXPECT_EQ(sprite->textureWidth, 30);
    EXPECT_EQ(sprite->textureHeight, 40);
}

TEST_F(SpriteLibraryReadAhead, aManifestThatCannotBeReadThrowsFromTheSharedLibrary) {
    const FileResources resources = Folder(false);
    SpriteLibrary::ReadSharedAhead(resources);
    try {
        SpriteLibrary::Shared();
        FAIL() << "the broken manifest read ahead was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no readable picture Art/Test/ReadAhead.png"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace Engine
