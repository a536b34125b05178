// The social user picture: one fetch per user for the run, a missing picture remembered,
// a uid changed during a fetch, and an image gone before its answer.
#include "Game/View/SocialNetworks/SocialNetworkUserImage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "Engine/Backends/PictureRenderer.h"
#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/TypeFactory.h"
#include "Shared/View/SocialNetworks/ScriptedSocialNetwork.h"

namespace Tavorin::Tessaro::Game::View::SocialNetworks {
namespace {

using Engine::GameObject;
using Shared::Model::SocialNetworks::ScriptedSocialNetwork;
using Shared::Model::SocialNetworks::SocialNetwork;
using Shared::Model::SocialNetworks::SocialNetworkPicture;

// A real picture file's bytes, as the picture host would send them.
std::shared_ptr<const SocialNetworkPicture> PictureFile(const std::string& resource) {
    const auto file = Engine::Services::Resources().FindFile(resource);
    // EXPECT rather than ASSERT, since ASSERT returns without a value and can't be used in a
    // function that returns one. The check below then hands back an empty picture instead of
    // opening a missing file.
    EXPECT_TRUE(file.has_value()) << resource;
    auto picture = std::make_shared<SocialNetworkPicture>();
    if (!file) return picture;
    std::ifstream in(*file, std::ios::binary);
    // Stream buffer iterators copy every byte as it is, where formatted reading would skip
    // whitespace.
    picture->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return picture;
}

// Images ask the scripted network for pictures, and each request waits in `pictureFetches` until
// the test answers it. An answered fetch stays in the list, so its size counts the fetches made so
// far.
class SocialNetworkUserImageTest : public ::testing::Test {
protected:
    SocialNetworkUserImageTest() {
        Engine::InstallPngEncoder();
        canvas = &GameObject::Create("Canvas");
        Scenes::SceneBuilding::AddCanvas(*canvas, "Popups", 0);
        // The cast holds because `scripted`, a member, registered its factory before this
        // constructor body ran.
        network = static_cast<ScriptedSocialNetwork*>(&SocialNetwork::instance());
    }

    // Gives each image its own object on the canvas and runs a frame before the test uses it.
    SocialNetworkUserImage& Image(const char* name) {
        auto& image = Scenes::SceneBuilding::AddUi(*canvas, name, {0, 0}, {50, 50}).AddComponent<SocialNetworkUserImage>();
        app.RunFrames(1);
        return image;
    }
    // Fetches are numbered in the order they were asked for, from 0. The callback runs within this
    // call, so tests check the result without running a frame.
    void Answer(std::size_t fetch, std::shared_ptr<const SocialNetworkPicture> picture) {
        network->pictureFetches.at(fetch).second(std::move(picture));
    }

    // Declared before the app, so it is there first and goes last.
    Shared::Model::CapturedLog log;
    Engine::Headless::TestApp app;
    Shared::Model::ScopedTypeRegistration<SocialNetwork> scripted{SocialNetwork::FACEBOOK_TYPE,
                                                                  [] { return std::make_unique<ScriptedSocialNetwork>(); }};
    GameObject* canvas = nullptr;
    ScriptedSocialNetwork* network = nullptr;
};

TEST_F(SocialNetworkUserImageTest, aPictureIsFetchedOnceForTheRunAndSharedByEveryImage) {
    auto& first = Image("First");
    EXPECT_FALSE(first.Enabled()) << "nothing drawn before a picture arrives";
    first.SetUid("101");
    auto& second = Image("Second");
    second.SetUid("101");
    ASSERT_EQ(network->pictureFetches.size(), 2u) << "a second image asks while the first fetch is open";

    // Answers the first fetch alone; the second stays open, and one answer is enough to fill the
    // cache.
    Answer(0, PictureFile("Art/Pictures/Star.png"));
    ASSERT_NE(first.pixels, nullptr);
    EXPECT_TRUE(first.Enabled());
    EXPECT_EQ(first.fetchedUid(), "101");
    EXPECT_GT(first.pixels->Width(), 0);

    auto& third = Image("Third");
    third.SetUid("101");
    EXPECT_EQ(network->pictureFetches.size(), 2u) << "from the cache";
    // The same pixels object, not an equal copy.
    EXPECT_EQ(third.pixels, first.pixels);

    // An empty uid takes the picture away and disables the image again.
    third.SetUid(std::nullopt);
    EXPECT_EQ(third.pixels, nullptr);
    EXPECT_FALSE(third.Enabled());
    EXPECT_EQ(third.fetchedUid(), std::nullopt);
}

TEST_F(SocialNetworkUserImageTest, aMissingOrUnreadablePictureStaysNoneForTheRun) {
    auto& image = Image("Image");
    image.SetUid("102");
    // Two ways to end up without a picture: no picture at all for 102, and for 103 bytes that are
    // no PNG.
    Answer(0, nullptr);
    image.SetUid("103");
    auto broken = std::make_shared<SocialNetworkPicture>();
    broken->bytes = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    Answer(1, broken);
    EXPECT_EQ(image.pixels, nullptr);

    auto& again = Image("Again");
    again.SetUid("102");
    again.SetUid("103");
    EXPECT_EQ(network->pictureFetches.size(), 2u) << "both remembered as none";
    EXPECT_EQ(again.pixels, nullptr);
    // The uid counts as fetched even though it has no picture.
    EXPECT_EQ(again.fetchedUid(), "103");
}

TEST_F(SocialNetworkUserImageTest, aUidChangedDuringTheFetchShowsTheNewUsersPicture) {
    auto& image = Image("Image");
    image.SetUid("101");
    image.SetUid("104");
    ASSERT_EQ(network->pictureFetches.size(), 2u);
    // Answered out of order: fetch 1 belongs to 104, the current uid, and fetch 0 to 101, which
    // the image has left.
    Answer(1, PictureFile("Art/Pictures/Star.png"));
    const auto shown = image.pixels;
    ASSERT_NE(shown, nullptr);
    Answer(0, PictureFile("Art/Pictures/Coin.png"));  // the old answer, late
    EXPECT_EQ(image.pixels, shown);
    EXPECT_EQ(image.fetchedUid(), "104");
    EXPECT_EQ(log.CountContaining("uid changed during fetch: 101 -> 104"), 1);
    EXPECT_FALSE(SocialNetworkUserImage::cachedTextures().contains("101")) << "a dropped answer is not kept";
}

TEST_F(SocialNetworkUserImageTest, anImageDestroyedDuringItsFetchIsNotTouchedAndTheAnswerIsKept) {
    auto& image = Image("Row");
    image.SetUid("105");
    // Destroys the object at once, so `image` must not be used after this line, while the open
    // fetch still holds its callback.
    Engine::DestroyImmediate(&image.GetGameObject());
    Answer(0, PictureFile("Art/Pictures/Star.png"));  // the sanitizer build catches a touch
    // With the image gone, the static cache is where the answer can be seen. ASSERT stops the test
    // before `at` could throw on a missing entry.
    ASSERT_TRUE(SocialNetworkUserImage::cachedTextures().contains("105"));
    EXPECT_NE(SocialNetworkUserImage::cachedTextures().at("105"), nullptr);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::View::SocialNetworks
