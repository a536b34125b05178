/*
 * Starts a map level from the number written on a button's label. Waking finds the label and
 * subscribes to the button if the object has one; each click then reads the label afresh, so a
 * text changed later counts.
 */
#include "Game/View/MapScreen/MapButtonView.h"

#include <charconv>
#include <memory>

#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Button.h"
#include "Game/Model/Levels/Level.h"
#include "Main/View/MainView.h"
#include "Shared/Model/Log.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Game::View::MapScreen {

void MapButtonView::Awake() {
    text_ = ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::TextLabel>(*this, Parts::TEXT);
    if (auto* button = GetGameObject().GetComponent<Engine::Button>()) click_ = button->OnClick().Subscribe([this] { OnClick(); });
}

void MapButtonView::OnClick() {
    const auto* label = text_.Get();
    auto* mainView = Main::View::MainView::instance();
    if (!label || !mainView) return;
    const std::string& text = label->text;
    int levelNumber = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), levelNumber);
    // The whole text must be a number: "12" gives 12, while "12a", " 12" and an empty label make
    // the click do nothing.
    if (error != std::errc{} || end != text.data() + text.size()) return;
    // A failure to build or start the level ends as a log line here instead of leaving the click
    // handler.
    try {
        mainView->PlayMapLevel(std::make_unique<Model::Levels::Level>(Main::View::MainView::MAP_GROUP, levelNumber));
    } catch (const std::exception& e) {
        Shared::Model::Log::For<MapButtonView>().Error("Cannot read level " + text + ": " + e.what());
    }
}

}  // namespace Tavorin::Tessaro::Game::View::MapScreen
