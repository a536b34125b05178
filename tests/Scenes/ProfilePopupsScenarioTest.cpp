// The profile and name popups through the game's scenes, over a social network the test sets
// up: the first opening gives a profile without avatar the social picture when connected and
// a drawn one when not, saved once; the avatar choices switch at once and the social picture
// asks to connect until the account is connected; the name popup proposes the social first
// name, keeps 40 characters of what is typed and stores it unchanged; a selector with a
// broken name stops with its error.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"
#include "Main/View/EditProfilePopup/AvatarSelectorView.h"
#include "Main/View/EditProfilePopup/EditProfilePopupView.h"
#include "Main/View/EnterNamePopup/EnterNamePopupView.h"
#include "Main/View/SettingsPopup/SettingsPopupView.h"
#include "Main/View/Shared/AvatarView.h"
#include "Main/View/Shared/UserAvatarView.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/MapEntrySteps.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Database/PublicProfile.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/Model/TypeFactory.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Main::View::EditProfilePopup::AvatarSelectorView;
using Main::View::EditProfilePopup::EditProfilePopupView;
using Main::View::EnterNamePopup::EnterNamePopupView;
using Main::View::PopupView;
using Shared::Model::Database::PublicProfile;
using Shared::Model::SocialNetworks::SocialNetwork;
using Testing::GameFlowHarness;

constexpr TestSupport::PictureTolerance kTolerance{.channel = 4, .pixels = 200};

// A started network the test connects with the player's first name and id.
class ProfileNetwork final : public SocialNetwork {
public:
    void Start() { SetInitialized(true); }
    void LogIn(std::string firstName) {
        SetFirstName(std::move(firstName));
        SetConnected(true);
        TriggerConnectionChanged(true);
    }
    std::optional<std::string> userId() const override {
        return connected() ? std::optional<std::string>("fb-7") : std::nullopt;
    }
};

class ProfileFlow {
public:
    explicit ProfileFlow(bool withProfile = true) {
        EXPECT_NO_FATAL_FAILURE(Testing::EnterMapAt(game, 8));
        network().Start();
        if (withProfile) PublicProfile::SetMe(&PublicProfile::FindOrInitialize("cloud-user-1"));
        openingFinished = game.popups()->OnOpenPopupFinished().Subscribe([this](PopupView&) { ++openingsFinished; });
    }
    ProfileNetwork& network() const { return static_cast<ProfileNetwork&>(SocialNetwork::instance()); }
    template <typename T>
    T& Popup() const {
        return game.popups()->GetPopupView<T>();
    }
    bool RunUntilTakesTaps(const PopupView& popup, int frames = 300) {
        return game.app.RunUntil([&] { return Testing::PopupTakesTaps(&popup); }, frames);
    }
    void Tap(const Engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->ActiveInHierarchy()) << object->Path();
        game.app.TapWorld(object->GetTransform().Position());
        game.app.RunFrames(2);
    }
    EditProfilePopupView& OpenProfile() {
        const int before = openingsFinished;
        game.mainView()->OpenPopupNamed("EditProfilePopupView");
        auto& profile = Popup<EditProfilePopupView>();
        EXPECT_TRUE(
            game.app.RunUntil([&] { return openingsFinished > before && Testing::PopupTakesTaps(&profile); }, 300));
        return profile;
    }
    EnterNamePopupView& OpenName(bool showInfo) {
        const int before = openingsFinished;
        game.mainView()->OpenEnterNamePopup(showInfo);
        auto& name = Popup<EnterNamePopupView>();
        EXPECT_TRUE(game.app.RunUntil([&] { return openingsFinished > before && Testing::PopupTakesTaps(&name); }, 300));
        return name;
    }
    AvatarSelectorView& Selector(EditProfilePopupView& profile, int avatarId) const {
        const auto& selectors = profile.avatarSelectors();
        const auto found = std::find_if(selectors.begin(), selectors.end(),
                                        [&](const AvatarSelectorView* s) { return s->avatarId() == avatarId; });
        EXPECT_NE(found, selectors.end()) << avatarId;
        return **found;
    }
    // Selected / Unselected / Facebook, as the selector shows them.
    static std::string State(const AvatarSelectorView& selector) {
        return std::string(selector.selectedShown() ? "S" : "") + (selector.unselectedShown() ? "U" : "") +
               (selector.facebookShown() ? "F" : "");
    }

    GameFlowHarness game;
    // After the game's scenes are registered, which drop a social network without settings.
    Shared::Model::ScopedTypeRegistration<SocialNetwork> registration{
        SocialNetwork::FACEBOOK_TYPE, [] { return std::make_unique<ProfileNetwork>(); }};
    int openingsFinished = 0;
    Engine::Subscription openingFinished;
};

