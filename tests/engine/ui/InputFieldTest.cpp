// Typing into an input field: each character passes the validator and the limit (counted in
// characters, not bytes), editing keys work on whole characters, focus follows taps.
#include <gtest/gtest.h>

#include "Engine/UI/InputField.h"
#include "UiTestScene.h"

namespace Engine {
namespace {

// Pushes text and editing keys into TextInput, lets one frame of the test app deliver them, and
// checks the field's text, caret, focus and events. The fixture puts the field in the upper half
// of the screen and an area without an InputField in the lower half, so that a tap there takes the
// focus away. Tests call Focus() before typing, since text sent to an unfocused field is dropped.
// The parameterised suite shares this fixture and sets limit and validator before the first
// character.
class InputFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& canvas = scene.Canvas("Screen");
        field = &scene.Area("Name", canvas.GetGameObject(), {0, 2}, {4, 1}).AddComponent<InputField>();
        scene.Area("Elsewhere", canvas.GetGameObject(), {0, -2}, {4, 1});
        // Both callbacks capture the fixture; their tokens are declared after the scene and so are
        // destroyed before it.
        changed = field->OnValueChanged().Subscribe([this](const std::string&) { ++changes; });
        ended = field->OnEndEdit().Subscribe([this](const std::string& text) { endedWith = text; });
    }
    // The whole string arrives in one frame and raises one change, however many characters it
    // holds.
    void Type(const std::string& text) {
        TextInput::PushText(text);
        scene.app.RunFrames(1);
    }
    void Press(EditKey key) {
        TextInput::PushKey(key);
        scene.app.RunFrames(1);
    }
    void Focus() { scene.app.TapScreen(Testing::UiTestScene::Screen({0, 2})); }

    Testing::UiTestScene scene;
    InputField* field = nullptr;
    int changes = 0;
    // A marker no test types, so that "never ended" differs from "ended with empty text".
    std::string endedWith = "(none)";
    Subscription changed, ended;
};

// A player name: letters and digits only, shown in capitals.
char32_t NameCharacters(const std::string&, int, char32_t c) {
    // Offsets into the capitals: 'b' is 98 - 97 + 65 = 66, 'B'.
    if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
    if ((c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9')) return c;
    // Zero drops the character, as happens to the '-' and the space of "ab-c 12".
    return 0;
}

struct TypingCase {
    const char* typed;
    // 0 means no limit.
    int limit;
    bool validate;
    const char* expected;
};

void PrintTo(const TypingCase& c, std::ostream* out) { *out << "\"" << c.typed << "\" limited to " << c.limit << (c.validate ? ", validated" : ""); }

class InputFieldTypingTest : public InputFieldTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(InputFieldTypingTest, keepsOnlyWhatPassesTheValidatorAndTheLimit) {
    field->characterLimit = GetParam().limit;
    if (GetParam().validate) field->onValidateInput = NameCharacters;
    Focus();
    Type(GetParam().typed);
    EXPECT_EQ(field->Text(), GetParam().expected);
    // The caret counts characters too: the five of the third case take seven bytes, and the caret
    // ends at 5.
    EXPECT_EQ(field->CaretPosition(), field->Length());
}

// In the second case the rejected '-' and space use up none of the limit, so ABC12 fills it and
// 345 is cut. Control characters go even without a validator, and a byte that is not valid UTF-8
// becomes the replacement character U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Inputs, InputFieldTypingTest,
    ::testing::Values(TypingCase{"ab-c 12", 0, true, "ABC12"}, TypingCase{"ab-c 12345", 5, true, "ABC12"},
                      TypingCase{"h\xC3\xA4h\xC3\xA4!", 0, false, "h\xC3\xA4h\xC3\xA4!"},
                      TypingCase{"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4", 3, false, "\xC3\xA4\xC3\xA4\xC3\xA4"},
                      TypingCase{"\xF0\x9F\x98\x80x", 1, false, "\xF0\x9F\x98\x80"},
                      TypingCase{"a\nb\tc\x7F", 0, false, "abc"}, TypingCase{"\xC3\xA4", 0, true, ""},
                      TypingCase{"ok\xFF", 0, false, "ok\xEF\xBF\xBD"}));

TEST_F(InputFieldTest, theValidatorSeesTheTextSoFarAndTheCaretIndex) {
    std::vector<std::pair<std::string, int>> seen;
    field->onValidateInput = [&](const std::string& text, int index, char32_t c) {
        seen.emplace_back(text, index);
        return c;
    };
    Focus();
    Type("ab");
    Press(EditKey::Home);
    // Home put the caret at 0, so the validator gets index 0 with "ab", and the new character
    // lands in front.
    Type("c");
    EXPECT_EQ(field->Text(), "cab");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1], (std::pair<std::string, int>{"a", 1}));
    EXPECT_EQ(seen[2], (std::pair<std::string, int>{"ab", 0}));
}

TEST_F(InputFieldTest, editingKeysWorkOnWholeCharacters) {
    Focus();
    Type("a\xC3\xA4\xE2\x82\xAC");  // a, a-umlaut, euro sign
    Press(EditKey::Backspace);
    EXPECT_EQ(field->Text(), "a\xC3\xA4");
    Press(EditKey::Left);
    Press(EditKey::Delete);
    EXPECT_EQ(field->Text(), "a");
    Press(EditKey::Left);
    Press(EditKey::Backspace);
    EXPECT_EQ(field->Text(), "a") << "nothing before the caret";
    Press(EditKey::End);
    Type("b");
    EXPECT_EQ(field->Text(), "ab");
    // Typing three characters, Backspace, Delete and typing "b" make one change each; the
    // Backspace at the start makes none.
    EXPECT_EQ(changes, 4);
}

TEST_F(InputFieldTest, onlyAFocusedFieldTakesTextAndEndsEditingWhenFocusMoves) {
    Type("lost");
    EXPECT_EQ(field->Text(), "");
    EXPECT_FALSE(TextInput::Wanted());
    Focus();
    EXPECT_TRUE(field->IsFocused());
    scene.app.RunFrames(1);
    EXPECT_TRUE(TextInput::Wanted()) << "the backend opens the keyboard";
    EXPECT_TRUE(field->CaretVisible());
    Type("Ann");
    scene.app.TapScreen(Testing::UiTestScene::Screen({0, -2}));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(endedWith, "Ann");
    scene.app.RunFrames(1);
    EXPECT_FALSE(TextInput::Wanted());
    EXPECT_FALSE(field->CaretVisible());

    Focus();
    Press(EditKey::Submit);
    EXPECT_FALSE(field->IsFocused()) << "Return ends editing too";
}

TEST_F(InputFieldTest, setTextCutsToTheLimitWithoutValidation) {
    field->characterLimit = 3;
    field->onValidateInput = NameCharacters;
    field->SetText("a-bcd");
    // The validator would have dropped the '-' and capitalised the rest.
    EXPECT_EQ(field->Text(), "a-b");
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace Engine
