// A label translated once when it wakes, in the player's language, and the labels that keep
// their text: marked as not to translate, empty, or cloned from a label already translated.
#include "Shared/View/L10nText.h"

#include <gtest/gtest.h>

#include <memory>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Shared/Model/CapturedLog.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Shared::View {
namespace {

using Engine::GameObject;

class L10nTextTest : public ::testing::Test {
protected:
    L10nTextTest() {
        auto german = std::make_shared<Engine::AppInfo>();
        german->systemLanguage = "German";
        Engine::Services::SetApp(german);
    }
    // A label with `text` and then its translator, as the scene builds them.
    static L10nText& Label(const std::string& name, const std::string& text, bool doNotTranslate = false) {
        GameObject& object = GameObject::Create(name);
        object.AddComponent<Engine::TextLabel>().text = text;
        return object.AddComponent<L10nText>(doNotTranslate);
    }
    static const std::string& Shown(const L10nText& l10n) { return l10n.GetGameObject().GetComponent<Engine::TextLabel>()->text; }

    Engine::Headless::TestApp app;
};

TEST_F(L10nTextTest, aLabelShowsItsTranslationWhenItWakesAndTranslateBringsItBack) {
    L10nText& quit = Label("Quit", "Quit");
    EXPECT_EQ(Shown(quit), "Beenden");
    EXPECT_EQ(quit.originalText(), "Quit");

    // Code that changes the label later is not translated again, until Translate is asked for.
    quit.GetGameObject().GetComponent<Engine::TextLabel>()->text = "Stay";
    app.RunFrames(2);
    EXPECT_EQ(Shown(quit), "Stay");
    quit.Translate();
    EXPECT_EQ(Shown(quit), "Beenden");
}

TEST_F(L10nTextTest, labelsMarkedNotToTranslateAndEmptyLabelsKeepTheirText) {
    L10nText& name = Label("Title", "Quit", true);
    EXPECT_EQ(Shown(name), "Quit");
    EXPECT_EQ(name.originalText(), "Quit");
    name.Translate();
    EXPECT_EQ(Shown(name), "Quit");

    // The empty key of a translation file holds its header, which must never show.
    L10nText& empty = Label("Tip", "");
    EXPECT_EQ(Shown(empty), "");
}

TEST_F(L10nTextTest, aCloneOfATranslatedLabelKeepsTheEnglishTextOfItsOriginal) {
    L10nText& quit = Label("Quit", "Quit");
    GameObject& clone = Engine::Instantiate(quit.GetGameObject());
    const auto* cloned = clone.GetComponent<L10nText>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->originalText(), "Quit");
    EXPECT_EQ(Shown(*cloned), "Beenden");
}

TEST_F(L10nTextTest, anObjectWithoutALabelReportsTheBrokenSceneWhenItWakes) {
    TestSupport::ExpectedErrorLog expectedErrors;
    Model::CapturedLog log;
    GameObject& bare = GameObject::Create("Bare");
    const L10nText& l10n = bare.AddComponent<L10nText>();
    // The engine reports what a wake step throws and goes on with the scene.
    EXPECT_EQ(log.Count(Engine::LogLevel::Exception), 1);
    EXPECT_EQ(log.CountContaining("L10nText on Bare has neither a text nor a rich-text label"), 1);
    EXPECT_EQ(l10n.originalText(), "");
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::View
