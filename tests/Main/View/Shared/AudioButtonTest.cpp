// A sound switch knows which switch it is only by its object's name: a button under any other
// name is a broken screen, and it must say so when it wakes, when its state is read and when it
// is pressed, rather than stand for music or effects by a guess.
#include <gtest/gtest.h>

#include <cctype>
#include <stdexcept>
#include <string>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"
#include "Main/View/Shared/AudioButton.h"
#include "Shared/Model/CapturedLog.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Main::View::Shared {
namespace {

// The message a call throws, or "" when it throws nothing.
template <typename Call>
std::string ThrownBy(Call call) {
    try {
        call();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

class AudioButtonNameTest : public ::testing::TestWithParam<const char*> {};

TEST_P(AudioButtonNameTest, aSwitchUnderAnotherNameStopsWithItsErrorWhenReadAndWhenPressed) {
    TestSupport::ExpectedErrorLog expectedErrors;
    Engine::Headless::TestApp app;
    ::Tavorin::Tessaro::Shared::Model::CapturedLog log;
    const std::string name = GetParam();

    Engine::GameObject& object = Engine::GameObject::Create(name);
    Engine::GameObject::Create(AudioButton::Parts::OFF_ICON, &object);
    auto& button = object.AddComponent<AudioButton>();
    // Showing its state as it is switched on already reads the switch.
    EXPECT_TRUE(log.Has(Engine::LogLevel::Exception, "std::runtime_error: Unsupported name: " + name));

    EXPECT_EQ(ThrownBy([&] { (void)button.isEnabled(); }), "Unsupported name: " + name);
    EXPECT_EQ(ThrownBy([&] { button.Toggle(); }), "Unsupported name: " + name);
}

// Close to the two names, but neither: the match is exact.
INSTANTIATE_TEST_SUITE_P(Names, AudioButtonNameTest, ::testing::Values("Sound", "music", "Effects "),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name;
                             for (const char c : std::string(info.param))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name + std::to_string(info.index);
                         });

}  // namespace
}  // namespace Tavorin::Tessaro::Main::View::Shared