// --- the initial avatar -------------------------------------------------------------------------

struct InitialAvatarCase {
    const char* name;
    bool connected;
};
void PrintTo(const InitialAvatarCase& c, std::ostream* os) { *os << c.name; }

class InitialAvatarTest : public ::testing::TestWithParam<InitialAvatarCase> {};

TEST_P(InitialAvatarTest, theFirstOpeningGivesTheProfileItsAvatarAndSavesItOnce) {
    ProfileFlow flow;
    if (GetParam().connected) flow.network().LogIn("Mia");
    PublicProfile& me = *PublicProfile::me();
    ASSERT_EQ(me.avatarId(), 0);
    const int savesBefore = flow.game.log.CountContaining("Saving PublicProfile");
    auto& profile = flow.OpenProfile();
    if (GetParam().connected) {
        EXPECT_EQ(me.avatarId(), PublicProfile::FACEBOOK_AVATAR_ID);
    } else {
        EXPECT_NE(std::find(PublicProfile::RANDOM_AVATAR_IDS.begin(), PublicProfile::RANDOM_AVATAR_IDS.end(), me.avatarId()),
                  PublicProfile::RANDOM_AVATAR_IDS.end())
            << me.avatarId();
    }
    EXPECT_EQ(flow.game.log.CountContaining("Saving PublicProfile"), savesBefore + 1);
    EXPECT_EQ(ProfileFlow::State(flow.Selector(profile, me.avatarId())), "S") << "the new avatar shows as chosen";
    // Opened again, the avatar chosen stays and nothing is saved.
    profile.ClosePressed();
    ASSERT_TRUE(flow.game.RunUntilMapTakesTaps());
    const int chosen = me.avatarId();
    flow.OpenProfile();
    EXPECT_EQ(me.avatarId(), chosen);
    EXPECT_EQ(flow.game.log.CountContaining("Saving PublicProfile"), savesBefore + 1);
}

INSTANTIATE_TEST_SUITE_P(Network, InitialAvatarTest,
                         ::testing::Values(InitialAvatarCase{"notConnected", false}, InitialAvatarCase{"connected", true}),
                         TestSupport::NameFrom<&InitialAvatarCase::name>{});

// --- the avatar choices -------------------------------------------------------------------------

TEST(ProfilePopupsScenarioTest, theSocialPictureAsksToConnectUntilConnectedAndAChoiceMovesTheMarkAtOnce) {
    ProfileFlow flow;
    PublicProfile& me = *PublicProfile::me();
    me.SetAvatarId(5);
    me.Save();
    auto& profile = flow.OpenProfile();
    ASSERT_EQ(profile.avatarSelectors().size(), 8u) << "the social picture and the drawn avatars 4 to 10";
    auto& social = flow.Selector(profile, PublicProfile::FACEBOOK_AVATAR_ID);
    EXPECT_EQ(ProfileFlow::State(social), "F") << "neither chosen nor to choose while not connected";
    EXPECT_EQ(ProfileFlow::State(flow.Selector(profile, 5)), "S");
    for (const int id : {4, 6, 7, 8, 9, 10}) EXPECT_EQ(ProfileFlow::State(flow.Selector(profile, id)), "U") << id;
    for (const auto* selector : profile.avatarSelectors())
        for (const auto* view : selector->avatarViews()) {
            EXPECT_EQ(view->shownAvatarId(), selector->avatarId());
            EXPECT_EQ(view->GetGameObject().Children().size(), 1u) << "the avatar's template, drawn";
        }
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game.app, "popups/edit-profile", kTolerance));

    ASSERT_NO_FATAL_FAILURE(flow.Tap(flow.Selector(profile, 8).GetGameObject().FindChild(AvatarSelectorView::Parts::UNSELECTED)));
    EXPECT_EQ(me.avatarId(), 8);
    EXPECT_EQ(ProfileFlow::State(flow.Selector(profile, 8)), "S");
    EXPECT_EQ(ProfileFlow::State(flow.Selector(profile, 5)), "U");

    // A press on the chosen one changes nothing.
    const int saves = flow.game.log.CountContaining("Saving PublicProfile");
    ASSERT_NO_FATAL_FAILURE(flow.Tap(flow.Selector(profile, 8).GetGameObject().FindChild(AvatarSelectorView::Parts::SELECTED)));
    EXPECT_EQ(flow.game.log.CountContaining("Saving PublicProfile"), saves);

    flow.network().LogIn("Mia");
    flow.game.app.RunFrames(1);
    EXPECT_EQ(ProfileFlow::State(social), "U") << "connected, the social picture can be chosen";
    for (const auto* view : social.avatarViews()) {
        EXPECT_EQ(view->shownAvatarId(), PublicProfile::FACEBOOK_AVATAR_ID);
        EXPECT_EQ(view->shownFacebookUid(), std::optional<std::string>("fb-7")) << "the player's own picture";
    }
}

