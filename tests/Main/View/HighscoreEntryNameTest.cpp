// Names typed by other players, as a ranking row shows them: markup escaped once, control
// characters and line breaks dropped, a long name cut between letters.
#include <gtest/gtest.h>

#include <string>

#include "Main/View/HighscorePopup/HighscoreEntryView.h"

namespace Tavorin::Tessaro::Main::View::HighscorePopup {
namespace {

TEST(HighscoreEntryNameTest, showsACloudNameAsTyped) {
    const struct {
        std::string typed;
        std::string shown;
    } cases[] = {
        {"Mia", "Mia"},
        {"<color=red>Eve</color>", "&lt;color=red&gt;Eve&lt;/color&gt;"},
        {"Tom & Jerry", "Tom &amp; Jerry"},
        {"&lt;", "&amp;lt;"},  // typed as such: shown as such
        {"An\nna\t\x7F", "Anna"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HighscoreEntryView::DisplayName(c.typed), c.shown) << c.typed;
}

TEST(HighscoreEntryNameTest, aLongNameIsCutBetweenLetters) {
    std::string typed;
    for (int i = 0; i < 30; ++i) typed += "\xE2\x82\xAC";  // the euro sign, three bytes each
    const std::string shown = HighscoreEntryView::DisplayName(typed);
    EXPECT_EQ(shown.size(), 63u) << "21 whole letters fit 64 bytes";
    EXPECT_EQ(shown.substr(60), "\xE2\x82\xAC") << "no half letter at the end";
}

}  // namespace
}  // namespace Tavorin::Tessaro::Main::View::HighscorePopup
