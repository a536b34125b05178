#pragma once
// Picture goldens: a frame drawn headless through the software renderer, compared with the
// PNG stored under tests/fixtures/goldens/pictures. A screen test checks its frame in one line:
//
//     EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "loader/cover"));
//
// On a failure the actual picture and a diff picture (differing pixels in magenta) are written
// under build/<config>/tests/golden-failures and named in the message; TESSARO_UPDATE_GOLDENS=1
// rewrites the stored PNG instead (see tests/README.md).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Engine/Backends/Backend.h"
#include "Engine/Headless/TestApp.h"
#include "TestSupport/PictureComparison.h"

namespace TestSupport {

// What a screen may differ by: the software renderer gives the same pixels on every run, so
// this only absorbs rounding a compiler or optimisation level could bring.
inline constexpr PictureTolerance kScreenTolerance{.channel = 2, .pixels = 0};

// `name` without extension, relative to the pictures folder ("loader/cover").
::testing::AssertionResult MatchesPictureGolden(const std::string& name, const Engine::CapturedFrame& actual,
                                                PictureTolerance tolerance = kScreenTolerance);

// The same with the files given: `update` rewrites `golden`; a failure writes
// `<failureStem>.actual.png` and `<failureStem>.diff.png`.
::testing::AssertionResult MatchesPictureFile(const std::filesystem::path& golden, const std::filesystem::path& failureStem,
                                              const Engine::CapturedFrame& actual, PictureTolerance tolerance, bool update);

// Renders the app's last presented frame at the screen's size and compares it.
::testing::AssertionResult FrameMatchesGolden(Engine::Headless::TestApp& app, const std::string& name,
                                              PictureTolerance tolerance = kScreenTolerance);

}  // namespace TestSupport
