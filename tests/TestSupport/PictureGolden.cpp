/*
 * Turns a picture comparison into a GoogleTest result. A frame is rendered at the backend's screen
 * size, its name becomes a golden path and a failure stem, and MatchesPictureFile then either
 * stores the picture or compares it with the stored one. A comparison that passes writes nothing.
 */
#include "TestSupport/PictureGolden.h"

#include "Engine/Backends/PictureRenderer.h"
#include "TestSupport/Goldens.h"

namespace TestSupport {
namespace {

// The parent folders are created first, so a name in a new subfolder can be stored without
// preparing it by hand.
void Save(const Engine::CapturedFrame& picture, const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    Engine::SavePng(picture, path.string());
}

// Appends to the whole file name instead of replacing an extension, so a stem with a dot keeps it:
// "a.b" becomes "a.b.actual.png".
std::filesystem::path WithSuffix(const std::filesystem::path& stem, const char* suffix) {
    return stem.parent_path() / (stem.filename().string() + suffix);
}

}  // namespace

::testing::AssertionResult MatchesPictureGolden(const std::string& name, const Engine::CapturedFrame& actual,
                                                PictureTolerance tolerance) {
    return MatchesPictureFile(GoldenPath("pictures/" + name + ".png"), GoldenFailurePath("pictures/" + name), actual,
                              tolerance, UpdatingGoldens());
}

::testing::AssertionResult MatchesPictureFile(const std::filesystem::path& golden, const std::filesystem::path& failureStem,
                                              const Engine::CapturedFrame& actual, PictureTolerance tolerance, bool update) {
    // Comes before any look at the stored file: an update overwrites the golden without comparing
    // and succeeds even where the picture has changed.
    if (update) {
        Save(actual, golden);
        return ::testing::AssertionSuccess() << "rewrote " << golden.string();
    }
    const auto actualPath = WithSuffix(failureStem, ".actual.png");
    // A missing golden is a failure and is not created here, so a new picture is stored just by an
    // explicit update. The check also has to precede LoadPng.
    if (!std::filesystem::exists(golden)) {
        Save(actual, actualPath);
        return ::testing::AssertionFailure() << "no golden " << golden.string() << "; the picture drawn is "
                                             << actualPath.string() << "; run with TESSARO_UPDATE_GOLDENS=1 to store it";
    }
    const Engine::CapturedFrame expected = Engine::LoadPng(golden.string());
    // The channel tolerance decides which pixels count as differing; the pixel allowance is
    // applied afterwards by Within.
    const PictureDifference difference = ComparePictures(expected, actual, tolerance.channel);
    if (difference.Within(tolerance)) return ::testing::AssertionSuccess();

    Save(actual, actualPath);
    auto failure = ::testing::AssertionFailure();
    // With different sizes ComparePictures leaves the diff empty, so just the actual picture is
    // saved and the message gives both sizes.
    if (!difference.sameSize) {
        failure << golden.string() << " is " << expected.width << "x" << expected.height << ", the picture drawn is "
                << actual.width << "x" << actual.height;
    } else {
        const auto diffPath = WithSuffix(failureStem, ".diff.png");
        Save(difference.diff, diffPath);
        failure << golden.string() << ": " << difference.differingPixels << " pixels differ by more than "
                << tolerance.channel << " in a channel (at most " << tolerance.pixels
                << " may; the largest difference is " << difference.largestChannelDifference << ")\n"
                << "  diff:   " << diffPath.string();
    }
    return failure << "\n  actual: " << actualPath.string() << "\nrun with TESSARO_UPDATE_GOLDENS=1 to accept it";
}

::testing::AssertionResult FrameMatchesGolden(Engine::Headless::TestApp& app, const std::string& name,
                                              PictureTolerance tolerance) {
    const Engine::ScreenInfo screen = app.Backend().Screen();
    return MatchesPictureGolden(name, Engine::RenderPicture(app.LastFrame(), screen.width, screen.height), tolerance);
}

}  // namespace TestSupport