// While not connected the social picture is a way to connect: a press on the picture itself,
// as on every other avatar, or on its connect plate.
class SocialPictureTapTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SocialPictureTapTest, whileNotConnectedAPressOnTheSocialPictureOpensTheConnectPopup) {
    ProfileFlow flow;
    auto& profile = flow.OpenProfile();
    const Engine::GameObject& selector = flow.Selector(profile, PublicProfile::FACEBOOK_AVATAR_ID).GetGameObject();
    const std::string where = GetParam();
    const Engine::GameObject* target = where == "picture"
                                           ? selector.FindChild("Avatar")
                                           : selector.FindChild(AvatarSelectorView::Parts::FACEBOOK)->FindChild("Text");
    ASSERT_NO_FATAL_FAILURE(flow.Tap(target));
    EXPECT_EQ(flow.game.log.CountContaining("MainView: OpenConnectPopup"), 1);
}

INSTANTIATE_TEST_SUITE_P(Places, SocialPictureTapTest, ::testing::Values("picture", "plate"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST(ProfilePopupsScenarioTest, thePlayersOwnAvatarFollowsTheProfileAndTheConnection) {
    ProfileFlow flow;
    auto& object = Engine::GameObject::Create("OwnAvatar", &flow.game.map()->GetGameObject());
    auto& own = object.AddComponent<Main::View::Shared::UserAvatarView>();
    flow.game.app.RunFrames(1);
    EXPECT_EQ(own.shownAvatarId(), 0);
    PublicProfile& me = *PublicProfile::me();
    me.SetAvatarId(6);
    me.Save();
    EXPECT_EQ(own.shownAvatarId(), 6);
    me.SetAvatarId(PublicProfile::FACEBOOK_AVATAR_ID);
    me.Save();
    EXPECT_EQ(own.shownFacebookUid(), std::nullopt) << "no social id while not connected";
    flow.network().LogIn("Mia");
    EXPECT_EQ(own.shownFacebookUid(), std::optional<std::string>("fb-7"));
}

// --- the name -----------------------------------------------------------------------------------

TEST(ProfilePopupsScenarioTest, theNamePopupProposesTheSocialFirstNameAndNeedsACharacterForOk) {
    ProfileFlow flow;
    flow.network().LogIn("Mia");
    auto& name = flow.OpenName(false);
    EXPECT_EQ(name.inputField()->Text(), "Mia");
    EXPECT_TRUE(name.button()->Interactable());
    EXPECT_FALSE(name.info()->ActiveSelf()) << "the competition's note only when it asks";
    EXPECT_TRUE(name.inputField()->IsFocused()) << "the keyboard comes up";
    EXPECT_EQ(name.inputField()->CaretPosition(), 3);
    // Erased key by key, OK goes off with the last letter.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(name.button()->Interactable()) << i;
        name.inputField()->OnEditKey(Engine::EditKey::Backspace);
    }
    EXPECT_EQ(name.inputField()->Text(), "");
    EXPECT_FALSE(name.button()->Interactable());
    name.ClosePressed();
    ASSERT_TRUE(flow.game.RunUntilMapTakesTaps());
    // A name already chosen is kept, not replaced by the social one.
    PublicProfile::me()->SetName("Captain");
    auto& again = flow.OpenName(true);
    EXPECT_EQ(again.inputField()->Text(), "Captain");
    EXPECT_TRUE(again.info()->ActiveSelf());
}

TEST(ProfilePopupsScenarioTest, aTypedNameIsStoredAsTypedUpToFortyCharactersAndShownAsText) {
    ProfileFlow flow;
    auto& profile = flow.OpenProfile();
    ASSERT_NO_FATAL_FAILURE(flow.Tap(profile.GetGameObject().FindChild(EditProfilePopupView::Parts::NAME)));
    auto& name = flow.Popup<EnterNamePopupView>();
    ASSERT_TRUE(flow.RunUntilTakesTaps(name));
    EXPECT_EQ(name.inputField()->Text(), "");
    EXPECT_FALSE(name.button()->Interactable()) << "no name yet";
    // Blanks, markup and letters beyond ASCII go in as typed (17 characters); of the 24 letters
    // after them the 24th does not.
    const std::string typed = " <b>Zo\u00EB</b> & Co ";
    for (const char* key : {" ", "<", "b", ">", "Z", "o", "\u00EB", "<", "/", "b", ">", " ", "&", " ", "C", "o", " "})
        name.inputField()->OnTextInput(key);
    for (int i = 0; i < 24; ++i) name.inputField()->OnTextInput("x");
    const std::string forty = typed + std::string(23, 'x');
    EXPECT_EQ(name.inputField()->Length(), 40);
    EXPECT_EQ(name.inputField()->Text(), forty);
    EXPECT_TRUE(name.button()->Interactable());
    // The picture with the caret on, after the last letter.
    ASSERT_TRUE(flow.game.app.RunUntil([&] { return name.inputField()->CaretVisible(); }, 120));
    flow.game.app.RunFrames(1);  // the picture is the last frame drawn
    ASSERT_TRUE(name.inputField()->CaretVisible());
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game.app, "popups/enter-name", kTolerance));
    ASSERT_NO_FATAL_FAILURE(flow.Tap(&name.button()->GetGameObject()));
    EXPECT_EQ(PublicProfile::me()->name(), forty) << "stored unchanged";
    ASSERT_TRUE(flow.game.app.RunUntil([&] { return !flow.game.popups()->IsPopupOpen(name); }, 120));
    EXPECT_EQ(profile.nameText()->text, " &lt;b&gt;Zo\u00EB&lt;/b&gt; &amp; Co " + std::string(23, 'x'))
        << "the profile shows the name as text";
}

