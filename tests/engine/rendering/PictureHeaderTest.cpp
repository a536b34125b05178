// Pictures from a server are refused for their file size or the size their header claims
// before any decoder unpacks them: a small file may claim gigabytes of pixels.
#include "Engine/Rendering/PictureHeader.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Backends/PictureRenderer.h"
#include "Engine/Rendering/Texture2D.h"
#include "TestSupport/CaseNames.h"

namespace Engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the lowest `count` bytes of the value, most significant first, as PNG and JPEG store
// numbers: 480 in two bytes becomes 0x01, 0xE0.
void Put(Bytes& bytes, std::uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The signature, the header chunk's length and name, then the two sizes: 24 bytes in all, with no
// pixel data, so any size can be claimed cheaply.
Bytes Png(std::uint32_t width, std::uint32_t height) {
    Bytes bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    Put(bytes, width, 4);
    Put(bytes, height, 4);
    return bytes;
}

Bytes CutTo(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// A JPEG start, an application segment, then a baseline or progressive frame header.
Bytes Jpeg(std::uint16_t width, std::uint16_t height, std::uint8_t frame = 0xC0) {
    // The application segment's length of 6 counts its own two bytes and the four letters. The
    // doubled 0xFF puts a fill byte before the frame marker, which a reader has to skip. In the
    // frame header the height comes before the width.
    Bytes bytes = {0xFF, 0xD8, 0xFF, 0xE0, 0, 6, 'J', 'F', 'I', 'F', 0xFF, 0xFF, frame, 0, 11, 8};
    Put(bytes, height, 2);
    Put(bytes, width, 2);
    bytes.insert(bytes.end(), {1, 1, 0x11, 0});
    return bytes;
}

struct HeaderCase {
    std::string name;
    Bytes file;
    std::optional<PictureSize> size;
};

void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.name; }

class PictureHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

// Presence is asserted first, so that past the early return both optionals hold a value and can be
// dereferenced.
TEST_P(PictureHeaderTest, theHeaderTellsTheSizeOrNothing) {
    const auto size = PictureSizeOf(GetParam().file);
    ASSERT_EQ(size.has_value(), GetParam().size.has_value());
    if (!size) return;
    EXPECT_EQ(size->width, GetParam().size->width);
    EXPECT_EQ(size->height, GetParam().size->height);
}

// A PNG width past the int range is expected as the largest int, not as a negative number. The PNG
// cut to 20 bytes ends right after its width. One broken JPEG reaches its scan marker before any
// frame header; the other claims a segment of 0x7FFF bytes with almost nothing behind it.
INSTANTIATE_TEST_SUITE_P(
    Files, PictureHeaderTest,
    ::testing::Values(HeaderCase{"png", Png(64, 48), PictureSize{64, 48}},
                      HeaderCase{"pngOfGigapixels", Png(100000, 100000), PictureSize{100000, 100000}},
                      HeaderCase{"pngPastIntRange", Png(0xFFFFFFFFu, 1), PictureSize{0x7fffffff, 1}},
                      HeaderCase{"pngCutShort", CutTo(Png(64, 48), 20), std::nullopt},
                      HeaderCase{"jpeg", Jpeg(640, 480), PictureSize{640, 480}},
                      HeaderCase{"progressiveJpeg", Jpeg(30000, 20, 0xC2), PictureSize{30000, 20}},
                      HeaderCase{"jpegWithoutAFrame", Bytes{0xFF, 0xD8, 0xFF, 0xDA, 0, 2}, std::nullopt},
                      HeaderCase{"jpegSegmentRunningOffTheEnd", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x7F, 0xFF, 0}, std::nullopt},
                      HeaderCase{"gif", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, std::nullopt},
                      HeaderCase{"empty", Bytes{}, std::nullopt}),
    TestSupport::NameFrom<&HeaderCase::name>{});

class PictureLimitsTest : public ::testing::Test {
protected:
    PictureLimitsTest() {
        Texture2D::SetPictureDecoder([this](const Bytes&) {
            ++decoded;
            return std::make_shared<const Texture2D>(1, 1, Bytes{0, 0, 0});
        });
    }
    ~PictureLimitsTest() override { InstallPngEncoder(); }
    int decoded = 0;
};

// A side of 2048 passes and 2049 does not; a side of zero is refused as well.
TEST_F(PictureLimitsTest, onlyPicturesWithinTheLimitsReachTheDecoder) {
    EXPECT_NE(Texture2D::DecodePicture(Png(2048, 2048)), nullptr);
    EXPECT_NE(Texture2D::DecodePicture(Jpeg(96, 96)), nullptr);
    EXPECT_EQ(decoded, 2);
    EXPECT_EQ(Texture2D::DecodePicture(Png(2049, 16)), nullptr);
    EXPECT_EQ(Texture2D::DecodePicture(Png(16, 100000)), nullptr);
    EXPECT_EQ(Texture2D::DecodePicture(Png(0, 16)), nullptr);
    EXPECT_EQ(Texture2D::DecodePicture(Jpeg(30000, 20, 0xC2)), nullptr);
    EXPECT_EQ(Texture2D::DecodePicture(Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}), nullptr) << "neither PNG nor JPEG";
    // The header claims a modest 64 x 64, which leaves the file's length, one byte over the limit,
    // as the only ground for refusal.
    Bytes large = Png(64, 64);
    large.resize(Texture2D::MAX_PICTURE_FILE_BYTES + 1);
    EXPECT_EQ(Texture2D::DecodePicture(large), nullptr);
    EXPECT_EQ(decoded, 2) << "a refused picture never reaches the decoder";
}

}  // namespace
}  // namespace Engine
