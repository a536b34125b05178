#pragma once
// The game run headless to the map, with the level-start popup at hand: levels offered to it
// as their openers do, and its parts looked up by path.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "Engine/Rendering/TextLabel.h"
#include "Game/Model/Levels/Level.h"
#include "Main/View/PlayPopup/PlayPopupView.h"
#include "Main/View/PlayPopupBase/PlayBoosterView.h"
#include "Map/Model/MapModel.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/StartPopupSteps.h"

namespace Tavorin::Tessaro::Scenes::Testing {

class PlayPopupFixture {
public:
    using Level = Game::Model::Levels::Level;
    using PlayPopupView = Main::View::PlayPopup::PlayPopupView;

    explicit PlayPopupFixture(int currentMapLevel, const std::string& language = "English", bool debugBuild = false,
                              Engine::ScreenInfo screen = {540, 960, 220})
        : game(AppInfo(language, debugBuild), {}, screen) {
        // A player who comes back at this level, as the store loads it: nothing newly unlocked
        // for the map entry to show.
        Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(currentMapLevel);
        Map::Model::MapModel::instance().SetPreviousLevelNumberUncapped(currentMapLevel);
        game.app.Backend().SetDrawnCaptures(true);
        // About the level-start popup: the tutorials over it (levels 6 and 24) are switched off;
        // their own tests switch them on again once the map is there.
        GameFlowHarness::SwitchTutorialsOff();
        EXPECT_TRUE(Testing::TapStartPlay(game.app));
        EXPECT_TRUE(game.RunUntilMapTakesTaps());
        // A player taps a level once the play button has popped up; the popup's backdrop is a
        // picture of the map at that moment.
        game.app.RunFrames(30);
        popup = &game.popups()->GetPopupView<PlayPopupView>();
        openedSubscription = game.popups()->OnOpenPopupFinished().Subscribe([this](Main::View::PopupView&) { ++opened; });
    }
    static std::shared_ptr<Engine::AppInfo> AppInfo(const std::string& language, bool debugBuild) {
        auto info = GameFlowHarness::ReleaseAppInfo();
        info->systemLanguage = language;
        info->debugBuild = debugBuild;
        return info;
    }
    // Offers the level as its opener does, after `change` has set it up.
    bool Offer(const std::string& group, int number, const std::function<void(Level&)>& change = {}) {
        auto level = std::make_shared<std::unique_ptr<Level>>(std::make_unique<Level>(group, number));
        if (change) change(**level);
        const int before = opened;
        game.mainView()->OpenPopup<PlayPopupView>([level](PlayPopupView& view) { view.SetLevel(std::move(*level)); });
        return game.app.RunUntil([&] { return opened > before; }, 300);
    }
    Engine::GameObject& Child(const std::string& path) const {
        Engine::GameObject* child = popup->GetGameObject().Find(path);
        if (!child) throw std::invalid_argument("no " + path);
        return *child;
    }
    bool Shows(const std::string& path) const { return Child(path).ActiveInHierarchy(); }
    std::string Text(const std::string& path) const { return Child(path).GetComponent<Engine::TextLabel>()->text; }
    Main::View::PlayPopupBase::PlayBoosterView* ShownHero() const {
        for (const auto& view : popup->boosterViews())
            if (view && view->GetGameObject().ActiveInHierarchy()) return view.Get();
        return nullptr;
    }

    GameFlowHarness game;
    PlayPopupView* popup = nullptr;
    int opened = 0;
    Engine::Subscription openedSubscription;
};

}  // namespace Tavorin::Tessaro::Scenes::Testing