// The caret blinks where the next letter goes: after the last one as the popup opens and as
// the player types, inside the name once moved there, and gone with the focus.
TEST(ProfilePopupsScenarioTest, theNameFieldShowsABlinkingCaretWhereTheNextLetterGoes) {
    ProfileFlow flow;
    PublicProfile::me()->SetName("Zo\u00EB");
    auto& name = flow.OpenName(false);
    Engine::InputField& field = *name.inputField();
    const auto shownWithCaretThenWithout = [&](const std::string& withCaret, const std::string& without) {
        ASSERT_TRUE(flow.game.app.RunUntil([&] { return field.CaretVisible(); }, 120));
        flow.game.app.RunFrames(1);
        EXPECT_EQ(name.text()->text, withCaret);
        ASSERT_TRUE(flow.game.app.RunUntil([&] { return !field.CaretVisible(); }, 120));
        flow.game.app.RunFrames(1);
        EXPECT_EQ(name.text()->text, without);
    };
    shownWithCaretThenWithout("Zo\u00EB|", "Zo\u00EB");
    // Typed while the caret is on: the letter goes in before it on the same frame.
    ASSERT_TRUE(flow.game.app.RunUntil([&] { return field.CaretVisible(); }, 120));
    flow.game.app.RunFrames(1);
    field.OnTextInput("y");
    EXPECT_EQ(name.text()->text, "Zo\u00EBy|");
    field.OnEditKey(Engine::EditKey::Left);
    field.OnEditKey(Engine::EditKey::Left);
    shownWithCaretThenWithout("Zo|\u00EBy", "Zo\u00EBy");
    field.DeactivateInputField();
    flow.game.app.RunFrames(60);
    EXPECT_EQ(name.text()->text, "Zo\u00EBy") << "no caret without the focus";
}

TEST(ProfilePopupsScenarioTest, withoutAProfileTheNamePopupWarnsAndStoresNothing) {
    ProfileFlow flow(false);
    auto& name = flow.OpenName(false);
    EXPECT_EQ(flow.game.log.CountContaining("me is null!"), 1);
    name.inputField()->OnTextInput("A");
    name.ButtonPressed();
    EXPECT_EQ(flow.game.log.CountContaining("me is null!"), 2);
    EXPECT_EQ(PublicProfile::me(), nullptr);
}

// --- broken scene data ----------------------------------------------------------------------------

class AvatarSelectorNameTest : public ::testing::TestWithParam<const char*> {};

// The engine catches what a wake step throws and logs it as an exception, naming the object.
TEST_P(AvatarSelectorNameTest, aSelectorWithoutAnIdAtTheEndOfItsNameStopsWithItsError) {
    TestSupport::ExpectedErrorLog expectedErrors;
    Engine::Headless::TestApp app;
    Shared::Model::CapturedLog log;
    Engine::GameObject::Create(GetParam()).AddComponent<AvatarSelectorView>();
    EXPECT_TRUE(log.Has(Engine::LogLevel::Exception, std::string("std::runtime_error: Wrong name: ") + GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Names, AvatarSelectorNameTest, ::testing::Values("Avatar", "Avatar_", "Avatar4", "Avatar_4x"));

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
