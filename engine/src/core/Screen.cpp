/*
 * Keeps two separate pieces of process-wide state: the screen's current facts, replaced whole by
 * Set, and the orientation rules the game asks for. The rule setters copy the current rules, edit
 * the copy and pass it to Change, which stores it and raises the revision if something differs.
 * Code that applies the rules can compare revisions instead of whole rule sets.
 */
#include "Engine/Rendering/Screen.h"

namespace Engine {
namespace {
ScreenInfo& Current() {
    static ScreenInfo info;
    return info;
}
struct RulesState {
    OrientationRules rules;
    unsigned revision = 0;
};
RulesState& Requested() {
    static RulesState state;
    return state;
}
void Change(const OrientationRules& rules) {
    RulesState& state = Requested();
    // Asking for the same rules again must not raise the revision, or whoever watches it would see
    // a change where there is none.
    if (state.rules == rules) return;
    state.rules = rules;
    ++state.revision;
}
}  // namespace

const char* ScreenOrientationName(ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::Portrait: return "Portrait";
        case ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight: return "LandscapeRight";
        case ScreenOrientation::AutoRotation: return "AutoRotation";
        case ScreenOrientation::Unknown: break;
    }
    return "Unknown";
}

bool OrientationRules::Allows(ScreenOrientation held) const {
    // A fixed orientation allows exactly itself, and the autorotate flags count only under
    // AutoRotation. With Portrait requested, LandscapeLeft is refused even if
    // autorotateToLandscapeLeft is true.
    if (orientation != ScreenOrientation::AutoRotation) return held == orientation;
    switch (held) {
        case ScreenOrientation::Portrait: return autorotateToPortrait;
        case ScreenOrientation::PortraitUpsideDown: return autorotateToPortraitUpsideDown;
        case ScreenOrientation::LandscapeLeft: return autorotateToLandscapeLeft;
        case ScreenOrientation::LandscapeRight: return autorotateToLandscapeRight;
        // AutoRotation and Unknown do not name a way the device is held, so neither can be allowed
        // here.
        default: return false;
    }
}

int Screen::Width() { return Current().width; }
int Screen::Height() { return Current().height; }
float Screen::Dpi() { return Current().dpi; }
ScreenInfo Screen::Info() { return Current(); }
ScreenOrientation Screen::DeviceOrientation() { return Current().deviceOrientation; }
void Screen::Set(const ScreenInfo& info) { Current() = info; }

const OrientationRules& Screen::Rules() { return Requested().rules; }

void Screen::SetOrientation(ScreenOrientation orientation) {
    OrientationRules rules = Rules();
    rules.orientation = orientation;
    Change(rules);
}

void Screen::SetAutorotation(bool portrait, bool portraitUpsideDown, bool landscapeLeft, bool landscapeRight) {
    OrientationRules rules = Rules();
    rules.autorotateToPortrait = portrait;
    rules.autorotateToPortraitUpsideDown = portraitUpsideDown;
    rules.autorotateToLandscapeLeft = landscapeLeft;
    rules.autorotateToLandscapeRight = landscapeRight;
    Change(rules);
}

unsigned Screen::RulesRevision() { return Requested().revision; }

void Screen::ResetRules() { Requested().rules = OrientationRules{}; }

}  // namespace Engine
