// The picture decoder's queue when a picture is let go of: one no worker has begun leaves the
// queue instead of holding up those asked for after it, one being read is never delivered, and
// one asked for again is read once and delivered once. Every read answers at most once; a
// picture asked for is always delivered.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport/CaseNames.h"
#include "sdl/PictureDecoder.h"

namespace Engine::Sdl {
namespace {

constexpr const char* kHeld = "Held.png";  // its read waits until the test lets it go on
constexpr const char* kOther = "Other.png";

// Reads no file: notes each read and answers at once, except a read of kHeld, which waits for
// Release().
class ScriptedReads {
public:
    PictureDecoder::Reader Reader() {
        return [this](const std::string& resourcePath, const std::filesystem::path&, float scale) {
            std::unique_lock lock(mutex_);
            reads_.push_back(resourcePath);
            changed_.notify_all();
            if (resourcePath == kHeld) changed_.wait(lock, [this] { return released_; });
            return DecodedPicture{resourcePath, scale, nullptr, "not read: a test's stand-in"};
        };
    }
    void WaitUntilBegun(const std::string& resourcePath) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return std::ranges::count(reads_, resourcePath) > 0; });
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
    }
    int Reads(const std::string& resourcePath) {
        std::lock_guard lock(mutex_);
        return static_cast<int>(std::ranges::count(reads_, resourcePath));
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> reads_;
    bool released_ = false;
};

using Delivered = std::vector<std::pair<std::string, float>>;

// One worker, so which read is under way and which still queued is the test's to say.
class PictureDecoderForgetTest : public ::testing::Test {
protected:
    ~PictureDecoderForgetTest() override { reads_.Release(); }  // before the decoder joins its worker

    void Queue(const std::string& picture, float scale = 1) { decoder_.Queue(picture, picture, scale); }

    // Everything delivered until nothing is queued or being read.
    Delivered DeliveredUntilIdle() {
        Delivered delivered;
        for (auto batch = decoder_.WaitDecoded(); !batch.empty(); batch = decoder_.WaitDecoded())
            for (const DecodedPicture& picture : batch) delivered.emplace_back(picture.resourcePath, picture.scale);
        std::ranges::sort(delivered);
        return delivered;
    }

    ScriptedReads reads_;
    PictureDecoder decoder_{reads_.Reader(), 1};
};

TEST_F(PictureDecoderForgetTest, aPictureLetGoOfBeforeAnyWorkerBeganItIsNeitherReadNorDelivered) {
    Queue(kHeld);
    Queue(kOther);
    reads_.WaitUntilBegun(kHeld);
    decoder_.Forget(kOther);
    reads_.Release();
    EXPECT_EQ(DeliveredUntilIdle(), (Delivered{{kHeld, 1}}));
    EXPECT_EQ(reads_.Reads(kOther), 0);
}

TEST_F(PictureDecoderForgetTest, aPictureLetGoOfWhileItIsReadIsDroppedWhenDone) {
    Queue(kHeld);
    reads_.WaitUntilBegun(kHeld);
    decoder_.Forget(kHeld);
    Queue(kOther);
    reads_.Release();
    EXPECT_EQ(DeliveredUntilIdle(), (Delivered{{kOther, 1}})) << "the one asked for after it still comes";
    EXPECT_EQ(reads_.Reads(kHeld), 1);
}

struct AskedAgainCase {
    std::string name;
    bool begun;        // a worker was reading it when it was let go of
    float againScale;  // the scale it is asked for at again
    int reads;
};

void PrintTo(const AskedAgainCase& c, std::ostream* out) { *out << c.name; }

class PictureDecoderAskedAgainTest : public PictureDecoderForgetTest,
                                     public ::testing::WithParamInterface<AskedAgainCase> {};

TEST_P(PictureDecoderAskedAgainTest, isDeliveredOnceAtTheScaleAskedForLast) {
    const AskedAgainCase& c = GetParam();
    const std::string picture = c.begun ? kHeld : kOther;
    Queue(kHeld);
    if (!c.begun) Queue(kOther);
    reads_.WaitUntilBegun(kHeld);
    decoder_.Forget(picture);
    Queue(picture, c.againScale);
    reads_.Release();

    const Delivered delivered = DeliveredUntilIdle();
    EXPECT_EQ(std::ranges::count(delivered, std::pair<std::string, float>{picture, c.againScale}), 1);
    EXPECT_EQ(std::ranges::count_if(delivered, [&](const auto& d) { return d.first == picture; }), 1);
    EXPECT_EQ(reads_.Reads(picture), c.reads);
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureDecoderAskedAgainTest,
                         ::testing::Values(AskedAgainCase{"still queued", false, 1, 1},
                                           AskedAgainCase{"being read", true, 1, 1},
                                           AskedAgainCase{"being read, asked for at another scale", true, 0.5f, 2}),
                         TestSupport::NameFrom<&AskedAgainCase::name>{});

}  // namespace
}  // namespace Engine::Sdl
