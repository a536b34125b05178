/*
 * Turns the queued input events into a per-frame list of touches and a back key flag, which the
 * static getters then read. The list lives in one shared state that BeginFrame rewrites, so it has
 * to run once before the frame's game code asks for touches. BeginFrame also empties the caller's
 * event list. Events it cannot show within one frame are held over and handled ahead of the next
 * frame's new ones.
 */
#include "Engine/Input/Input.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {
namespace {

struct InputState {
    std::vector<Touch> touches;
    std::vector<InputEvent> carried;  // events kept for the next frame
    bool backKey = false;
};

InputState& State() {
    static InputState state;
    return state;
}

Touch* FindTouch(std::vector<Touch>& touches, int fingerId) {
    for (auto& t : touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

}  // namespace

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "Began";
}

int Input::TouchCount() { return static_cast<int>(State().touches.size()); }

// The reference points into the shared list, so it must not be kept past the next BeginFrame or
// Reset, which erase and add touches. A negative index throws just as one past the end does.
const Touch& Input::GetTouch(int index) {
    const auto& touches = State().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) throw std::out_of_range("No touch at index " + std::to_string(index));
    return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::Touches() { return State().touches; }

bool Input::BackKeyPressed() { return State().backKey; }

void Input::BeginFrame(std::vector<InputEvent>& events) {
    auto& s = State();
    // Fingers that ended last frame are gone; the others stand still unless an event moves them.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    s.backKey = false;

    // Events held over go in front of the new ones, so each finger's events are still handled in
    // the order they arrived.
    std::vector<InputEvent> pending = std::move(s.carried);
    s.carried.clear();
    pending.insert(pending.end(), events.begin(), events.end());
    events.clear();

    std::vector<int> changedThisFrame;  // fingers that began or ended in this frame
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const InputEvent& e = pending[i];
        if (e.kind == InputEvent::Kind::BackKey) {
            s.backKey = true;
            continue;
        }
        Touch* t = FindTouch(s.touches, e.fingerId);
        const bool changed = std::find(changedThisFrame.begin(), changedThisFrame.end(), e.fingerId) != changedThisFrame.end();
        const bool endedHere = t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
        // A quick tap shows why: if down and up of finger 1 come in one batch, the down gives
        // Began and the up is held over, so the next frame shows Ended and the one after drops the
        // touch. Handling both at once would hide Began from the game. A move after a down is
        // still applied here; one after an up waits.
        if (changed && (e.kind != InputEvent::Kind::TouchMove || endedHere)) {
            // A second begin or end of one finger waits for the next frame, with all that follows it.
            s.carried.assign(pending.begin() + static_cast<std::ptrdiff_t>(i), pending.end());
            break;
        }
        switch (e.kind) {
            case InputEvent::Kind::TouchDown:
                if (t) break;  // already down: a repeated report
                s.touches.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
                changedThisFrame.push_back(e.fingerId);
                break;
            case InputEvent::Kind::TouchMove:
                if (!t) break;
                // Deltas add up over the frame: moves from x 10 to 14 and then to 20 leave a delta
                // of 10.
                t->deltaPosition = t->deltaPosition + (e.position - t->position);
                t->position = e.position;
                // A touch that began in this frame keeps Began even when it also moved; the
                // movement shows only in its delta.
                if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
                break;
            case InputEvent::Kind::TouchUp:
            case InputEvent::Kind::TouchCancel:
                if (!t) break;
                t->deltaPosition = t->deltaPosition + (e.position - t->position);
                t->position = e.position;
                t->phase = e.kind == InputEvent::Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
                changedThisFrame.push_back(e.fingerId);
                break;
            case InputEvent::Kind::BackKey: break;
        }
    }
}

void Input::Reset() { State() = InputState{}; }

}  // namespace Engine
