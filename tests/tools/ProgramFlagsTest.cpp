// The programs read their flags whole: a value that is not entirely a number in its range,
// or a flag without its value, prints the usage and exits with status 2 before anything runs.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TestSupport/CaseNames.h"
#include "TestSupport/ProgramRun.h"
#include "TestSupport/TempDirectory.h"

namespace {

using TestSupport::ShellQuote;

// Starts the built command-line programs through the shell with good, bad, missing and borderline
// flags, and compares the exit status and a piece of the printed text with a table. A row of the
// table becomes a test of its own, which turns the row into one command line, runs it and looks at
// the result. Status 2 stands for refused flags, but the table also holds runs that end with 0 or
// 1. The rows share no state: a run gets its own data directory, through a variable set for that
// command alone.
const std::string kPyramid = std::string(TESSARO_TEST_FIXTURES) + "/deal/tool/pyramid.json";

// The rows below fill these fields by position, so a new field or another order changes what the
// existing rows mean. The name ends up in the test's name, and googletest refuses two tests of one
// suite with the same name.
struct FlagCase {
    std::string name;
    std::string program;
    // Kept apart as separate words, because a flag followed by an empty text and a flag with
    // nothing after it are different cases: for --frames the first expects the usage, the second
    // "--frames needs a value".
    std::vector<std::string> arguments;
    // 2 when the flags are refused, 1 when the flags are fine but the folder they lead to cannot
    // be used, 0 when the program does its work or prints its help.
    int status;
    // Matched literally and anywhere in the output; an empty text here would match whatever was
    // printed.
    std::string printed;  // a part of what the program prints (output and errors)
};

// Googletest finds this through the namespace of FlagCase, so the two must stay in the same one;
// otherwise a failure shows the raw bytes of the struct.
void PrintTo(const FlagCase& c, std::ostream* out) { *out << c.name; }

// Must stay below kPyramid: both are built at start-up in the order they are written, and the rows
// copy that path. Several rows sit at a limit: 99999999999 does not fit an int, which ends at
// 2147483647, and a time cap of 3600000 ms, one hour, is accepted while 0 and -1 are refused.
const FlagCase kCases[] = {
    {"gameFramesNotANumber", TESSARO_GAME_PROGRAM, {"--frames", "abc"}, 2, "usage: tessaro"},
    {"gameFramesEmpty", TESSARO_GAME_PROGRAM, {"--frames", ""}, 2, "usage: tessaro"},
    {"gameFramesBeyondInt", TESSARO_GAME_PROGRAM, {"--frames", "99999999999"}, 2, "not a number of frames: 99999999999"},
    {"gameFramesTrailingLetters", TESSARO_GAME_PROGRAM, {"--frames", "12abc"}, 2, "not a number of frames: 12abc"},
    {"gameFramesNegative", TESSARO_GAME_PROGRAM, {"--frames", "-1"}, 2, "usage: tessaro"},
    {"gameFramesZero", TESSARO_GAME_PROGRAM, {"--frames", "0"}, 2, "usage: tessaro"},
    {"gameFramesMissing", TESSARO_GAME_PROGRAM, {"--frames"}, 2, "--frames needs a value"},
    {"gameScreenshotMissing", TESSARO_GAME_PROGRAM, {"--frames", "3", "--screenshot"}, 2, "--screenshot needs a value"},
    {"gameEventServerEmpty", TESSARO_GAME_PROGRAM, {"--event-server", ""}, 2, "--event-server needs a value"},
    {"gameUnknownFlag", TESSARO_GAME_PROGRAM, {"--frame", "3"}, 2, "Unknown argument: --frame"},
    // The gallery's popup name is optional: a flag after it is read as a flag, a name is taken whole.
    {"gameGalleryBeforeAFlag", TESSARO_GAME_PROGRAM, {"--popup-gallery", "--frame", "3"}, 2, "Unknown argument: --frame"},
    {"gameGalleryNameBeforeAFlag", TESSARO_GAME_PROGRAM, {"--popup-gallery", "ShopPopupView", "--frame"}, 2,
     "Unknown argument: --frame"},
    {"gameGalleryNameTwice", TESSARO_GAME_PROGRAM, {"--popup-gallery", "ShopPopupView", "LoadingPopupView"}, 2,
     "Unknown argument: LoadingPopupView"},
    {"gameHelp", TESSARO_GAME_PROGRAM, {"--help"}, 0, "usage: tessaro"},
    {"gameHelpBeforeOtherFlags", TESSARO_GAME_PROGRAM, {"--help", "--frames", "abc"}, 0, "--screenshot"},
    {"levelsTimeCapNegative", TESSARO_LEVELS_TOOL, {"simulate", kPyramid, "--seeds", "1", "--time-cap-ms", "-1"}, 2,
     "--time-cap-ms: -1 is not a whole number from 1 to 3600000"},
    {"levelsTimeCapBeyondTheClock", TESSARO_LEVELS_TOOL,
     {"simulate", kPyramid, "--seeds", "1", "--time-cap-ms", "9223372036854775807"}, 2, "usage: tessaro-levels"},
    {"levelsTimeCapZero", TESSARO_LEVELS_TOOL, {"simulate", kPyramid, "--seeds", "1", "--time-cap-ms", "0"}, 2,
     "usage: tessaro-levels"},
    {"levelsTimeCapLongest", TESSARO_LEVELS_TOOL, {"simulate", kPyramid, "--seeds", "1", "--time-cap-ms", "3600000"}, 0,
     "1 deals, 1 solvable"},
    {"levelsSeedsZero", TESSARO_LEVELS_TOOL, {"simulate", kPyramid, "--seeds", "0"}, 2, "usage: tessaro-levels"},
    {"levelsSeedsTrailingLetters", TESSARO_LEVELS_TOOL, {"simulate", kPyramid, "--seeds", "3x"}, 2,
     "--seeds: 3x is not a whole number"},
    {"levelsSeedNegative", TESSARO_LEVELS_TOOL, {"deal", kPyramid, "--seed", "-1"}, 2, "usage: tessaro-levels"},
    {"levelsSeedEmpty", TESSARO_LEVELS_TOOL, {"deal", kPyramid, "--seed", ""}, 2, "usage: tessaro-levels"},
    {"levelsSeedMissing", TESSARO_LEVELS_TOOL, {"deal", kPyramid, "--seed"}, 2, "--seed needs a value"},
    {"levelsUnknownOption", TESSARO_LEVELS_TOOL, {"deal", kPyramid, "--seed", "1", "--sead"}, 2, "unknown option --sead"},
    {"playthroughLevelsBackwards", TESSARO_PLAYTHROUGH_TOOL, {"--levels", "30-1"}, 2, "--levels: 30-1 is not A-B"},
    {"playthroughLevelsBeyondTheMap", TESSARO_PLAYTHROUGH_TOOL, {"--levels", "1-181"}, 2, "--levels: 1-181 is not A-B"},
    {"playthroughLevelsOpenEnded", TESSARO_PLAYTHROUGH_TOOL, {"--levels", "5-"}, 2, "usage: tessaro-playthrough"},
    {"playthroughPolicyUnknown", TESSARO_PLAYTHROUGH_TOOL, {"--policy", "greedy"}, 2, "neither careful nor random"},
    {"playthroughSeedNegative", TESSARO_PLAYTHROUGH_TOOL, {"--seed", "-1"}, 2, "--seed: -1 is not a whole number"},
    {"playthroughTutorialsMissing", TESSARO_PLAYTHROUGH_TOOL, {"--tutorials"}, 2, "--tutorials needs a value"},
    {"playthroughTourNeitherOnNorOff", TESSARO_PLAYTHROUGH_TOOL, {"--tour", "yes"}, 2, "--tour: yes is neither on nor off"},
    {"playthroughComeBackNeitherOnNorOff", TESSARO_PLAYTHROUGH_TOOL, {"--come-back", "1"}, 2,
     "--come-back: 1 is neither on nor off"},
    {"playthroughUnknownFlag", TESSARO_PLAYTHROUGH_TOOL, {"--level", "3"}, 2, "unknown argument --level"},
    {"levelsSoakAMissingFolder", TESSARO_LEVELS_TOOL, {"soak", "/nonexistent", "--seed", "1"}, 1,
     "/nonexistent: not a resources folder"},
    {"levelsSoakAFolderWithoutLevels", TESSARO_LEVELS_TOOL, {"soak", TESSARO_TEST_FIXTURES "/translations", "--seed", "1"}, 1,
     "/translations: "},
    {"galleryFramesNotANumber", TESSARO_GALLERY_PROGRAM, {"--frames", "abc"}, 2, "--frames: not a number of frames: abc"},
    {"galleryFramesNegative", TESSARO_GALLERY_PROGRAM, {"--frames", "-5"}, 2, "--frames: not a number of frames: -5"},
    {"galleryFramesBeyondInt", TESSARO_GALLERY_PROGRAM, {"--frames", "99999999999"}, 2,
     "--frames: not a number of frames: 99999999999"},
    {"galleryFramesMissing", TESSARO_GALLERY_PROGRAM, {"--frames"}, 2, "--frames needs a value"},
    {"galleryUnknownPage", TESSARO_GALLERY_PROGRAM, {"--page", "secret"}, 2, "--page: no page secret"},
    {"fakeServicesTwoFolders", TESSARO_FAKE_SERVICES_PROGRAM, {"/tmp/one", "/tmp/two"}, 2, "one folder at most, not 2 arguments"},
    {"fakeServicesAnOption", TESSARO_FAKE_SERVICES_PROGRAM, {"--port"}, 2, "usage: tessaro-fake-services [folder]"},
};

class ProgramFlagsTest : public ::testing::TestWithParam<FlagCase> {};

// For the row gameFramesTrailingLetters the command is the data directory's variable, the game
// program, then --frames and 12abc as two quoted words; it passes with status 2 and the text "not
// a number of frames: 12abc".
TEST_P(ProgramFlagsTest, flagsAreReadWhole) {
    const FlagCase& c = GetParam();
    // Stays in scope until the program has ended, since the program is pointed at this directory.
    TestSupport::TempDirectory data;
    // An assignment in front of a command reaches that command's environment and leaves the one of
    // the test process as it was.
    std::string command = "TESSARO_DATA_DIR=" + ShellQuote(data.path().string()) + " " + TestSupport::ProgramCommand(c.program);
    for (const auto& argument : c.arguments) command.append(" ").append(ShellQuote(argument));
    // Errors are folded into the output, so a row need not say on which of the two streams its
    // text appears.
    const auto run = TestSupport::RunProgram(command + " 2>&1");
    // Both checks are EXPECT, so a wrong status does not hide a wrong text, and the output is
    // shown for either.
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_NE(run.output.find(c.printed), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Flags, ProgramFlagsTest, ::testing::ValuesIn(kCases), TestSupport::NameFrom<&FlagCase::name>{});

}  // namespace
