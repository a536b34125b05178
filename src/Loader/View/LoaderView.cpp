/*
 * Runs the loading cover from start-up through later fades. Awake resolves the cover, the tip
 * container and the label; Start then shows the cover with a tip and launches the routine that
 * settles screen rotation. SetCoverVisible is the shared switch for cover and tip: the fade-in
 * calls it before its animation, the fade-out after it.
 */
#include "Loader/View/LoaderView.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "Engine/Rendering/Screen.h"
#include "Engine/Services/Services.h"
#include "Loader/Model/Tip.h"
#include "Map/Model/MapModel.h"
#include "Shared/View/Utils/GameObjectUtil.h"

namespace Tavorin::Tessaro::Loader::View {

using Shared::View::Utils::GameObjectUtil;

namespace {

void Info(const std::string& line) { Engine::Services::Log().Info(line); }

// A null parent counts as a missing child, so a wrongly built scene fails in Awake with the name
// of the part it lacks.
Engine::GameObject& Required(Engine::GameObject* parent, const char* name) {
    Engine::GameObject* child = parent ? parent->FindChild(name) : nullptr;
    if (!child) throw std::runtime_error(std::string("LoaderView needs a child ") + name);
    return *child;
}

}  // namespace

void LoaderView::Awake() {
    SingletonBaseView::Awake();
    // When the base leaves this component disabled, the references stay empty. That is why
    // visible, TipText and SetCoverVisible test them before use.
    if (!Enabled()) return;
    coverChild_ = &Required(&GetGameObject(), Parts::COVER);
    coverTipContainerChild_ = &Required(coverChild_.Get(), Parts::TIP_CONTAINER);
    Engine::GameObject& tip = Required(coverTipContainerChild_.Get(), Parts::TIP);
    coverTipText_ = tip.GetComponent<Engine::TextLabel>();
    if (!coverTipText_) throw std::runtime_error("LoaderView needs a text label on Tip");
    Info("coverTipContainerChild: " + coverTipContainerChild_->Name());
}

void LoaderView::Start() {
    // SetCoverVisible looks for a tip only while the label is empty, so text left in the label by
    // the scene would keep the start-up tip from being chosen.
    coverTipText_->text.clear();
    SetCoverVisible(true, true);
    StartRoutine(InitScreenOrientationCo());
}

bool LoaderView::visible() const { return coverChild_ && coverChild_->ActiveSelf(); }

const std::string& LoaderView::TipText() const {
    static const std::string none;
    return coverTipText_ ? coverTipText_->text : none;
}

void LoaderView::SetCoverVisible(bool visible, bool showTip) {
    Info(std::string("SetCoverVisible ") + (visible ? "True" : "False"));
    std::string text;
    if (visible && showTip && TipText().empty()) {
        if (const auto* tip = Model::Tip::FindRandomByLevelNumber(Map::Model::MapModel::instance().currentLevelNumberCapped()))
            text = tip->text;
    }
    // Without a text the container is hidden too. At level 5, for example, no tip fits and the
    // cover shows without an empty tip box.
    if (coverTipContainerChild_) coverTipContainerChild_->SetActive(!text.empty());
    if (coverTipText_) coverTipText_->text = text;
    if (coverChild_) coverChild_->SetActive(visible);
}

Engine::Routine LoaderView::InitScreenOrientationCo() {
    using Engine::ScreenOrientation;
    const bool tablet = IsTablet(GetDeviceDiagonalSizeInInches("", Engine::Screen::Width(), Engine::Screen::Height(),
                                                               Engine::Screen::Dpi()));
    const Engine::OrientationRules& build = Engine::Screen::Rules();
    // Both landscape directions follow the tablet test, while the portrait ones come from the
    // build's rules. This runs before the early return because phones and tablets both need it.
    Engine::Screen::SetAutorotation(build.autorotateToPortrait, build.autorotateToPortraitUpsideDown, tablet, tablet);
    if (tablet) co_return;
    const ScreenOrientation held = Engine::Screen::DeviceOrientation();
    Info(std::string("Current orientation on Android phone: ") + Engine::ScreenOrientationName(held));
    // A phone already upright needs no turn; any other reported orientation goes through the
    // forced portrait below.
    if (held == ScreenOrientation::Portrait || held == ScreenOrientation::PortraitUpsideDown) co_return;
    // Fixed to portrait for a frame, the screen turns upright; rotation then stays within portrait.
    Engine::Screen::SetOrientation(ScreenOrientation::Portrait);
    co_await Engine::NextFrame{};
    Engine::Screen::SetOrientation(ScreenOrientation::AutoRotation);
}

Engine::Routine LoaderView::FadeInCoverCo() {
    // Fading in again from alpha 0 would briefly uncover the screen behind a cover that is already
    // up.
    if (visible()) {
        Info("FadeInCoverCo - skipped");
        co_return;
    }
    Info("FadeInCoverCo");
    // The cover has to be active before the fade, or there would be nothing to see while alpha
    // rises.
    SetCoverVisible(true, false);
    co_await GameObjectUtil::CrossFadeAlphaCo(&GetGameObject(), 0, 1, FADE_IN_SECONDS);
}

Engine::Routine LoaderView::FadeOutCoverCo() {
    Info("FadeOutCoverCo");
    co_await GameObjectUtil::CrossFadeAlphaCo(&GetGameObject(), 1, 0, FADE_OUT_SECONDS);
    // Deactivating the cover any earlier would cut the animation short, so visible() stays true
    // for the whole fade-out.
    SetCoverVisible(false, false);
}

float LoaderView::GetDeviceDiagonalSizeInInches(const std::string& deviceModel, int width, int height, float dpi) {
    if (dpi <= 0) dpi = 160;  // a screen that reports no density counts as a plain one
    const float w = static_cast<float>(width) / dpi;
    const float h = static_cast<float>(height) / dpi;
    // The diagonal follows from Pythagoras: 1600x2560 pixels at 320 DPI are 5 by 8 inches, about
    // 9.43 across, which IsTablet accepts against its 6.6 inch limit.
    const float d = std::sqrt(w * w + h * h);
    std::ostringstream line;
    line << "Model name: " << deviceModel << ", Screen: " << d << " inches with " << width << "x" << height
         << " pixels and " << dpi << " DPI";
    Info(line.str());
    float result = d;
    // These two models get a fixed size whatever density they report. As 5.8 is below
    // TABLET_MIN_INCHES, they count as phones.
    if (deviceModel == "iPhone10,3" || deviceModel == "iPhone10,6") result = 5.8f;
    if (result != d) {
        std::ostringstream forced;
        forced << "Forcing screen size to " << result << " inches due to model name";
        Info(forced.str());
    }
    return result;
}

}  // namespace Tavorin::Tessaro::Loader::View
